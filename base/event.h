#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace bloomlet {

// A multicast callback with add and remove. Handlers run in the order added,
// on the thread that raises the event. Adding or removing while another thread
// raises is safe; a handler removed during a raise may still see that raise.
template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = std::uint64_t;

  Token Add(Handler handler) {
    const std::lock_guard lock(mutex_);
    const Token token = ++lastToken_;
    handlers_.emplace_back(token, std::move(handler));
    return token;
  }

  void Remove(Token token) {
    const std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
  }

  void Clear() {
    const std::lock_guard lock(mutex_);
    handlers_.clear();
  }

  bool Empty() const {
    const std::lock_guard lock(mutex_);
    return handlers_.empty();
  }

  void operator()(Args... args) const {
    std::vector<std::pair<Token, Handler>> snapshot;
    {
      const std::lock_guard lock(mutex_);
      snapshot = handlers_;
    }
    for (const auto& entry : snapshot) {
      entry.second(args...);
    }
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<Token, Handler>> handlers_;
  Token lastToken_ = 0;
};

}  // namespace bloomlet
