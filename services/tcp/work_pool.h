#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace bloomlet::services {

// A few threads for slow work (password hashing) that must not hold up a
// server's loop thread. Tasks run in the order given; a task hands its
// result back with TcpServer::Post.
class WorkPool {
 public:
  using Task = std::function<void()>;

  explicit WorkPool(std::size_t threads);
  ~WorkPool();
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;

  // Any thread. Ignored once stopping.
  void Run(Task task);
  // Lets the running tasks finish, drops the queued ones and joins.
  void Stop();

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace bloomlet::services
