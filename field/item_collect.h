#pragma once

#include <cstdint>
#include <memory>

#include "engine/component.h"
#include "engine/ref.h"
#include "garden_protocol/garden_records.h"

namespace bloomlet::engine {
class Image;
class Text;
struct Sprite;
}  // namespace bloomlet::engine

namespace bloomlet::field {

using garden::CouponType;

// One coupon in the item collection list; its button opens it.
class ItemCollect : public engine::Component {
 public:
  std::uint8_t CouponId = 0;
  // Dens or hearts in the coupon.
  std::uint32_t CouponValue = 0;
  std::uint32_t CouponPage = 0;
  CouponType couponType = CouponType::Dens;

  // Parts (authoring data).
  std::shared_ptr<const engine::Sprite> densSprite;
  std::shared_ptr<const engine::Sprite> heartsSprite;
  std::shared_ptr<const engine::Sprite> itemSprite;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Text> text;

  // "1,200 Dens", "7 Hearts" or "Giftbox".
  static std::string EntryText(CouponType type, std::uint32_t value);

  // Shows the kind's picture and text.
  void Show();
  void CollectItem();
};

}  // namespace bloomlet::field
