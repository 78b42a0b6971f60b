#include "services/tcp/event_loop.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "base/log.h"

namespace bloomlet::services {
namespace {

// Watch counts tokens up from 1, so 0 does not belong to a watched descriptor.
constexpr std::uint64_t kWakeToken = 0;

std::uint32_t InterestOf(bool wantWrite, bool wantRead = true) {
  return (wantRead ? EPOLLIN | EPOLLRDHUP : 0u) | (wantWrite ? EPOLLOUT : 0u);
}

}  // namespace

EventLoop::EventLoop() {
  epollFd_ = epoll_create1(EPOLL_CLOEXEC);
  wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (epollFd_ < 0 || wakeFd_ < 0) {
    throw std::runtime_error(std::string("event loop: ") + std::strerror(errno));
  }
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.u64 = kWakeToken;
  epoll_ctl(epollFd_, EPOLL_CTL_ADD, wakeFd_, &event);
}

EventLoop::~EventLoop() {
  close(wakeFd_);
  close(epollFd_);
}

void EventLoop::Watch(int fd, bool wantWrite, ReadyCallback callback) {
  const std::uint64_t token = ++lastToken_;
  epoll_event event{};
  event.events = InterestOf(wantWrite);
  event.data.u64 = token;
  if (epoll_ctl(epollFd_, EPOLL_CTL_ADD, fd, &event) != 0) {
    throw std::runtime_error(std::string("epoll add: ") + std::strerror(errno));
  }
  watched_.emplace(token, Watched{fd, std::move(callback)});
  tokenOfFd_[fd] = token;
}

void EventLoop::SetWantWrite(int fd, bool wantWrite) {
  SetInterest(fd, true, wantWrite);
}

void EventLoop::SetInterest(int fd, bool wantRead, bool wantWrite) {
  const auto found = tokenOfFd_.find(fd);
  if (found == tokenOfFd_.end()) {
    return;
  }
  epoll_event event{};
  event.events = InterestOf(wantWrite, wantRead);
  event.data.u64 = found->second;
  epoll_ctl(epollFd_, EPOLL_CTL_MOD, fd, &event);
}

void EventLoop::Unwatch(int fd) {
  const auto found = tokenOfFd_.find(fd);
  if (found == tokenOfFd_.end()) {
    return;
  }
  epoll_ctl(epollFd_, EPOLL_CTL_DEL, fd, nullptr);
  watched_.erase(found->second);
  tokenOfFd_.erase(found);
}

void EventLoop::Post(Task task) {
  {
    const std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(task));
  }
  Wake();
}

void EventLoop::RunAfter(Clock::duration delay, Task task) {
  timers_.emplace(Clock::now() + delay, std::move(task));
}

void EventLoop::Run() {
  loopThread_ = std::this_thread::get_id();
  std::array<epoll_event, 64> events{};
  for (;;) {
    {
      const std::lock_guard lock(postedMutex_);
      if (stopRequested_ && posted_.empty()) {
        break;
      }
    }
    const int count = epoll_wait(epollFd_, events.data(), static_cast<int>(events.size()),
                                 moreTurns_ ? 0 : NextTimeoutMs());
    if (count < 0 && errno != EINTR) {
      Log::Error(std::string("[Event Loop] epoll_wait failed: ") + std::strerror(errno));
      break;
    }
    for (int i = 0; i < count; ++i) {
      const std::uint64_t token = events[i].data.u64;
      if (token == kWakeToken) {
        std::uint64_t drained = 0;
        [[maybe_unused]] const auto ignored = read(wakeFd_, &drained, sizeof drained);
        continue;
      }
      const auto found = watched_.find(token);
      if (found != watched_.end()) {
        // Copied: the callback may unwatch its own descriptor.
        const ReadyCallback callback = found->second.callback;
        callback(events[i].events);
      }
    }
    RunDueTimers();
    RunPosted();
    moreTurns_ = turn_ && turn_();
  }
  loopThread_ = std::thread::id();
}

void EventLoop::Stop() {
  {
    const std::lock_guard lock(postedMutex_);
    stopRequested_ = true;
  }
  Wake();
}

bool EventLoop::InLoopThread() const {
  return loopThread_.load() == std::this_thread::get_id();
}

void EventLoop::Wake() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto ignored = write(wakeFd_, &one, sizeof one);
}

void EventLoop::RunPosted() {
  std::vector<Task> tasks;
  {
    const std::lock_guard lock(postedMutex_);
    // Swapping lets the tasks run without the lock, so a task may call Post itself; what it posts
    // runs in the next pass.
    tasks.swap(posted_);
  }
  for (const Task& task : tasks) {
    task();
  }
}

void EventLoop::RunDueTimers() {
  const Clock::time_point now = Clock::now();
  while (!timers_.empty() && timers_.begin()->first <= now) {
    auto node = timers_.extract(timers_.begin());
    node.mapped()();
  }
}

int EventLoop::NextTimeoutMs() const {
  if (timers_.empty()) {
    return -1;
  }
  const auto wait = timers_.begin()->first - Clock::now();
  if (wait <= Clock::duration::zero()) {
    return 0;
  }
  // Rounds up: 2.3 ms left waits 3 ms. Rounding down would wake before the timer is due and spin
  // with zero timeouts until it is.
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count());
}

}  // namespace bloomlet::services
