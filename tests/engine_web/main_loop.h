#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

#include "base/dispatcher.h"

namespace bloomlet::engine::testing {

// The test thread playing the main thread: a real Dispatcher, drained while
// waiting (on a condition, never a fixed sleep) for what a test expects.
class MainLoop final : public IDispatcher {
 public:
  void Invoke(std::function<void()> fn) override;

  // Drains the queue until `done` holds or `timeout` passes; returns done().
  bool RunUntil(const std::function<bool()>& done,
                std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Waits, without running anything, until an action is queued.
  bool WaitUntilQueued(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  void RunPending() { dispatcher_.InvokePending(); }
  std::size_t PendingCount() const { return dispatcher_.PendingCount(); }

 private:
  Dispatcher dispatcher_;
  std::mutex mutex_;
  std::condition_variable posted_;
  std::uint64_t postCount_ = 0;
};

}  // namespace bloomlet::engine::testing
