/*
 * Hands each notification to the desktop by starting one notify-send process for it. The
 * constructor decides once whether that can work. Notify then spawns without waiting and keeps the
 * child's pid, Reap collects children that have ended without blocking, and the destructor blocks
 * until the remaining ones are done.
 */
#include "engine/sdl/desktop_notifier.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

extern char** environ;

namespace bloomlet::engine::sdl {
namespace {

bool HasProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) {
    return false;
  }
  std::string_view rest(path);
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string dir(rest.substr(0, colon));
    std::error_code ec;
    if (!dir.empty() && std::filesystem::exists(dir + "/" + name, ec)) {
      return true;
    }
    // After the last entry there is no colon, and the empty view ends the loop.
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return false;
}

}  // namespace

DesktopNotifier::DesktopNotifier(bool wanted) {
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  on_ = wanted && bus != nullptr && *bus != '\0' && HasProgram("notify-send");
}

DesktopNotifier::~DesktopNotifier() {
  for (const pid_t pid : runs_) {
    ::waitpid(pid, nullptr, 0);
  }
}

void DesktopNotifier::Notify(const std::string& title, const std::string& text) {
  if (!on_) {
    return;
  }
  std::string app = "Bloomlet";
  std::string flag = "-a";
  std::string program = "notify-send";
  std::string t = title;
  std::string b = text;
  // The argument array needs writable char pointers, hence the local strings, which outlive the
  // spawn call.
  char* argv[] = {program.data(), flag.data(), app.data(), t.data(), b.data(), nullptr};
  pid_t pid = 0;
  if (::posix_spawnp(&pid, "notify-send", nullptr, nullptr, argv, environ) == 0) {
    runs_.push_back(pid);
  }
}

void DesktopNotifier::Reap() {
  // With WNOHANG, waitpid returns 0 only while the child still runs; a reaped pid or an error
  // drops the entry.
  std::erase_if(runs_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace bloomlet::engine::sdl
