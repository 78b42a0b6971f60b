#pragma once

#include <chrono>

#include "services/store/garden_state.h"

namespace bloomlet::services {

// The garden's time: Unix-like seconds that run `speed` times as fast as real
// time (1 = real time; tests and demos run faster). Immutable once made, so
// any thread may read it.
class GardenClock {
 public:
  // Garden time `origin` is now; from here it advances `speed` seconds per
  // real second.
  GardenClock(double speed, GardenSeconds origin);

  GardenSeconds Now() const;
  double Speed() const { return speed_; }
  // Real time until garden time `at`; zero once it has passed.
  std::chrono::milliseconds RealDelayUntil(GardenSeconds at) const;

  // Real Unix time now, the origin of a real-time clock.
  static GardenSeconds RealNow();

 private:
  const double speed_;
  const GardenSeconds origin_;
  const std::chrono::steady_clock::time_point start_;
};

}  // namespace bloomlet::services
