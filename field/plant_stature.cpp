#include "field/plant_stature.h"

#include "engine/node.h"
#include "engine/sprite_renderer.h"

namespace bloomlet::field {

namespace {

// Between the bloom's edge and the bubble's.
constexpr float kGap = 0.04F;
// The need bubble's radius in field units.
constexpr float kBubbleRadius = 0.28F;

}  // namespace

engine::Vec2 PlantStature::BloomOffset(engine::Vec2 pictureSize) const {
  const float lift = -kFoot * pictureSize.y * (scale - 1);
  return {0, lift + kBloomTop * pictureSize.y * scale};
}

void PlantStature::Update() {
  if (!picture || !picture->sprite() || scale <= 0) {
    return;
  }
  const engine::Vec2 size = picture->sprite()->size;
  if (size.x == placedFor_.x && size.y == placedFor_.y) {
    return;
  }
  placedFor_ = size;
  const float lift = -kFoot * size.y * (scale - 1);
  node().SetLocalScale({scale, scale, 1});
  node().SetLocalPosition({0, lift, node().localPosition().z});
  if (beside) {
    // To the bloom's right, its middle a little under the bloom's top.
    const engine::Vec2 bloom = BloomOffset(size);
    const float x = kBloomHalfWidth * size.x * scale + kGap + kBubbleRadius;
    const float y = bloom.y - kBubbleRadius * 0.6F;
    beside->SetLocalScale({1 / scale, 1 / scale, 1});
    beside->SetLocalPosition({x / scale, (y - lift) / scale, beside->localPosition().z});
  }
}

}  // namespace bloomlet::field
