/*
 * Hands work from any thread to the one that calls InvokePending. Invoke drops empty functions and
 * queues the rest under the mutex.
 */
#include "base/dispatcher.h"

#include <exception>
#include <string>

#include "base/log.h"

namespace bloomlet {

void Dispatcher::Invoke(std::function<void()> fn) {
  if (!fn) {
    return;
  }
  const std::lock_guard lock(mutex_);
  pending_.push_back(std::move(fn));
}

void Dispatcher::InvokePending() {
  std::vector<std::function<void()>> running;
  {
    const std::lock_guard lock(mutex_);
    // Taking the whole batch lets the actions run unlocked, so one may call Invoke without
    // deadlocking.
    running.swap(pending_);
  }
  for (auto& action : running) {
    try {
      action();
    } catch (const std::exception& error) {
      Log::Error(std::string("Dispatcher: queued action failed: ") + error.what());
    } catch (...) {
      Log::Error("Dispatcher: queued action failed");
    }
  }
}

std::size_t Dispatcher::PendingCount() const {
  const std::lock_guard lock(mutex_);
  return pending_.size();
}

}  // namespace bloomlet
