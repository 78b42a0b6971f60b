/*
 * Copies the master's time into the running state on each state update.
 */
#include "ui/animator_refresh.h"

#include "engine/node.h"
#include "engine/scene.h"

namespace bloomlet::ui {

void AnimatorRefresh::OnStateUpdate(engine::Animator& animator, const std::string& state) {
  if (!animator.attached()) {
    return;
  }
  // Looked up anew each time, so a master set or cleared later takes effect at the next update.
  const MasterAnimation* master = animator.scene().Shared<MasterAnimations>().Get(refreshItem);
  if (master == nullptr) {
    return;
  }
  animator.Play(state, master->GetMasterAnimationTime());
}

}  // namespace bloomlet::ui
