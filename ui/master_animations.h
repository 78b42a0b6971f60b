#pragma once

#include <array>

namespace bloomlet::ui {

enum class RefreshItem { plant = 0, coupon = 1, OneTouchUI = 2 };

// A master animation that copies follow (the plants', the coupons', the
// one-touch buttons').
class MasterAnimation {
 public:
  virtual ~MasterAnimation() = default;
  // Normalized time of the master's current state, 0 without an animator.
  virtual float GetMasterAnimationTime() const = 0;
};

// The masters of one scene by kind, reached through
// scene.Shared<MasterAnimations>(). A master registers itself when it wakes
// and unregisters when it is destroyed.
class MasterAnimations {
 public:
  void Set(RefreshItem kind, const MasterAnimation* master) {
    masters_[static_cast<std::size_t>(kind)] = master;
  }
  // Unregisters `master` from `kind` only if it is the one set there.
  void Clear(RefreshItem kind, const MasterAnimation* master) {
    auto& slot = masters_[static_cast<std::size_t>(kind)];
    if (slot == master) {
      slot = nullptr;
    }
  }
  const MasterAnimation* Get(RefreshItem kind) const {
    return masters_[static_cast<std::size_t>(kind)];
  }

 private:
  std::array<const MasterAnimation*, 3> masters_{};
};

}  // namespace bloomlet::ui
