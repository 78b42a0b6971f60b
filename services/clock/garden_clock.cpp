/*
 * Turns real elapsed time into garden time, measured on the steady clock so that a change of the
 * system time cannot make it jump.
 */
#include "services/clock/garden_clock.h"

#include <cmath>
#include <stdexcept>

namespace bloomlet::services {

GardenClock::GardenClock(double speed, GardenSeconds origin)
    : speed_(speed), origin_(origin), start_(std::chrono::steady_clock::now()) {
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(speed > 0.0) || !std::isfinite(speed)) {
    throw std::invalid_argument("the garden clock speed must be a positive number");
  }
}

GardenSeconds GardenClock::Now() const {
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
  // Floored to whole seconds: origin 1000 at speed 60 reads 1150 after 2.5 real seconds.
  return origin_ + static_cast<GardenSeconds>(std::floor(elapsed.count() * speed_));
}

std::chrono::milliseconds GardenClock::RealDelayUntil(GardenSeconds at) const {
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
  const double gardenNow = static_cast<double>(origin_) + elapsed.count() * speed_;
  const double remaining = (static_cast<double>(at) - gardenNow) / speed_;
  if (remaining <= 0.0) {
    return std::chrono::milliseconds(0);
  }
  // Rounded up so that a waiter does not wake early: 100 garden seconds at speed 60 give 1667 ms.
  return std::chrono::milliseconds(static_cast<std::int64_t>(std::ceil(remaining * 1000.0)));
}

GardenSeconds GardenClock::RealNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace bloomlet::services
