#pragma once

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/vec.h"

namespace bloomlet::engine {
class Node;
class SpriteRenderer;
}  // namespace bloomlet::engine

namespace bloomlet::field {

// Draws a plant's picture `scale` times its size with its foot where the
// unscaled picture's foot is, so that the plant stands taller than its
// tiles on the same anchor, and keeps the need bubble beside the bloom at
// its own size. The picture's foot and bloom top are fixed fractions of its
// height (the art's layout).
class PlantStature : public engine::Component {
 public:
  // Where the art puts the foot and the bloom, from the picture's centre,
  // as fractions of its height; the bloom's half width as a fraction of
  // its width.
  static constexpr float kFoot = -0.34F;
  static constexpr float kBloomTop = 0.36F;
  static constexpr float kBloomHalfWidth = 0.24F;

  float scale = 1.8F;
  engine::Ref<engine::SpriteRenderer> picture;
  // Children of this node kept at their own size.
  engine::Ref<engine::Node> beside;

  // Where the bloom stands in the plant node, for the picture's size.
  engine::Vec2 BloomOffset(engine::Vec2 pictureSize) const;

  void Update() override;

 private:
  engine::Vec2 placedFor_{};
};

}  // namespace bloomlet::field
