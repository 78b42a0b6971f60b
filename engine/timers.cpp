/*
 * Runs timed calls and coroutines from two frame steps, RunDueCalls and ResumeRoutines. A call
 * sits in calls_, sorted by due time and then id, while dueById_ lets an id alone find it, so the
 * two maps must change together. A routine sits in routines_ from Start until Finish or Clear
 * destroys its frame, and the wait stored in its entry decides when it continues. User code may
 * call back into the class while it runs, so cancelling running work only sets a flag that is read
 * once control returns.
 */
#include "engine/timers.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "base/log.h"
#include "engine/clock.h"

namespace bloomlet::engine {

namespace {

// A null `e` stands for an exception not derived from std::exception; only `what` is logged then.
void LogFailure(std::string_view what, const std::exception* e) {
  Log::Error(std::string(what) + (e != nullptr ? std::string(": ") + e->what() : std::string()));
}

}  // namespace

// Entries hold bare coroutine handles, so destroying the map alone would leave the frames of
// suspended routines allocated.
Timers::~Timers() {
  Clear();
}

TimerId Timers::Schedule(std::int64_t due, Call call) {
  // Ids start at 1 and grow, so 0 can mean "none", and the id in the key puts calls with equal due
  // times in the order made.
  const TimerId id = nextCallId_++;
  calls_.emplace(CallKey{due, id}, std::move(call));
  dueById_.emplace(id, due);
  return id;
}

TimerId Timers::After(double delaySeconds, std::function<void()> fn, const void* owner,
                      std::string name) {
  return Schedule(clock_.timeNanos() + Clock::ToNanos(delaySeconds),
                  Call{owner, std::move(name), 0, std::move(fn)});
}

TimerId Timers::Every(double delaySeconds, double periodSeconds, std::function<void()> fn,
                      const void* owner, std::string name) {
  // A period of 0 marks a one-shot call in RunDueCalls, so a repeating call is given at least 1.
  const std::int64_t period = std::max<std::int64_t>(1, Clock::ToNanos(periodSeconds));
  return Schedule(clock_.timeNanos() + Clock::ToNanos(delaySeconds),
                  Call{owner, std::move(name), period, std::move(fn)});
}

bool Timers::Cancel(TimerId id) {
  // A running call is in neither map, so it is matched by id here. For a repeating call the flag
  // stops the rescheduling; a second Cancel during the same run returns false.
  if (id != 0 && id == runningCall_) {
    const bool was = !runningCallCancelled_;
    runningCallCancelled_ = true;
    return was;
  }
  const auto it = dueById_.find(id);
  if (it == dueById_.end()) {
    return false;
  }
  calls_.erase(CallKey{it->second, id});
  dueById_.erase(it);
  return true;
}

// Calls made without an owner carry null, so passing null cancels all of those.
void Timers::CancelOwner(const void* owner) {
  // Owner and name keep their old values after a call ends; the test of runningCall_ keeps those
  // from matching.
  if (runningCall_ != 0 && runningCallOwner_ == owner) {
    runningCallCancelled_ = true;
  }
  for (auto it = calls_.begin(); it != calls_.end();) {
    if (it->second.owner == owner) {
      dueById_.erase(it->first.second);
      it = calls_.erase(it);
    } else {
      ++it;
    }
  }
}

void Timers::CancelNamed(const void* owner, std::string_view name) {
  if (runningCall_ != 0 && runningCallOwner_ == owner && runningCallName_ == name) {
    runningCallCancelled_ = true;
  }
  for (auto it = calls_.begin(); it != calls_.end();) {
    if (it->second.owner == owner && it->second.name == name) {
      dueById_.erase(it->first.second);
      it = calls_.erase(it);
    } else {
      ++it;
    }
  }
}

// False for a repeating call during its own run, since it goes back into the maps only afterwards.
bool Timers::IsPending(TimerId id) const {
  return dueById_.contains(id);
}

bool Timers::HasPending(const void* owner) const {
  for (const auto& [key, call] : calls_) {
    if (call.owner == owner) {
      return true;
    }
  }
  return false;
}

bool Timers::HasPendingNamed(const void* owner, std::string_view name) const {
  for (const auto& [key, call] : calls_) {
    if (call.owner == owner && call.name == name) {
      return true;
    }
  }
  return false;
}

std::size_t Timers::pendingCount() const {
  return calls_.size();
}

void Timers::RunDueCalls() {
  // Ids at or above this value belong to calls made during this pass, which are left for a later
  // frame even when already due.
  const TimerId newerThan = nextCallId_;
  const std::int64_t now = clock_.timeNanos();
  // A rescheduled call keeps its old id, so the `newerThan` test does not hold it back; this list
  // does. With due 100, period 30 and now 170 it runs once and moves to 130, which is still due
  // but skipped until the next pass.
  std::vector<TimerId> ranRepeating;
  bool progressed = true;
  while (progressed) {
    progressed = false;
    for (auto it = calls_.begin(); it != calls_.end() && it->first.first <= now; ++it) {
      const TimerId id = it->first.second;
      if (id >= newerThan ||
          std::find(ranRepeating.begin(), ranRepeating.end(), id) != ranRepeating.end()) {
        continue;
      }
      const std::int64_t due = it->first.first;
      // Moved to a local before it runs, so that a cancel or Clear made by the function cannot
      // destroy the function while it executes.
      Call call = std::move(it->second);
      calls_.erase(it);
      dueById_.erase(id);
      runningCall_ = id;
      runningCallCancelled_ = false;
      runningCallOwner_ = call.owner;
      runningCallName_ = call.name;
      try {
        call.fn();
      } catch (const std::exception& e) {
        LogFailure("Delayed call failed", &e);
        // A failure counts as a cancel, which keeps a repeating call from being scheduled again.
        runningCallCancelled_ = true;
      } catch (...) {
        LogFailure("Delayed call failed", nullptr);
        runningCallCancelled_ = true;
      }
      runningCall_ = 0;
      if (call.period > 0 && !runningCallCancelled_) {
        // Counted from the due time and not from `now`, so a late frame does not shift the later
        // runs.
        const std::int64_t next = due + call.period;
        calls_.emplace(CallKey{next, id}, std::move(call));
        dueById_.emplace(id, next);
        ranRepeating.push_back(id);
      }
      progressed = true;
      break;  // the call may have changed anything: start over
    }
  }
}

// Routines.

RoutineId Timers::Start(Routine routine, const void* owner) {
  const Routine::Handle handle = routine.Release();
  if (!handle) {
    return 0;
  }
  const RoutineId id = nextRoutineId_++;
  // The promise needs its scheduler and id before the first resume, because the body may register
  // a wait during it.
  handle.promise().timers = this;
  handle.promise().id = id;
  Entry entry;
  entry.owner = owner;
  entry.handle = handle;
  entry.lastFrame = clock_.frameCount();
  routines_.emplace(id, std::move(entry));
  Resume(id);
  return id;
}

// Expects a known id whose routine is suspended. Runs the body to its next suspension, then ends
// the routine if it has finished or was stopped meanwhile.
void Timers::Resume(RoutineId id) {
  auto it = routines_.find(id);
  it->second.running = true;
  // Cleared first, so the body's next SetWait is what remains. If it suspends without setting one,
  // the routine is ready in the next frame.
  it->second.wait = Wait{};
  // Marks this frame as used, so ResumeRoutines does not continue the routine twice in one frame.
  it->second.lastFrame = clock_.frameCount();
  const Routine::Handle handle = it->second.handle;
  handle.resume();
  it = routines_.find(id);  // entries of other routines may have come and gone
  if (it == routines_.end()) {
    return;
  }
  it->second.running = false;
  if (handle.done() || it->second.stopped) {
    Finish(it);
  }
}

// The entry goes before the frame is destroyed: destructors of the routine's locals may call back
// in, and must not find it. Handle and child id are copied first because the erase invalidates
// `it`. Stopping the awaited child repeats this down a chain of waits.
void Timers::Finish(std::map<RoutineId, Entry>::iterator it) {
  const Routine::Handle handle = it->second.handle;
  const RoutineId child = it->second.wait.kind == WaitKind::Child ? it->second.wait.child : 0;
  routines_.erase(it);
  handle.destroy();
  if (child != 0) {
    Stop(child);
  }
}

bool Timers::Stop(RoutineId id) {
  const auto it = routines_.find(id);
  if (it == routines_.end() || it->second.stopped) {
    return false;
  }
  // The frame of a running routine is in use and cannot be destroyed here; Resume finishes it once
  // it suspends.
  if (it->second.running) {
    it->second.stopped = true;
  } else {
    Finish(it);
  }
  return true;
}

void Timers::StopOwner(const void* owner) {
  // Ids are collected first, since Stop can erase several entries through awaited children and so
  // break a loop over the map.
  std::vector<RoutineId> ids;
  for (const auto& [id, entry] : routines_) {
    if (entry.owner == owner) {
      ids.push_back(id);
    }
  }
  for (const RoutineId id : ids) {
    Stop(id);
  }
}

bool Timers::IsRunning(RoutineId id) const {
  const auto it = routines_.find(id);
  return it != routines_.end() && !it->second.stopped;
}

std::size_t Timers::runningCount() const {
  // A routine stopped from within its own run keeps its entry until it suspends, but is no longer
  // counted.
  std::size_t n = 0;
  for (const auto& [id, entry] : routines_) {
    n += entry.stopped ? 0 : 1;
  }
  return n;
}

std::size_t Timers::runningCount(const void* owner) const {
  std::size_t n = 0;
  for (const auto& [id, entry] : routines_) {
    n += (entry.owner == owner && !entry.stopped) ? 1 : 0;
  }
  return n;
}

void Timers::SetWait(RoutineId id, Wait wait) {
  const auto it = routines_.find(id);
  if (it != routines_.end()) {
    it->second.wait = std::move(wait);
  }
}

// Null means either an unknown id or a routine without an owner.
const void* Timers::OwnerOf(RoutineId id) const {
  const auto it = routines_.find(id);
  return it == routines_.end() ? nullptr : it->second.owner;
}

bool Timers::Ready(const Entry& entry) const {
  switch (entry.wait.kind) {
    case WaitKind::None:
      return true;
    case WaitKind::Seconds:
      return clock_.timeNanos() >= entry.wait.until;
    case WaitKind::RealSeconds:
      return clock_.unscaledNanos() >= entry.wait.until;
    case WaitKind::Frames:
      return static_cast<std::int64_t>(clock_.frameCount()) >= entry.wait.until;
    case WaitKind::Until:
      return !entry.wait.condition || entry.wait.condition();
    case WaitKind::Child:
      // A child's entry disappears however it ends, so finishing and being stopped both release
      // the parent.
      return !routines_.contains(entry.wait.child);
  }
  return true;
}

void Timers::ResumeRoutines() {
  const std::uint64_t frame = clock_.frameCount();
  // Works on a snapshot because resumed routines may start or stop others. Ids go in start order,
  // so a parent with a lower id than its child is checked first and sees the child's end in a
  // later pass.
  std::vector<RoutineId> ids;
  ids.reserve(routines_.size());
  for (const auto& [id, entry] : routines_) {
    ids.push_back(id);
  }
  for (const RoutineId id : ids) {
    const auto it = routines_.find(id);
    if (it == routines_.end() || it->second.stopped || it->second.running ||
        it->second.lastFrame == frame) {
      continue;
    }
    bool ready = false;
    try {
      ready = Ready(it->second);
    } catch (const std::exception& e) {
      LogFailure("Routine wait failed", &e);
      // A condition that throws would throw again next frame, so its routine is ended.
      Stop(id);
      continue;
    }
    if (ready) {
      Resume(id);
    }
  }
}

void Timers::Clear() {
  calls_.clear();
  dueById_.clear();
  // Takes the first entry anew each round, because destroying a frame may run code that changes
  // routines_.
  while (!routines_.empty()) {
    auto it = routines_.begin();
    const Routine::Handle handle = it->second.handle;
    routines_.erase(it);
    handle.destroy();
  }
}

}  // namespace bloomlet::engine
