/*
 * Drives a Scene frame by frame with fixed time steps and checks when its clock, delayed calls and
 * coroutine routines act. StepFrames calls Scene::Frame, which advances the clock, fires calls
 * that have come due and resumes routines whose wait is over. Since time moves just by the steps
 * given, a test can name the exact frame of an event without sleeping. Stepper supplies routines
 * that log their progress with the frame number, so a test compares the log with an expected
 * order. Calls and routines started through a component are tied to it, while those started on
 * scene.timers() have no component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log_capture.h"
#include "engine/clock.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/timers.h"

namespace bloomlet::engine {
namespace {

// Steps `frames` frames of `dt` seconds.
void StepFrames(Scene& scene, int frames, double dt) {
  for (int i = 0; i < frames; ++i) {
    scene.Frame(dt);
  }
}

TEST(Clock, FixedStepsAddUpExactly) {
  Scene scene;
  StepFrames(scene, 8, 0.1);
  // Compared in whole nanoseconds: 8 steps of 100,000,000 give 800,000,000. Adding 0.1 eight times
  // as a double would give slightly less than 0.8.
  EXPECT_EQ(scene.clock().timeNanos(), 800'000'000);
  EXPECT_DOUBLE_EQ(scene.clock().deltaTime(), 0.1);
  EXPECT_EQ(scene.clock().frameCount(), 8u);
}

TEST(Clock, ManualWallTimeMovesWithFrames) {
  Scene scene;
  const auto start = std::chrono::system_clock::from_time_t(1'700'000'000);
  scene.clock().SetWallTime(start);
  scene.clock().SetTimeScale(0.5);
  StepFrames(scene, 10, 0.5);
  // Ten frames of 0.5 s are 5 s unscaled, and the wall clock follows that figure. The scale of 0.5
  // halves the scaled time alone, to 2.5 s.
  EXPECT_EQ(scene.clock().UnixSeconds(), 1'700'000'005);
  EXPECT_DOUBLE_EQ(scene.clock().time(), 2.5);
  EXPECT_DOUBLE_EQ(scene.clock().unscaledTime(), 5.0);
}

TEST(DelayedCalls, FireInTheFrameTheyAreDueInDueOrder) {
  Scene scene;
  std::vector<std::string> order;
  Timers& t = scene.timers();
  t.After(0.8, [&] { order.push_back("b@0.8"); });
  t.After(0.3, [&] { order.push_back("a@0.3"); });
  t.After(0.8, [&] { order.push_back("c@0.8"); });
  // Seven frames reach 0.7 s, so just the 0.3 s call is due. The eighth reaches 0.8 s and must
  // fire both remaining calls in that frame, in the order they were added.
  StepFrames(scene, 7, 0.1);
  EXPECT_EQ(order, (std::vector<std::string>{"a@0.3"}));
  scene.Frame(0.1);
  EXPECT_EQ(order, (std::vector<std::string>{"a@0.3", "b@0.8", "c@0.8"}));
}

TEST(DelayedCalls, CancelByIdNameAndOwner) {
  Scene scene;
  struct Owner : Component {};
  Owner& owner = scene.CreateNode("O").AddComponent<Owner>();
  int fired = 0;
  // The calls add 1, 10 and 100, so the sum tells which of them ran: 100 means just "Keep"
  // survived the two cancels.
  const TimerId id = owner.Invoke([&] { ++fired; }, 1);
  owner.Invoke(
      "Hide", [&] { fired += 10; }, 1);
  owner.Invoke(
      "Keep", [&] { fired += 100; }, 1);
  EXPECT_TRUE(owner.IsInvoking("Hide"));
  owner.CancelInvoke(id);
  owner.CancelInvoke("Hide");
  EXPECT_FALSE(owner.IsInvoking("Hide"));
  EXPECT_TRUE(owner.IsInvoking());
  StepFrames(scene, 10, 0.1);
  EXPECT_EQ(fired, 100);
  // Would overwrite the count with -1 if it ran. Destroying the node must remove it, which the
  // unchanged 100 and the empty pending list show.
  owner.Invoke([&] { fired = -1; }, 1);
  scene.Destroy(owner.node());
  StepFrames(scene, 20, 0.1);
  EXPECT_EQ(fired, 100);
  EXPECT_EQ(scene.timers().pendingCount(), 0u);
}

TEST(DelayedCalls, RepeatingKeepsPhaseAndCanCancelItself) {
  Scene scene;
  std::vector<double> at;
  TimerId id = 0;
  // The callback captures id by reference because it is built before Every returns. The assignment
  // is done by the time the first frame runs it.
  id = scene.timers().Every(0.5, 0.25, [&] {
    at.push_back(scene.clock().time());
    if (at.size() == 3) {
      scene.timers().Cancel(id);
    }
  });
  // 40 frames of 0.05 s cover 2 s, enough for seven firings at 0.5, 0.75, 1.0 and so on. Stopping
  // at three proves that a call can cancel itself while it runs.
  StepFrames(scene, 40, 0.05);
  EXPECT_EQ(at, (std::vector<double>{0.5, 0.75, 1.0}));
  EXPECT_FALSE(scene.timers().IsPending(id));
}

TEST(DelayedCalls, CallMadeWhileCallsRunWaitsForNextFrame) {
  Scene scene;
  int inner = 0;
  // Both delays are zero, yet the inner call must not run in the frame that adds it. Otherwise a
  // call that re-adds itself could keep one frame from ending.
  scene.timers().After(0, [&] { scene.timers().After(0, [&] { ++inner; }); });
  scene.Frame(0.1);
  EXPECT_EQ(inner, 0);
  scene.Frame(0.1);
  EXPECT_EQ(inner, 1);
}

TEST(DelayedCalls, ThrowingCallIsLoggedAndDropped) {
  LogCapture log;
  Scene scene;
  int after = 0;
  // Throws on its first firing. It must then lose its repeats, leaving nothing pending after three
  // frames, and must not keep the next call from running.
  scene.timers().Every(0, 0.1, [] { throw std::runtime_error("bad"); });
  scene.timers().After(0, [&] { ++after; });
  StepFrames(scene, 3, 0.1);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(scene.timers().pendingCount(), 0u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Delayed call failed: bad"));
}

// Routines.

class Stepper : public Component {
 public:
  std::vector<std::string> log;

  // The name is taken by value so that the coroutine frame holds its own copy. A reference to the
  // caller's temporary string would dangle after the first suspension.
  Routine Steps(std::string name, double wait) {
    log.push_back(name + ":start@" + Now());
    co_await WaitSeconds{wait};
    log.push_back(name + ":waited@" + Now());
    co_await WaitFrames{2};
    log.push_back(name + ":frames@" + Now());
  }
  Routine StopsOthers() {
    co_await WaitSeconds{0.2};
    // Stops this routine too, but the code runs on to its next co_await. That is why the line
    // after it is logged and the last one is not.
    StopAllRoutines();
    log.push_back("stopper:after-stop");
    co_await WaitFrames{1};
    log.push_back("stopper:never");
  }
  Routine Outer() {
    log.push_back("outer:begin");
    // Suspends this routine until the inner one has finished.
    co_await Steps("inner", 0.1);
    log.push_back("outer:end@" + Now());
  }

 private:
  std::string Now() const { return std::to_string(scene().clock().frameCount()); }
};

TEST(Routines, RunAtOnceThenResumeOnWaits) {
  Scene scene;
  Stepper& s = scene.CreateNode("S").AddComponent<Stepper>();
  const RoutineId id = s.StartRoutine(s.Steps("r", 0.3));
  EXPECT_EQ(s.log, (std::vector<std::string>{"r:start@0"}));
  // The wait of 0.3 s ends in frame 3, and the two-frame wait then ends in frame 5.
  StepFrames(scene, 3, 0.1);
  EXPECT_EQ(s.log.back(), "r:waited@3");
  StepFrames(scene, 2, 0.1);
  EXPECT_EQ(s.log.back(), "r:frames@5");
  EXPECT_FALSE(s.IsRoutineRunning(id));
}

TEST(Routines, StopAllStopsAtOnceAndTheCallerAtItsNextWait) {
  Scene scene;
  Stepper& s = scene.CreateNode("S").AddComponent<Stepper>();
  s.StartRoutine(s.Steps("a", 1.0));
  s.StartRoutine(s.StopsOthers());
  // Thirty frames go well past the 1 s wait of "a", so a missing "a:waited" entry means it was
  // stopped and not merely late.
  StepFrames(scene, 30, 0.1);
  EXPECT_EQ(s.log, (std::vector<std::string>{"a:start@0", "stopper:after-stop"}));
  EXPECT_EQ(scene.timers().runningCount(), 0u);
}

TEST(Routines, NestedRoutineResumesCallerWhenDone) {
  Scene scene;
  Stepper& s = scene.CreateNode("S").AddComponent<Stepper>();
  s.StartRoutine(s.Outer());
  StepFrames(scene, 10, 0.1);
  // The inner wait of 0.1 s ends in frame 1 and its two-frame wait in frame 3. The caller resumes
  // one frame later, in frame 4.
  EXPECT_EQ(s.log, (std::vector<std::string>{"outer:begin", "inner:start@0", "inner:waited@1",
                                             "inner:frames@3", "outer:end@4"}));
}

TEST(Routines, EndWithTheOwnerOrItsNodeGoingInactive) {
  Scene scene;
  Stepper& s = scene.CreateNode("S").AddComponent<Stepper>();
  s.StartRoutine(s.Steps("a", 0.5));
  s.node().SetActive(false);
  // No frame has run since the node went inactive, so routines must end within SetActive itself.
  EXPECT_EQ(scene.timers().runningCount(), 0u);
  LogCapture log;
  // An id of 0 means that no routine was started.
  EXPECT_EQ(s.StartRoutine(s.Steps("b", 0.5)), 0u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Routine not started"));
  s.node().SetActive(true);
  s.StartRoutine(s.Steps("c", 0.5));
  scene.Destroy(s.node());
  EXPECT_EQ(scene.timers().runningCount(), 0u);
  // Runs past the 0.5 s wait to show that nothing resumes for the destroyed component. The
  // reference s must not be used after Destroy.
  StepFrames(scene, 10, 0.1);
}

TEST(Routines, WaitUntilAndThrowingRoutine) {
  Scene scene;
  bool go = false;
  int stage = 0;
  // State comes in as pointer parameters, which are copied into the coroutine frame. Captures
  // would live in the lambda object and not in that frame.
  auto waits = [](bool* flag, int* st) -> Routine {
    co_await WaitUntil{[flag] { return *flag; }};
    *st = 1;
    throw std::runtime_error("late failure");
  };
  LogCapture log;
  scene.timers().Start(waits(&go, &stage));
  StepFrames(scene, 3, 0.1);
  EXPECT_EQ(stage, 0);
  go = true;
  // The condition is checked again in this frame. The routine then sets the stage and throws, and
  // the exception must end in the log instead of leaving Frame.
  scene.Frame(0.1);
  EXPECT_EQ(stage, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Routine failed: late failure"));
  EXPECT_EQ(scene.timers().runningCount(), 0u);
}

}  // namespace
}  // namespace bloomlet::engine
