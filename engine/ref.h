#pragma once

#include <memory>

namespace bloomlet::engine {

// A reference to a node or component that reads as null once its target is
// destroyed, so a scene reference never dangles. T is Node or a Component.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: null converts like a pointer
  Ref(T* target)          // NOLINT: a pointer converts implicitly
      : target_(target), life_(target != nullptr ? target->lifeToken() : std::weak_ptr<void>()) {}
  Ref(T& target) : Ref(&target) {}  // NOLINT

  T* get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<void> life_;
};

}  // namespace bloomlet::engine
