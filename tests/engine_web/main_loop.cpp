/*
 * Lets other threads queue actions and the test thread run them. Each post goes into the
 * dispatcher first and raises a count second, so a waiter woken by the count finds the action
 * already queued.
 */
#include "main_loop.h"

namespace bloomlet::engine::testing {

void MainLoop::Invoke(std::function<void()> fn) {
  dispatcher_.Invoke(std::move(fn));
  {
    const std::lock_guard lock(mutex_);
    ++postCount_;
  }
  posted_.notify_all();
}

bool MainLoop::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Reading the count before draining keeps a post made meanwhile from being missed: it makes
    // the wait below end at once.
    std::uint64_t seen = 0;
    {
      const std::lock_guard lock(mutex_);
      seen = postCount_;
    }
    dispatcher_.InvokePending();
    if (done()) {
      return true;
    }
    std::unique_lock lock(mutex_);
    if (!posted_.wait_until(lock, deadline, [&] { return postCount_ != seen; })) {
      lock.unlock();
      dispatcher_.InvokePending();
      return done();
    }
  }
}

bool MainLoop::WaitUntilQueued(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return posted_.wait_for(lock, timeout, [this] { return dispatcher_.PendingCount() > 0; });
}

}  // namespace bloomlet::engine::testing
