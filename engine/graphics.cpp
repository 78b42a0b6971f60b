/*
 * Keeps the registered sprite renderers and cameras, and turns them into a sorted draw list.
 * Collect rebuilds that list from nothing on each call, picking a camera for every renderer that
 * has a sprite and leaving out what that camera hides.
 */
#include "engine/graphics.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/node.h"
#include "engine/sprite_renderer.h"

namespace bloomlet::engine {

void Graphics::Register(SpriteRenderer& renderer) {
  renderers_.push_back(Slot{&renderer, nextSequence_++});
}

void Graphics::Unregister(SpriteRenderer& renderer) {
  std::erase_if(renderers_, [&renderer](const Slot& s) { return s.renderer == &renderer; });
}

void Graphics::RegisterCamera(const Camera& camera) {
  cameras_.push_back(&camera);
}

void Graphics::UnregisterCamera(const Camera& camera) {
  std::erase(cameras_, &camera);
}

void Graphics::Collect() {
  drawList_.clear();
  const Camera* main = nullptr;
  if (!renderers_.empty()) {
    // The scene is reached through a renderer; with none registered, the list is empty and needs
    // no camera.
    main = Camera::main(renderers_.front().renderer->scene());
  }
  for (const Slot& slot : renderers_) {
    const SpriteRenderer& r = *slot.renderer;
    if (!r.sprite()) {
      continue;
    }
    const Node& node = r.node();
    // With at most one registered camera, the climb through each node's ancestors is skipped.
    const Camera* camera = cameras_.size() > 1 ? Camera::For(node) : main;
    if (camera != nullptr && camera->Hides(node)) {
      continue;
    }
    const Vec3 scale = node.lossyScale();
    // Items refer to the sprite and node by address, so the list must not be used after those are
    // gone.
    drawList_.push_back(DrawItem{r.sprite().get(), &node, node.position(),
                                 Vec2{r.sprite()->size.x * scale.x, r.sprite()->size.y * scale.y},
                                 r.color(), r.sortingOrder(), r.flipX(), camera});
  }
  // Other cameras' items come first and so lie beneath the main camera's, whatever their order:
  // main 0, other 5, main -1 becomes other 5, main -1, main 0. Stability keeps equal orders in
  // registration order.
  std::stable_sort(drawList_.begin(), drawList_.end(),
                   [main](const DrawItem& a, const DrawItem& b) {
                     const bool aMain = a.camera == main;
                     const bool bMain = b.camera == main;
                     return aMain != bMain ? bMain : a.order < b.order;
                   });
}

}  // namespace bloomlet::engine
