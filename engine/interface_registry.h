#pragma once

// The interfaces one scene's components provide to each other. A component
// provides what it implements when it wakes and withdraws it when it is
// destroyed; a caller finds an interface by its type, or reaches it with Use,
// which skips an absent one and logs that once. Any thread may look up; the
// interface found belongs to its provider's thread.

#include <memory>
#include <typeindex>
#include <typeinfo>

namespace bloomlet::engine {

class InterfaceRegistry {
 public:
  InterfaceRegistry();
  ~InterfaceRegistry();
  InterfaceRegistry(const InterfaceRegistry&) = delete;
  InterfaceRegistry& operator=(const InterfaceRegistry&) = delete;

  // A later provider of the same interface replaces the earlier one (with a
  // warning); Withdraw removes `provider` only while it is the one provided.
  template <typename I>
  void Provide(I* provider) {
    Set(typeid(I), provider);
  }
  template <typename I>
  void Withdraw(I* provider) {
    Clear(typeid(I), provider);
  }
  // Null when nothing provides I.
  template <typename I>
  I* Find() const {
    return static_cast<I*>(Get(typeid(I)));
  }
  // Calls `call(I&)` when I is provided; otherwise logs once that the call
  // was skipped. Returns whether it was called.
  template <typename I, typename F>
  bool Use(F&& call) const {
    if (I* found = Find<I>()) {
      call(*found);
      return true;
    }
    ReportAbsent(typeid(I));
    return false;
  }

 private:
  void Set(const std::type_info& type, void* provider);
  void Clear(const std::type_info& type, const void* provider);
  void* Get(const std::type_info& type) const;
  void ReportAbsent(const std::type_info& type) const;

  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace bloomlet::engine
