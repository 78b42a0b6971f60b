/*
 * Leaves the delay to the scene, so no per-frame countdown is needed.
 */
#include "shell/animation_killer.h"

#include "engine/node.h"
#include "engine/scene.h"

namespace bloomlet::shell {

void AnimationKiller::Start() {
  scene().Destroy(node(), destroyTime);
}

}  // namespace bloomlet::shell
