#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace bloomlet {

// A multicast callback with add and remove. Handlers run in the order added,
// on the thread that raises the event. Adding or removing while another thread
// raises is safe; a handler removed during a raise may still see that raise.
//
// The handler list is immutable once published: Add and Remove publish a new
// one, and a raise runs the list it found, so raising copies nothing.
template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = std::uint64_t;
  using Handlers = std::vector<std::pair<Token, Handler>>;
  using Snapshot = std::shared_ptr<const Handlers>;

  Token Add(Handler handler) {
    const std::lock_guard lock(mutex_);
    const Token token = ++lastToken_;
    auto next = std::make_shared<Handlers>(*handlers_);
    next->emplace_back(token, std::move(handler));
    Publish(std::move(next));
    return token;
  }

  void Remove(Token token) {
    const std::lock_guard lock(mutex_);
    auto next = std::make_shared<Handlers>(*handlers_);
    if (std::erase_if(*next, [token](const auto& entry) { return entry.first == token; }) > 0) {
      Publish(std::move(next));
    }
  }

  void Clear() {
    const std::lock_guard lock(mutex_);
    if (!handlers_->empty()) {
      Publish(std::make_shared<Handlers>());
    }
  }

  bool Empty() const { return Current()->empty(); }

  void operator()(Args... args) const {
    const Snapshot handlers = Current();
    for (const auto& entry : *handlers) {
      entry.second(args...);
    }
  }

  // The published list, and with `version` the number of its publication.
  Snapshot Current(std::uint64_t* version = nullptr) const {
    const std::lock_guard lock(mutex_);
    if (version != nullptr) {
      *version = version_.load(std::memory_order_relaxed);
    }
    return handlers_;
  }
  // Changes with every publication; read without a lock.
  std::uint64_t Version() const { return version_.load(std::memory_order_acquire); }

 private:
  void Publish(Snapshot next) {
    handlers_ = std::move(next);
    version_.store(version_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
  }

  mutable std::mutex mutex_;
  Snapshot handlers_ = std::make_shared<const Handlers>();
  std::atomic<std::uint64_t> version_{0};
  Token lastToken_ = 0;
};

// Raises one event from one thread (at a time) without a lock: keeps the
// event's list and takes it again only when its version has moved. It behaves
// as the event's own raise: a handler added or removed by a handler counts
// from the next raise on. The event must outlive it.
template <typename... Args>
class EventRaiser {
 public:
  explicit EventRaiser(const Event<Args...>& event) : event_(event) {}
  EventRaiser(const EventRaiser&) = delete;
  EventRaiser& operator=(const EventRaiser&) = delete;

  void operator()(Args... args) {
    if (event_.Version() != version_ || handlers_ == nullptr) [[unlikely]] {
      Refresh();
    }
    const Depth depth(*this);
    for (const auto& entry : *depth.handlers) {
      entry.second(args...);
    }
  }

 private:
  using Snapshot = typename Event<Args...>::Snapshot;

  // Keeps the list a raise runs alive when a nested raise takes a new one.
  struct Depth {
    explicit Depth(EventRaiser& raiser) : raiser(raiser), handlers(raiser.handlers_.get()) {
      ++raiser.depth_;
    }
    ~Depth() {
      if (--raiser.depth_ == 0 && !raiser.retired_.empty()) [[unlikely]] {
        raiser.retired_.clear();
      }
    }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;
    EventRaiser& raiser;
    const typename Event<Args...>::Handlers* handlers;
  };

  void Refresh() {
    if (depth_ > 0 && handlers_ != nullptr) {
      retired_.push_back(std::move(handlers_));
    }
    handlers_ = event_.Current(&version_);
  }

  const Event<Args...>& event_;
  Snapshot handlers_;
  std::uint64_t version_ = 0;
  int depth_ = 0;
  std::vector<Snapshot> retired_;
};

}  // namespace bloomlet
