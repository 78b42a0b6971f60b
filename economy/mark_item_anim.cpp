#include "economy/mark_item_anim.h"

#include "economy/mark_manager.h"

namespace bloomlet::economy {

void MarkItemAnim::FinishAnimation() {
  if (auto* mark = MarkManager::Instance(scene())) {
    mark->PlayHeartGlow();
  }
}

}  // namespace bloomlet::economy
