#pragma once

#include <chrono>
#include <cstdint>

namespace bloomlet::engine {

// The one clock of a scene. Scene time advances only with frames, counted in
// whole microseconds (kept as nanoseconds) so that fixed steps and delays add
// up exactly: eight frames of 0.1 s are 0.8 s, and a delay of 0.3f seconds
// is 0.3 s. The wall clock is the system's, or a manual one that starts at
// a given instant and advances with the frames (unscaled).
class Clock {
 public:
  using WallTime = std::chrono::system_clock::time_point;

  // Scaled scene time since the scene was made, and the last frame's step.
  double time() const { return static_cast<double>(timeNanos_) * 1e-9; }
  double deltaTime() const { return static_cast<double>(deltaNanos_) * 1e-9; }
  double unscaledTime() const { return static_cast<double>(unscaledNanos_) * 1e-9; }
  double unscaledDeltaTime() const { return static_cast<double>(unscaledDeltaNanos_) * 1e-9; }
  std::int64_t timeNanos() const { return timeNanos_; }
  std::int64_t unscaledNanos() const { return unscaledNanos_; }
  // Frames begun so far (the first frame is 1).
  std::uint64_t frameCount() const { return frameCount_; }

  double timeScale() const { return timeScale_; }
  // Negative values count as 0.
  void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }

  WallTime Now() const;
  std::int64_t UnixSeconds() const;
  // From now on the wall clock reads `start` and moves with the frames.
  void SetWallTime(WallTime start);

  // Starts the next frame of `seconds` (negative counts as 0). Scene only.
  void Advance(double seconds);

  // Seconds to nanoseconds, rounded to the microsecond; negative is 0.
  static std::int64_t ToNanos(double seconds);

 private:
  std::int64_t timeNanos_ = 0;
  std::int64_t deltaNanos_ = 0;
  std::int64_t unscaledNanos_ = 0;
  std::int64_t unscaledDeltaNanos_ = 0;
  std::uint64_t frameCount_ = 0;
  double timeScale_ = 1;
  bool manualWall_ = false;
  WallTime wallStart_;
  std::int64_t wallStartUnscaled_ = 0;
};

}  // namespace bloomlet::engine
