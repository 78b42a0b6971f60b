/*
 * Runs each piece of work on its own thread; every Run also collects the threads whose done flag
 * is set, and JoinAll waits for those still listed.
 */
#include "access/worker_threads.h"

#include <atomic>
#include <memory>

namespace bloomlet::access {

void WorkerThreads::Run(std::function<void()> work) {
  std::vector<std::thread> finished;
  {
    const std::lock_guard lock(mutex_);
    for (auto it = workers_.begin(); it != workers_.end();) {
      if (it->done->load()) {
        finished.push_back(std::move(it->thread));
        it = workers_.erase(it);
      } else {
        ++it;
      }
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    workers_.push_back({std::thread([work = std::move(work), done] {
                          work();
                          done->store(true);
                        }),
                        done});
  }
  // Joined outside the lock so that other callers are not held up; setting done was the last act
  // of these threads, so the wait is short.
  for (auto& thread : finished) {
    thread.join();
  }
}

void WorkerThreads::JoinAll() {
  std::vector<Worker> workers;
  {
    const std::lock_guard lock(mutex_);
    workers.swap(workers_);
  }
  for (auto& worker : workers) {
    if (worker.thread.joinable()) {
      worker.thread.join();
    }
  }
}

}  // namespace bloomlet::access
