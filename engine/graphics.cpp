/*
 * Keeps the list of registered renderers and turns it into a sorted draw list. Items copy
 * position, size and tint but point to the sprite and node, so they describe the scene as of the
 * last Collect.
 */
#include "engine/graphics.h"

#include <algorithm>

#include "engine/node.h"
#include "engine/sprite_renderer.h"

namespace bloomlet::engine {

void Graphics::Register(SpriteRenderer& renderer) {
  renderers_.push_back(Slot{&renderer, nextSequence_++});
}

void Graphics::Unregister(SpriteRenderer& renderer) {
  std::erase_if(renderers_, [&renderer](const Slot& s) { return s.renderer == &renderer; });
}

void Graphics::Collect() {
  drawList_.clear();
  for (const Slot& slot : renderers_) {
    const SpriteRenderer& r = *slot.renderer;
    // A renderer without a sprite stays registered and is simply not drawn.
    if (!r.sprite()) {
      continue;
    }
    const Node& node = r.node();
    const Vec3 scale = node.lossyScale();
    drawList_.push_back(DrawItem{r.sprite().get(), &node, node.position(),
                                 Vec2{r.sprite()->size.x * scale.x, r.sprite()->size.y * scale.y},
                                 r.color(), r.sortingOrder(), r.flipX()});
  }
  // Stability keeps equal orders in registration order.
  std::stable_sort(drawList_.begin(), drawList_.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.order < b.order; });
}

}  // namespace bloomlet::engine
