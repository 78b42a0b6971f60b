#pragma once

#include <memory>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/sprite.h"
#include "engine/vec.h"

namespace bloomlet::engine {

// A UI picture. Shown while enabled and active in the hierarchy.
class Image : public Component {
 public:
  Image() = default;
  explicit Image(std::shared_ptr<const Sprite> sprite) : sprite_(std::move(sprite)) {}

  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // Size in local units; zero: the node's hit area, else the sprite's size.
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  // Turn about its centre in degrees, counter-clockwise.
  float rotation() const { return rotation_; }
  void SetRotation(float degrees) { rotation_ = degrees; }

 private:
  std::shared_ptr<const Sprite> sprite_;
  Color color_;
  Vec2 size_;
  float rotation_ = 0;
};

}  // namespace bloomlet::engine
