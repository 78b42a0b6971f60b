/*
 * Links co_await inside a routine to the Timers that run it. Each await_suspend finds the Timers
 * and the routine's id in the promise, describes the condition as a Wait and hands it over with
 * SetWait. The promise therefore needs its timers and id before the first wait.
 */
#include "engine/routine.h"

#include <exception>
#include <string>

#include "base/log.h"
#include "engine/clock.h"
#include "engine/timers.h"

namespace bloomlet::engine {

// Runs while the exception is being handled, so the bare throw can rethrow it to find its type.
// Logging it here ends the failed routine without passing the exception to whoever resumed it.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Log::Error("Routine failed");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) {
      handle_.destroy();
    }
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) {
    handle_.destroy();
  }
}

bool Routine::await_suspend(Handle caller) {
  Timers* timers = caller.promise().timers;
  const RoutineId callerId = caller.promise().id;
  // The child gets the caller's owner, so stopping by owner reaches both.
  const RoutineId child = timers->Start(std::move(*this), timers->OwnerOf(callerId));
  if (!timers->routines_.contains(child)) {
    return false;  // finished at once: the caller goes on
  }
  Timers::Wait wait;
  wait.kind = Timers::WaitKind::Child;
  wait.child = child;
  timers->SetWait(callerId, std::move(wait));
  return true;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  Timers* timers = h.promise().timers;
  Timers::Wait wait;
  wait.kind = Timers::WaitKind::Seconds;
  wait.until = timers->clock_.timeNanos() + Clock::ToNanos(seconds);
  timers->SetWait(h.promise().id, std::move(wait));
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
  Timers* timers = h.promise().timers;
  Timers::Wait wait;
  wait.kind = Timers::WaitKind::RealSeconds;
  wait.until = timers->clock_.unscaledNanos() + Clock::ToNanos(seconds);
  timers->SetWait(h.promise().id, std::move(wait));
}

void WaitFrames::await_suspend(Routine::Handle h) const {
  Timers* timers = h.promise().timers;
  Timers::Wait wait;
  wait.kind = Timers::WaitKind::Frames;
  // Counts below 1 become 1: in frame 10, a count of 0 waits for frame 11 and 3 for frame 13.
  wait.until = static_cast<std::int64_t>(timers->clock_.frameCount()) + (frames < 1 ? 1 : frames);
  timers->SetWait(h.promise().id, std::move(wait));
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  Timers* timers = h.promise().timers;
  Timers::Wait wait;
  wait.kind = Timers::WaitKind::Until;
  wait.condition = condition;
  timers->SetWait(h.promise().id, std::move(wait));
}

}  // namespace bloomlet::engine
