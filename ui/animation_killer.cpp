/*
 * Leaves the whole wait to the scene's delayed destroy.
 */
#include "ui/animation_killer.h"

#include "engine/node.h"
#include "engine/scene.h"

namespace bloomlet::ui {

void AnimationKiller::Start() {
  scene().Destroy(node(), destroyTime);
}

}  // namespace bloomlet::ui
