#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/ref.h"
#include "garden_protocol/garden_records.h"

namespace bloomlet::engine {
class Image;
struct Sprite;
}  // namespace bloomlet::engine

namespace bloomlet::field {

// The on/off switch of one kind in the item collection (seeds go with gift
// boxes).
class ItemCollectToggle : public engine::Component {
 public:
  garden::CouponType couponType = garden::CouponType::Dens;
  std::shared_ptr<const engine::Sprite> onSprite;
  std::shared_ptr<const engine::Sprite> offSprite;
  engine::Ref<engine::Image> image;

  void Click();
  // Shows the on picture when the kind is selected.
  void ShowState();

  void Start() override { ShowState(); }
  void OnPointerClick() override { Click(); }
};

}  // namespace bloomlet::field
