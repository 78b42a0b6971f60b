/*
 * Passes the end of each spin animation to the scene's GachaponManager, which then requests the
 * result; without a manager the event is dropped.
 */
#include "economy/gachapon_anim_event.h"

#include "economy/gachapon_manager.h"

namespace bloomlet::economy {

void GachaponAnimEvent::FinishAnimation() {
  if (auto* machine = GachaponManager::Instance(scene())) {
    machine->FinishAnimation();
  }
}

void GachaponAnimEvent::FinishGoldenAnimation() {
  if (auto* machine = GachaponManager::Instance(scene())) {
    machine->FinishGoldenAnimation();
  }
}

}  // namespace bloomlet::economy
