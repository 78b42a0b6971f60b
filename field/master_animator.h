#pragma once

#include "engine/ref.h"
#include "engine/singleton.h"
#include "shell/master_animations.h"

namespace bloomlet::engine {
class Animator;
}

namespace bloomlet::field {

// The shared cycle of one kind of animation: copies restart their state at
// the master's normalized time. Registered as the scene's master of `kKind`
// while it lives; the animator is its node's unless set.
template <typename Self, shell::RefreshItem kKind>
class MasterAnimator : public engine::Singleton<Self>, public shell::MasterAnimation {
 public:
  engine::Ref<engine::Animator> animator;

  float GetMasterAnimationTime() const override;

  void Start() override;

 protected:
  void OnAwake() override;
  void OnDestroyed() override;
};

// The plants' and animated accessories' cycle.
class PlantMasterAnimator final
    : public MasterAnimator<PlantMasterAnimator, shell::RefreshItem::plant> {};

// The one-touch buttons' cycle.
class OneTouchMasterAnimator final
    : public MasterAnimator<OneTouchMasterAnimator, shell::RefreshItem::OneTouchUI> {};

}  // namespace bloomlet::field
