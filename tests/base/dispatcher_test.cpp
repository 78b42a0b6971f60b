/*
 * Checks a queue that takes actions from different threads and runs them on the thread that calls
 * InvokePending. Actions of one thread keep their order, an action queued during a drain waits for
 * the next one, and a throwing action doesn't stop the rest.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "base/dispatcher.h"
#include "base/log_capture.h"

namespace bloomlet {
namespace {

TEST(Dispatcher, RunsEachThreadsActionsInTheOrderQueued) {
  Dispatcher dispatcher;
  constexpr int kThreads = 4;
  constexpr int kPerThread = 500;
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        // `t` and `i` are copied because the action runs later. Only the draining thread touches
        // `seen`, so it needs no lock.
        dispatcher.Invoke([&seen, t, i] { seen[t].push_back(i); });
      }
    });
  }
  std::size_t total = 0;
  // Drains while the threads are still queuing, until all 4 * 500 = 2000 actions have run.
  while (total < kThreads * kPerThread) {
    dispatcher.InvokePending();
    total = 0;
    for (const auto& list : seen)
      total += list.size();
  }
  for (auto& thread : threads)
    thread.join();
  for (const auto& list : seen) {
    ASSERT_EQ(list.size(), static_cast<std::size_t>(kPerThread));
    for (int i = 0; i < kPerThread; ++i)
      ASSERT_EQ(list[i], i);
  }
}

TEST(Dispatcher, ActionQueuedDuringDrainRunsOnNextDrain) {
  Dispatcher dispatcher;
  int runs = 0;
  dispatcher.Invoke([&] {
    ++runs;
    // Left for the next drain, so an action that queues itself again can't keep InvokePending from
    // returning.
    dispatcher.Invoke([&] { ++runs; });
  });
  dispatcher.InvokePending();
  EXPECT_EQ(runs, 1);
  dispatcher.InvokePending();
  EXPECT_EQ(runs, 2);
}

TEST(Dispatcher, FailingActionIsLoggedAndOthersStillRun) {
  LogCapture capture;
  Dispatcher dispatcher;
  int runs = 0;
  dispatcher.Invoke([&] { ++runs; });
  dispatcher.Invoke([] { throw std::runtime_error("boom"); });
  dispatcher.Invoke([&] { ++runs; });
  dispatcher.InvokePending();
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
  // The failed action is removed too and isn't tried again.
  EXPECT_EQ(dispatcher.PendingCount(), 0u);
}

}  // namespace
}  // namespace bloomlet
