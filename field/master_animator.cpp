/*
 * Registers an animator as the scene's master for one kind and reports its normalized time.
 * OnAwake looks for the animator and registers, Start warns if there is still none, and
 * OnDestroyed takes the registration back.
 */
#include "field/master_animator.h"

#include "base/log.h"
#include "engine/animator.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "field/coupon_master_animator.h"

namespace bloomlet::field {

template <typename Self, ui::RefreshItem kKind>
float MasterAnimator<Self, kKind>::GetMasterAnimationTime() const {
  // Without an animator the time reads 0, the beginning of the cycle.
  return animator ? animator->normalizedTime() : 0.0F;
}

template <typename Self, ui::RefreshItem kKind>
void MasterAnimator<Self, kKind>::OnAwake() {
  if (!animator) {
    animator = this->node().template GetComponent<engine::Animator>();
  }
  this->scene().template Shared<ui::MasterAnimations>().Set(kKind, this);
}

template <typename Self, ui::RefreshItem kKind>
void MasterAnimator<Self, kKind>::Start() {
  if (!animator) {
    Log::Warning("Please setup Master Animator");
  }
}

template <typename Self, ui::RefreshItem kKind>
void MasterAnimator<Self, kKind>::OnDestroyed() {
  this->scene().template Shared<ui::MasterAnimations>().Clear(kKind, this);
}

// The member bodies live in this source file, so each kind needs an explicit instantiation here; a
// new master class without one would fail to link.
template class MasterAnimator<PlantMasterAnimator, ui::RefreshItem::plant>;
template class MasterAnimator<OneTouchMasterAnimator, ui::RefreshItem::OneTouchUI>;
template class MasterAnimator<CouponMasterAnimator, ui::RefreshItem::coupon>;

}  // namespace bloomlet::field
