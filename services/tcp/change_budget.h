#pragma once

#include <algorithm>
#include <chrono>

namespace bloomlet::services {

// How many accepted changes one connection may make: a bucket that refills
// at `perSecond` up to `burst`. Zero `perSecond`: no limit. Loop thread only.
class ChangeBudget {
 public:
  using Clock = std::chrono::steady_clock;

  struct Rules {
    double perSecond = 0;
    double burst = 0;
  };

  explicit ChangeBudget(Rules rules) : rules_(rules), left_(rules.burst) {}

  // Whether one more change may be made now.
  bool HasRoom(Clock::time_point now) {
    Refill(now);
    return rules_.perSecond <= 0 || left_ >= 1;
  }
  // How long until one more change may be made.
  Clock::duration WaitForRoom(Clock::time_point now) {
    Refill(now);
    if (rules_.perSecond <= 0 || left_ >= 1) {
      return Clock::duration::zero();
    }
    return std::chrono::ceil<Clock::duration>(
        std::chrono::duration<double>((1 - left_) / rules_.perSecond));
  }
  void Spend(Clock::time_point now) {
    Refill(now);
    left_ -= 1;
  }

 private:
  void Refill(Clock::time_point now) {
    if (rules_.perSecond <= 0) {
      return;
    }
    if (filledAt_ != Clock::time_point{}) {
      const double seconds = std::chrono::duration<double>(now - filledAt_).count();
      left_ = std::min(rules_.burst, left_ + seconds * rules_.perSecond);
    }
    filledAt_ = now;
  }

  Rules rules_;
  double left_;
  Clock::time_point filledAt_{};
};

}  // namespace bloomlet::services
