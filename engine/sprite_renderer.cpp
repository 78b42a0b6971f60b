/*
 * Keeps the component registered with the scene's graphics from OnEnable to OnDisable, even while
 * it holds no sprite.
 */
#include "engine/sprite_renderer.h"

#include "engine/graphics.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace bloomlet::engine {

void SpriteRenderer::OnEnable() {
  scene().graphics().Register(*this);
}

void SpriteRenderer::OnDisable() {
  scene().graphics().Unregister(*this);
}

}  // namespace bloomlet::engine
