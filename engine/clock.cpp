/*
 * Turns each frame's length into whole-microsecond steps and adds them to the scaled and unscaled
 * totals. A manual wall clock is derived from the unscaled total, so a time scale of 0 does not
 * stop it.
 */
#include "engine/clock.h"

#include <cmath>

namespace bloomlet::engine {

std::int64_t Clock::ToNanos(double seconds) {
  // Written as a negation so that NaN also gives 0.
  if (!(seconds > 0)) {
    return 0;
  }
  // Whole microseconds: a delay given as a float (0.3f is 0.300000012) then
  // lands exactly on the frame it names.
  constexpr double kMaxMicros = 9.0e15;
  const double micros = seconds * 1e6;
  // 0.3f gives about 300000.012 micros, which rounds to 300000 and so to 300000000 ns.
  return micros >= kMaxMicros ? static_cast<std::int64_t>(kMaxMicros) * 1000
                              : std::llround(micros) * 1000;
}

void Clock::Advance(double seconds) {
  unscaledDeltaNanos_ = ToNanos(seconds);
  deltaNanos_ = timeScale_ == 1
                    ? unscaledDeltaNanos_
                    : ToNanos(static_cast<double>(unscaledDeltaNanos_) * 1e-9 * timeScale_);
  unscaledNanos_ += unscaledDeltaNanos_;
  timeNanos_ += deltaNanos_;
  ++frameCount_;
}

Clock::WallTime Clock::Now() const {
  if (!manualWall_) {
    return std::chrono::system_clock::now();
  }
  const auto elapsed = std::chrono::nanoseconds(unscaledNanos_ - wallStartUnscaled_);
  return wallStart_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

std::int64_t Clock::UnixSeconds() const {
  return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

void Clock::SetWallTime(WallTime start) {
  manualWall_ = true;
  wallStart_ = start;
  // Later readings add only the unscaled time that passes after this point.
  wallStartUnscaled_ = unscaledNanos_;
}

}  // namespace bloomlet::engine
