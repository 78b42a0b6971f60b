#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/log.h"

namespace bloomlet::services {

// Lets one warning of a kind through per interval and counts the ones held
// back, so a hostile peer cannot flood the log. One thread only.
class LogThrottle {
 public:
  using Clock = std::chrono::steady_clock;

  explicit LogThrottle(Clock::duration interval = std::chrono::seconds(10)) : interval_(interval) {}

  // Logs `line` as a warning unless one went out less than an interval ago;
  // the next line that goes out says how many were held back.
  void Warn(std::string_view line) {
    const Clock::time_point now = Clock::now();
    if (logged_ && now - last_ < interval_) {
      ++held_;
      return;
    }
    std::string text(line);
    if (held_ > 0) {
      text += " (and " + std::to_string(held_) + " more like it)";
    }
    Log::Warning(text);
    logged_ = true;
    last_ = now;
    held_ = 0;
  }

 private:
  const Clock::duration interval_;
  bool logged_ = false;
  Clock::time_point last_{};
  std::size_t held_ = 0;
};

}  // namespace bloomlet::services
