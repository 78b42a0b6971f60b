/*
 * Puts new content in place of a file in one rename, so the work before it happens on a temporary.
 * Write, flush and close errors are gathered into one flag and one message, and a failed run
 * removes its temporary before it reports through the caller's string.
 */
#include "base/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace bloomlet {

namespace {

bool WriteAll(int fd, std::string_view data) {
  std::size_t done = 0;
  // `write` may take fewer bytes than asked, so the loop goes on from `done`; a call broken by a
  // signal is simply repeated.
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool Fail(std::string* error, const std::string& text) {
  if (error != nullptr) {
    *error = text;
  }
  return false;
}

}  // namespace

bool ReplaceFileAtomically(const std::filesystem::path& file, std::string_view data,
                           std::string* error) {
  const std::filesystem::path dir = file.parent_path();
  std::error_code ec;
  if (!dir.empty() && !std::filesystem::exists(dir, ec)) {
    std::filesystem::create_directories(dir, ec);
    if (ec) {
      return Fail(error, "cannot make " + dir.string() + ": " + ec.message());
    }
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
  }
  // `mkstemp` fills in the X's in place, so `temp` then holds the real name. Being in the same
  // folder keeps the rename within one file system.
  std::string temp = file.string() + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());  // made with mode 0600
  if (fd < 0) {
    return Fail(error, std::strerror(errno));
  }
  bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAll(fd, data) && ::fsync(fd) == 0;
  // Read before `close`, which may change `errno`. It stays empty when a later close or rename
  // fails, and the text is then taken below.
  std::string failure = ok ? std::string() : std::strerror(errno);
  // `close` stands first so that the descriptor is closed even after a failed step.
  ok = ::close(fd) == 0 && ok;
  if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
    ok = false;
  }
  if (!ok) {
    if (failure.empty()) {
      failure = std::strerror(errno);
    }
    ::unlink(temp.c_str());
    return Fail(error, failure);
  }
  // The new content is already in place here, so a folder that can't be opened or flushed doesn't
  // turn the result into a failure.
  const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

}  // namespace bloomlet
