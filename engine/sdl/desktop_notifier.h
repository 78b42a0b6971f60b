#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

namespace bloomlet::engine::sdl {

// Hands notifications to the desktop's notification service through
// notify-send, when there is a session bus and the program is installed.
class DesktopNotifier {
 public:
  // Off unless `wanted` and the desktop can take notifications.
  explicit DesktopNotifier(bool wanted);
  // Waits for the notify-send runs still going.
  ~DesktopNotifier();
  DesktopNotifier(const DesktopNotifier&) = delete;
  DesktopNotifier& operator=(const DesktopNotifier&) = delete;

  void Notify(const std::string& title, const std::string& text);
  // Reaps the runs that have ended.
  void Reap();

 private:
  bool on_ = false;
  std::vector<pid_t> runs_;
};

}  // namespace bloomlet::engine::sdl
