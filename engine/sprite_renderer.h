#pragma once

#include <memory>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/sprite.h"

namespace bloomlet::engine {

// Draws a sprite at its node's world position, scaled by the node's world
// scale, tinted, in drawing order (higher in front). Drawn while enabled,
// active in the hierarchy and holding a sprite.
class SpriteRenderer : public Component {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::shared_ptr<const Sprite> sprite, int sortingOrder = 0)
      : sprite_(std::move(sprite)), sortingOrder_(sortingOrder) {}

  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }

  void OnEnable() final;
  void OnDisable() final;

 private:
  std::shared_ptr<const Sprite> sprite_;
  Color color_;
  int sortingOrder_ = 0;
  bool flipX_ = false;
};

}  // namespace bloomlet::engine
