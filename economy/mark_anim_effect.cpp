#include "economy/mark_anim_effect.h"

#include "economy/mark_manager.h"

namespace bloomlet::economy {

void MarkAnimEffect::FinishAnimation() {
  if (auto* mark = MarkManager::Instance(scene())) {
    mark->PlayHeartGlow();
  }
}

}  // namespace bloomlet::economy
