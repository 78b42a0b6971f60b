#pragma once

#include <functional>
#include <memory>

#include "base/dispatcher.h"

namespace bloomlet {

// Lets queued work outlive its owner safely: the owner holds the token and
// releases it when it goes (on the main thread); work queued with
// InvokeUnlessGone runs on the main thread only while the token is held.
class OwnerToken {
 public:
  // Main thread; later work of the owner is dropped.
  void Release() { held_.reset(); }
  // Queues `fn` on `dispatcher`; any thread while the owner lives.
  void InvokeUnlessGone(IDispatcher& dispatcher, std::function<void()> fn) const {
    dispatcher.Invoke([owner = weak_, fn = std::move(fn)] {
      if (!owner.expired()) {
        fn();
      }
    });
  }

 private:
  std::shared_ptr<const char> held_ = std::make_shared<const char>('\0');
  const std::weak_ptr<const char> weak_ = held_;
};

}  // namespace bloomlet
