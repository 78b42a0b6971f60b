#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/component.h"
#include "engine/routine.h"

namespace bloomlet::engine {

class Clock;

// Delayed calls, repeating calls and routines of one scene, on its clock.
// Each may have an owner (a component, or any address) that cancels all of
// its own at once. Main thread only.
//
// A call runs in the first frame whose time has reached its due time, in due
// order (ties in the order made); calls made while the due calls run wait for
// the next frame. A repeating call runs at most once per frame and keeps its
// phase. A call or routine that throws is logged and dropped.
class Timers {
 public:
  explicit Timers(const Clock& clock) : clock_(clock) {}
  ~Timers();
  Timers(const Timers&) = delete;
  Timers& operator=(const Timers&) = delete;

  TimerId After(double delaySeconds, std::function<void()> fn, const void* owner = nullptr,
                std::string name = {});
  // First after `delaySeconds`, then every `periodSeconds` (at least one
  // nanosecond) until cancelled.
  TimerId Every(double delaySeconds, double periodSeconds, std::function<void()> fn,
                const void* owner = nullptr, std::string name = {});
  bool Cancel(TimerId id);
  void CancelOwner(const void* owner);
  void CancelNamed(const void* owner, std::string_view name);
  bool IsPending(TimerId id) const;
  bool HasPending(const void* owner) const;
  bool HasPendingNamed(const void* owner, std::string_view name) const;
  std::size_t pendingCount() const;

  // Runs `routine` at once up to its first wait; 0 for a routine already
  // taken. The id stays valid (IsRunning false) once it has ended.
  RoutineId Start(Routine routine, const void* owner = nullptr);
  bool Stop(RoutineId id);
  void StopOwner(const void* owner);
  bool IsRunning(RoutineId id) const;
  std::size_t runningCount() const;
  std::size_t runningCount(const void* owner) const;

  // Frame steps (Scene only).
  void RunDueCalls();
  void ResumeRoutines();
  // Ends everything (the scene is going away).
  void Clear();

 private:
  friend struct WaitSeconds;
  friend struct WaitRealSeconds;
  friend struct WaitFrames;
  friend struct WaitUntil;
  friend class Routine;

  struct Call {
    const void* owner = nullptr;
    std::string name;
    std::int64_t period = 0;
    std::function<void()> fn;
  };
  using CallKey = std::pair<std::int64_t, TimerId>;  // due, id

  enum class WaitKind { None, Seconds, RealSeconds, Frames, Until, Child };
  struct Wait {
    WaitKind kind = WaitKind::None;
    std::int64_t until = 0;  // nanos, or frame number
    std::function<bool()> condition;
    RoutineId child = 0;
  };
  struct Entry {
    const void* owner = nullptr;
    Routine::Handle handle;
    Wait wait;
    std::uint64_t lastFrame = 0;
    bool running = false;
    bool stopped = false;
  };

  TimerId Schedule(std::int64_t due, Call call);
  void SetWait(RoutineId id, Wait wait);
  const void* OwnerOf(RoutineId id) const;
  bool Ready(const Entry& entry) const;
  void Resume(RoutineId id);
  void Finish(std::map<RoutineId, Entry>::iterator it);

  const Clock& clock_;
  std::map<CallKey, Call> calls_;
  std::unordered_map<TimerId, std::int64_t> dueById_;
  TimerId nextCallId_ = 1;
  TimerId runningCall_ = 0;
  bool runningCallCancelled_ = false;
  const void* runningCallOwner_ = nullptr;
  std::string runningCallName_;

  std::map<RoutineId, Entry> routines_;
  RoutineId nextRoutineId_ = 1;
};

}  // namespace bloomlet::engine
