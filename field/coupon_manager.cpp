/*
 * Turns coupon records into scene nodes for the page on screen and keeps the live ones in
 * couponList. LoadGardenCoupon clears the field and feeds the matching garden server records
 * through AddCoupon, which can also be called directly through ICouponManager. AddCoupon filters,
 * instantiates the template, fills in the component and appends it to the list that lookup,
 * stacking, removal and hit switching walk. The item collection is updated by LoadGardenCoupon and
 * RemoveCoupon, not by AddCoupon.
 */
#include "field/coupon_manager.h"

#include <algorithm>

#include "base/log.h"
#include "engine/animator.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "field/coupon_world_coords.h"
#include "field/field_context.h"
#include "field/item_collect_manager.h"
#include "garden_protocol/garden_server_manager.h"

namespace bloomlet::field {

namespace {

constexpr const char* kNoTemplate = "[Coupon Manager] Coupon Prefab is not setup!";

// Seed is the upper bound, so a kind numbered after it is refused until this test is changed.
bool IsKnownKind(std::uint8_t type) {
  return type <= static_cast<std::uint8_t>(CouponType::Seed);
}

}  // namespace

// Both interfaces lead to this one object. OnDestroyed must withdraw the same pair, or the scene
// would keep pointers to a destroyed manager.
void CouponManager::OnAwake() {
  scene().Provide<garden::ICouponManager>(this);
  scene().Provide<ICouponCollection>(this);
}

void CouponManager::OnDestroyed() {
  scene().Withdraw<garden::ICouponManager>(this);
  scene().Withdraw<ICouponCollection>(this);
}

void CouponManager::Start() {
  if (!couponTemplate) {
    Log::Warning(kNoTemplate);
  }
  if (!heartsAnimation || !densAnimation || !itemAnimation) {
    Log::Warning("[Coupon Manager] Please check Coupon Animator Override!");
  }
  if (!heartsSprite || !densSprite || !itemSprite) {
    Log::Warning("[Coupon Manager] Please check Coupon Sprite!");
  }
  // Coupons added before Start are removed here, so loading a page belongs after it.
  ResetCoupon();
}

std::uint32_t CouponManager::ScreenXToCouponX(float screenX) {
  // The field:: prefix selects the free function; without it the name would find this static
  // member and recurse.
  return field::ScreenXToCouponX(screenX);
}

Coupon* CouponManager::FindCoupon(std::uint8_t byCouponID) const {
  for (const auto& coupon : couponList) {
    if (coupon && coupon->CouponId == byCouponID) {
      return coupon.get();
    }
  }
  return nullptr;
}

void CouponManager::ResetCoupon() {
  for (const auto& coupon : couponList) {
    if (coupon) {
      scene().Destroy(coupon->node());
    }
  }
  couponList.clear();
}

void CouponManager::LoadGardenCoupon(int page) {
  // Clearing comes before the server check, so without a garden server the field ends up empty
  // instead of keeping the previous page.
  ResetCoupon();
  ItemCollectManager* items = ItemCollectManager::Instance(scene());
  if (items != nullptr) {
    items->ResetItemCollect();
  }
  const auto* garden = garden::GardenServerManager::Instance(scene());
  if (garden == nullptr) {
    return;
  }
  // A copy, so the loop stays valid even if myCouponData changes while coupons are being added.
  const std::vector<garden::GardenCouponInfo> records = garden->myCouponData;
  for (const auto& c : records) {
    if (c.dwGardenPage != static_cast<std::uint32_t>(page)) {
      continue;
    }
    AddCoupon(c.byCouponIdx, c.byCouponType, c.dwXPos, c.dwYPos, c.dwGardenPage, false);
    if (items != nullptr) {
      // Listed whether or not AddCoupon made a node, for example when it refused the kind.
      items->AddItemCollect(c.byCouponIdx, c.byCouponType, c.dwDen, c.dwGardenPage);
    }
  }
}

// Gives one more than the highest order at exactly this spot: with 3 and 4 there, the next coupon
// gets 5. Removing the 3 changes nothing, as gaps are not refilled.
std::int32_t CouponManager::SortOrderAt(std::uint32_t x, std::uint32_t y) const {
  std::int32_t order = kFirstSortOrder;
  for (const auto& coupon : couponList) {
    if (coupon && coupon->CouponXCoords == x && coupon->CouponYCoords == y) {
      order = std::max(order, coupon->sortOrder + 1);
    }
  }
  return order;
}

void CouponManager::AddCoupon(std::uint8_t byCouponIdx, std::uint8_t byCouponType,
                              std::uint32_t dwXPos, std::uint32_t dwYPos, std::uint32_t dwPage,
                              bool isNew) {
  if (!IsPageOnScreen(scene(), static_cast<std::int32_t>(dwPage))) {
    return;
  }
  if (!couponTemplate) {
    Log::Warning(kNoTemplate);
    return;
  }
  if (!IsKnownKind(byCouponType)) {
    Log::Warning("[Coupon Manager] Unknown coupon kind " + std::to_string(byCouponType));
    return;
  }
  const auto type = static_cast<CouponType>(byCouponType);
  engine::Node& couponNode = couponTemplate.Instantiate(node());
  couponNode.SetName(Coupon::NodeName(type, byCouponIdx, dwXPos, dwYPos));
  Coupon* coupon = couponNode.GetComponent<Coupon>();
  if (coupon == nullptr) {
    Log::Warning("[Coupon] Coupon Component is not setup in Coupon Prefab!");
    // A node without the component could not be tracked in couponList, so ResetCoupon would never
    // reach it.
    scene().Destroy(couponNode);
    return;
  }
  coupon->CouponId = byCouponIdx;
  coupon->CouponXCoords = dwXPos;
  coupon->CouponYCoords = dwYPos;
  coupon->CouponPage = dwPage;
  coupon->couponType = type;
  const bool item = type == CouponType::GiftBox || type == CouponType::Seed;
  const bool hearts = type == CouponType::Hearts;
  // Gift boxes and seeds share the item look; a known kind that is neither of these nor hearts
  // takes the dens look.
  coupon->spriteEnable = item ? itemSprite : hearts ? heartsSprite : densSprite;
  const auto& animation = item ? itemAnimation : hearts ? heartsAnimation : densAnimation;
  if (coupon->animator && animation) {
    coupon->animator->SetController(animation);
  }
  // Computed before the coupon joins couponList; its coordinates are already set, so it would
  // otherwise count itself.
  coupon->sortOrder = SortOrderAt(dwXPos, dwYPos);
  if (coupon->picture) {
    coupon->picture->SetSprite(coupon->spriteEnable);
    coupon->picture->SetSortingOrder(coupon->sortOrder);
  }
  // A coupon that arrives during an action starts with hits off, until EnableCouponCollection
  // turns them on.
  coupon->EnableHit(CurrentAction(scene()) == ActionState::Null);
  // Coupon y grows downwards: (350, 100) lands at world (-1.3, 2.53).
  couponNode.SetPosition(CouponToWorld(dwXPos, dwYPos));
  if (coupon->animator) {
    coupon->animator->SetTrigger(isNew ? "New" : "Ready");
  }
  couponList.emplace_back(coupon);
}

void CouponManager::RemoveCoupon(std::uint8_t byCouponID) {
  const auto it = std::ranges::find_if(couponList, [byCouponID](const engine::Ref<Coupon>& c) {
    return c && c->CouponId == byCouponID;
  });
  if (it != couponList.end()) {
    scene().Destroy((*it)->node());
    couponList.erase(it);
  }
  // Runs even when no coupon matched, because the collection can hold an entry that has no node.
  if (ItemCollectManager* items = ItemCollectManager::Instance(scene())) {
    items->RemoveItemCollect(byCouponID);
  }
}

void CouponManager::EnableCouponCollection(bool enable) {
  for (const auto& coupon : couponList) {
    if (coupon) {
      coupon->EnableHit(enable);
    }
  }
}

}  // namespace bloomlet::field
