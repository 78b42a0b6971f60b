/*
 * Keeps one herb node per coupon in couponList and builds, finds and removes them.
 * LoadGardenCoupon rebuilds the set from the garden's records, AddCoupon appends a single herb,
 * and RemoveCoupon and ResetCoupon destroy nodes and drop their entries. The rows of
 * SecretItemCollectManager are kept in step on load and on removal, but AddCoupon adds no row
 * itself, so that part is left to its caller, as LoadGardenCoupon shows.
 */
#include "secret_garden/secret_coupon_manager.h"

#include <algorithm>

#include "base/log.h"
#include "engine/animator.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/i_transplant_action.h"
#include "secret_garden/secret_item_collect_manager.h"

namespace bloomlet::secret_garden {

namespace {

constexpr const char* kNoTemplate = "[Secret Coupon Manager] Herbs Prefab is not setup!";
constexpr float kFieldLeft = 4.8F;
constexpr float kSecretOffset = 10.3F;
constexpr float kFieldTop = 3.53F;
constexpr float kDepth = -0.1F;

// Herbs take the pointer only while no care action is chosen.
bool NoActionChosen(engine::Scene& scene) {
  // With no action provider in the scene, herbs count as free to take the pointer.
  const garden::ITransplantAction* actions = scene.Find<garden::ITransplantAction>();
  return actions == nullptr || actions->GetActionState() == 0;
}

}  // namespace

void SecretCouponManager::OnAwake() {
  scene().Provide<garden::ISecretCouponManager>(this);
  scene().Provide<ui::ISecretCouponCollection>(this);
}

void SecretCouponManager::OnDestroyed() {
  scene().Withdraw<garden::ISecretCouponManager>(this);
  scene().Withdraw<ui::ISecretCouponCollection>(this);
}

void SecretCouponManager::Start() {
  if (!herb) {
    Log::Warning(kNoTemplate);
  }
  if (!animHerb) {
    Log::Warning("[Secret Coupon Manager] Herbs Animator is not setup!");
  }
  if (!spriteHerb) {
    Log::Warning("[Secret Coupon Manager] Herbs Sprite is not setup!");
  }
  // Herbs added before Start runs are destroyed here, so a load has to come after it to last.
  ResetCoupon();
}

float SecretCouponManager::CouponXToScreenX(std::uint32_t x) {
  // Coupon units are hundredths of a world unit: x = 480 gives 4.8 - 4.8 + 10.3 = 10.3.
  return static_cast<float>(x) / 100.0F - kFieldLeft + kSecretOffset;
}

float SecretCouponManager::CouponYToScreenY(std::uint32_t y) {
  // Coupon y grows downwards while world y grows upwards: y = 0 gives 3.53 and y = 353 gives 0.
  return kFieldTop - static_cast<float>(y) / 100.0F;
}

engine::Vec3 SecretCouponManager::CouponToScreen(std::uint32_t x, std::uint32_t y) {
  return {CouponXToScreenX(x), CouponYToScreenY(y), kDepth};
}

std::uint32_t SecretCouponManager::ScreenXToCouponX(float screenX) {
  const float x = (screenX + kFieldLeft) * 100.0F;
  // Casting a negative float to an unsigned type is undefined, so results at or below zero become
  // 0.
  return x <= 0 ? 0 : static_cast<std::uint32_t>(x);
}

SecretCoupon* SecretCouponManager::FindCoupon(std::uint8_t byCouponID) const {
  for (const auto& coupon : couponList) {
    if (coupon && coupon->CouponId == byCouponID) {
      return coupon.get();
    }
  }
  return nullptr;
}

void SecretCouponManager::ResetCoupon() {
  for (const auto& coupon : couponList) {
    if (coupon) {
      scene().Destroy(coupon->node());
    }
  }
  couponList.clear();
}

void SecretCouponManager::LoadGardenCoupon() {
  // Both lists are emptied first, so a reload makes no duplicates, and without a garden manager
  // both simply stay empty.
  ResetCoupon();
  SecretItemCollectManager* items = SecretItemCollectManager::Instance(scene());
  if (items != nullptr) {
    items->ResetItemCollect();
  }
  const auto* garden = garden::GardenServerManager::Instance(scene());
  if (garden == nullptr) {
    return;
  }
  // The loop runs over a copy, so it stays valid even if the garden's own vector changes while
  // herbs are added.
  const std::vector<garden::SecretGardenCouponInfo> records = garden->mySecretCouponData;
  for (const auto& c : records) {
    AddCoupon(c.byCouponID, c.dwXPos, c.dwYPos, false);
    if (items != nullptr) {
      items->AddItemCollect(c.byCouponID, c.dwXPos, c.dwYPos);
    }
  }
}

std::int32_t SecretCouponManager::GetCouponSortOrder(std::uint32_t x, std::uint32_t y) const {
  std::int32_t order = kFirstSortOrder;
  for (const auto& coupon : couponList) {
    if (coupon && coupon->CouponXCoords == x && coupon->CouponYCoords == y) {
      // Gaps are not reused: herbs with orders 3 and 5 at one point give the next herb 6.
      order = std::max(order, coupon->sortOrder + 1);
    }
  }
  return order;
}

void SecretCouponManager::AddCoupon(std::uint8_t byCouponIdx, std::uint32_t dwXPos,
                                    std::uint32_t dwYPos, bool isNew) {
  if (!herb) {
    Log::Warning(kNoTemplate);
    return;
  }
  engine::Node& couponNode = herb.Instantiate(node());
  couponNode.SetName(SecretCoupon::NodeName(byCouponIdx, dwXPos, dwYPos));
  SecretCoupon* coupon = couponNode.GetComponent<SecretCoupon>();
  if (coupon == nullptr) {
    Log::Warning("[Secret Coupon] Secret Coupon Component is not setup in Herbs Prefab!");
    // A node without the component could not be tracked in couponList and would stay on the field,
    // so it goes at once.
    scene().Destroy(couponNode);
    return;
  }
  coupon->Initialize();
  coupon->CouponId = byCouponIdx;
  coupon->CouponXCoords = dwXPos;
  coupon->CouponYCoords = dwYPos;
  if (coupon->animator && animHerb) {
    coupon->animator->SetController(animHerb);
  }
  // Worked out before the herb joins couponList, so that it is compared only with the herbs
  // already there and not with itself.
  coupon->sortOrder = GetCouponSortOrder(dwXPos, dwYPos);
  if (coupon->picture) {
    coupon->picture->SetSprite(spriteHerb);
    coupon->picture->SetSortingOrder(coupon->sortOrder);
  }
  // EnableCouponCollection reaches only herbs already in the list, so a newcomer has to pick up
  // the current state here.
  coupon->EnableHit(NoActionChosen(scene()));
  couponNode.SetPosition(CouponToScreen(dwXPos, dwYPos));
  if (coupon->animator) {
    // Triggered after the controller is assigned, so that the trigger goes to the controller this
    // herb will use.
    coupon->animator->SetTrigger(isNew ? "New" : "Ready");
  }
  couponList.emplace_back(coupon);
}

void SecretCouponManager::RemoveCoupon(std::uint8_t byCouponID) {
  const auto it = std::ranges::find_if(
      couponList,
      [byCouponID](const engine::Ref<SecretCoupon>& c) { return c && c->CouponId == byCouponID; });
  if (it != couponList.end()) {
    scene().Destroy((*it)->node());
    couponList.erase(it);
  }
  // The row is removed even when no herb node was found, so the collection list cannot keep a row
  // for a missing herb.
  if (SecretItemCollectManager* items = SecretItemCollectManager::Instance(scene())) {
    items->RemoveItemCollect(byCouponID);
  }
}

void SecretCouponManager::EnableCouponCollection(bool enable) {
  for (const auto& coupon : couponList) {
    if (coupon) {
      coupon->EnableHit(enable);
    }
  }
}

}  // namespace bloomlet::secret_garden
