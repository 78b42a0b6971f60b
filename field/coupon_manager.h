/*
 * Declares the owner of the coupons on the field, reached as a scene singleton or through its two
 * interfaces. The template, animations and sprites have to be filled in from outside before
 * coupons are added; without a template AddCoupon makes nothing.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/prefab.h"
#include "engine/ref.h"
#include "engine/singleton.h"
#include "field/coupon.h"
#include "field/field_switches.h"
#include "garden_protocol/i_coupon_manager.h"

namespace bloomlet::engine {
struct AnimationSet;
struct Sprite;
}  // namespace bloomlet::engine

namespace bloomlet::field {

// The coupons of the page on screen, made from the coupon records and the
// server's drops; each one is also listed in the item collection.
class CouponManager : public engine::Singleton<CouponManager>,
                      public garden::ICouponManager,
                      public ICouponCollection {
 public:
  // Stacked coupons count up from here, so the sixth at one spot gets 8, the order BuildDrops
  // gives a bug's picture.
  static constexpr std::int32_t kFirstSortOrder = 3;

  // In order of arrival; lookup and removal by id act on the first match.
  std::vector<engine::Ref<Coupon>> couponList;
  engine::Prefab couponTemplate;
  std::shared_ptr<const engine::AnimationSet> heartsAnimation;
  std::shared_ptr<const engine::AnimationSet> densAnimation;
  std::shared_ptr<const engine::AnimationSet> itemAnimation;
  std::shared_ptr<const engine::Sprite> heartsSprite;
  std::shared_ptr<const engine::Sprite> densSprite;
  std::shared_ptr<const engine::Sprite> itemSprite;

  void ResetCoupon();
  void LoadGardenCoupon(int page);
  void AddCoupon(std::uint8_t byCouponIdx, std::uint8_t byCouponType, std::uint32_t dwXPos,
                 std::uint32_t dwYPos, std::uint32_t dwPage, bool isNew) override;
  void RemoveCoupon(std::uint8_t byCouponID) override;
  void EnableCouponCollection(bool enable);
  // ICouponCollection
  void SetCouponCollection(bool on) override { EnableCouponCollection(on); }
  static std::uint32_t ScreenXToCouponX(float screenX);

  // Null when no live coupon has the id. The scene owns the result, so it must not be deleted or
  // kept past removal.
  Coupon* FindCoupon(std::uint8_t byCouponID) const;

  void Start() override;

 protected:
  void OnAwake() override;
  void OnDestroyed() override;

 private:
  std::int32_t SortOrderAt(std::uint32_t x, std::uint32_t y) const;
};

}  // namespace bloomlet::field
