/*
 * Replaces a file by writing a sibling with `.tmp` added to its name and renaming it over the
 * target. A failure up to the rename throws with the errno text and leaves the target as it was.
 * The temporary name is fixed for a path, so calls for one path must not overlap.
 */
#include "services/files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace bloomlet::services {
namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// write may take only part of the content, so the rest is offered again; a call interrupted by a
// signal (EINTR) is simply repeated.
bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view content, mode_t mode) {
  const std::filesystem::path temporary = path.string() + ".tmp";
  ::unlink(temporary.c_str());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) {
    Fail("cannot create " + temporary.string());
  }
  // The umask may have narrowed the mode; the file gets exactly `mode`.
  const bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, content) && ::fsync(fd) == 0;
  // Kept because close and unlink may overwrite errno before Fail reads it.
  const int savedErrno = errno;
  ::close(fd);
  if (!written) {
    ::unlink(temporary.c_str());
    errno = savedErrno;
    Fail("cannot write " + path.string());
  }
  // The content is synced by now, so a crash after the rename does not leave the name on a
  // half-written file.
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    Fail("cannot replace " + path.string());
  }
  const std::filesystem::path directory =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const int directoryFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directoryFd >= 0) {
    ::fsync(directoryFd);
    ::close(directoryFd);
  }
}

}  // namespace bloomlet::services
