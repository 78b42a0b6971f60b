/*
 * Registers the renderer with the scene's graphics while it is enabled, and works out its size in
 * the world from the sprite and node scale.
 */
#include "engine/sprite_renderer.h"

#include "engine/graphics.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace bloomlet::engine {

Vec2 SpriteRenderer::worldSize() const {
  if (!sprite_) {
    return {};
  }
  const Vec3 scale = node().lossyScale();
  return {sprite_->size.x * scale.x, sprite_->size.y * scale.y};
}

void SpriteRenderer::OnEnable() {
  scene().graphics().Register(*this);
}

void SpriteRenderer::OnDisable() {
  scene().graphics().Unregister(*this);
}

}  // namespace bloomlet::engine
