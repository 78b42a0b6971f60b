#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace bloomlet {

class IDispatcher {
 public:
  virtual ~IDispatcher() = default;
  virtual void Invoke(std::function<void()> fn) = 0;
};

// Queue of actions that any thread may add to and the main thread runs, in
// the order queued, once per frame. Each scene owns one, so two clients in one
// process never share a queue.
class Dispatcher final : public IDispatcher {
 public:
  void Invoke(std::function<void()> fn) override;

  // Main thread only. Runs what was queued before the call; actions queued
  // while it runs (from any thread) wait for the next call. An action that
  // throws is logged and the others still run.
  void InvokePending();

  std::size_t PendingCount() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace bloomlet
