/*
 * Shows one coupon as a picture and text in the collection list and passes a press on to the
 * coupon request. Show reads the public fields, so the manager fills these in before calling it,
 * also when it reuses a pooled entry.
 */
#include "field/item_collect.h"

#include "engine/format.h"
#include "engine/image.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "field/action_manager.h"
#include "field/coupon.h"
#include "field/item_collect_manager.h"

namespace bloomlet::field {

std::string ItemCollect::EntryText(CouponType type, std::uint32_t value) {
  switch (type) {
    case CouponType::Dens:
      return engine::FormatGrouped(static_cast<std::int64_t>(value)) + " Dens";
    case CouponType::Hearts:
      return engine::FormatGrouped(static_cast<std::int64_t>(value)) + " Hearts";
    case CouponType::GiftBox:
    case CouponType::Seed:
      break;
  }
  // Gift boxes and seeds share this text and leave the value unused, so a Seed with value 5 still
  // reads Giftbox.
  return "Giftbox";
}

void ItemCollect::Show() {
  if (image) {
    const bool item = couponType == CouponType::GiftBox || couponType == CouponType::Seed;
    image->SetSprite(item                               ? itemSprite
                     : couponType == CouponType::Hearts ? heartsSprite
                                                        : densSprite);
  }
  if (text) {
    text->SetText(EntryText(couponType, CouponValue));
  }
}

void ItemCollect::CollectItem() {
  engine::Scene& s = scene();
  // Without an action manager the request goes ahead; only a manager that refuses blocks it.
  if (ActionManager* actions = ActionManager::Instance(s); actions && !actions->CanAction()) {
    ItemCollectManager::ShowText(s, ItemCollectManager::kPage2Locked, true);
    return;
  }
  OpenCouponRequest(s, CouponId, CouponPage);
}

}  // namespace bloomlet::field
