#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace bloomlet::services {

// One thread's readiness loop over epoll. File descriptors are watched with a
// callback that receives the ready events; tasks may be posted from any
// thread; timers run on the loop thread. Everything but Post and Stop must be
// called on the loop thread (or before Run starts).
class EventLoop {
 public:
  using Task = std::function<void()>;
  using ReadyCallback = std::function<void(std::uint32_t events)>;
  using Clock = std::chrono::steady_clock;

  EventLoop();
  ~EventLoop();
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  // Watches `fd` for input (and output when `wantWrite`); the callback gets
  // the epoll event bits.
  void Watch(int fd, bool wantWrite, ReadyCallback callback);
  void SetWantWrite(int fd, bool wantWrite);
  // Watches `fd` for input only when `wantRead` (a hang-up or an error is
  // reported either way).
  void SetInterest(int fd, bool wantRead, bool wantWrite);
  void Unwatch(int fd);

  // Any thread. Tasks run in the order posted, on the loop thread.
  void Post(Task task);
  void RunAfter(Clock::duration delay, Task task);

  // `turn` runs once per round, after the ready descriptors, the due timers
  // and the posted tasks; while it returns true (more to do) the next round
  // does not wait.
  void SetTurn(std::function<bool()> turn) { turn_ = std::move(turn); }

  // Runs until Stop; returns after the tasks posted before Stop have run.
  void Run();
  // Any thread.
  void Stop();
  bool InLoopThread() const;

 private:
  void Wake();
  void RunPosted();
  void RunDueTimers();
  int NextTimeoutMs() const;

  struct Watched {
    int fd;
    ReadyCallback callback;
  };

  int epollFd_ = -1;
  int wakeFd_ = -1;
  std::atomic<std::thread::id> loopThread_;
  // Keyed by a token that is never reused, so an event that arrives for a
  // descriptor closed earlier in the same batch cannot reach its successor.
  std::unordered_map<std::uint64_t, Watched> watched_;
  std::unordered_map<int, std::uint64_t> tokenOfFd_;
  std::uint64_t lastToken_ = 0;
  std::mutex postedMutex_;
  std::vector<Task> posted_;
  bool stopRequested_ = false;  // guarded by postedMutex_
  // Tasks due at the same time run in the order they were added.
  std::multimap<Clock::time_point, Task> timers_;
  std::function<bool()> turn_;
  bool moreTurns_ = false;
};

}  // namespace bloomlet::services
