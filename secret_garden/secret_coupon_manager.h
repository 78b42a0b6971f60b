#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/prefab.h"
#include "engine/ref.h"
#include "engine/singleton.h"
#include "engine/vec.h"
#include "garden_protocol/i_secret_coupon_manager.h"
#include "secret_garden/secret_coupon.h"
#include "ui/secret_field_switches.h"

namespace bloomlet::engine {
struct AnimationSet;
struct Sprite;
}  // namespace bloomlet::engine

namespace bloomlet::secret_garden {

// The herb pick-ups on the secret field, made from the secret coupon records
// and the server's drops; each one is also a row of the herb collection.
class SecretCouponManager : public engine::Singleton<SecretCouponManager>,
                            public garden::ISecretCouponManager,
                            public ui::ISecretCouponCollection {
 public:
  static constexpr std::int32_t kFirstSortOrder = 3;

  std::vector<engine::Ref<SecretCoupon>> couponList;
  engine::Prefab herb;
  std::shared_ptr<const engine::AnimationSet> animHerb;
  std::shared_ptr<const engine::Sprite> spriteHerb;

  void LoadGardenCoupon();
  void ResetCoupon();
  void AddCoupon(std::uint8_t byCouponIdx, std::uint32_t dwXPos, std::uint32_t dwYPos,
                 bool isNew) override;
  void RemoveCoupon(std::uint8_t byCouponID) override;
  void EnableCouponCollection(bool enable);
  void SetCouponCollection(bool on) override { EnableCouponCollection(on); }
  // kFirstSortOrder, or one more than the highest herb at exactly (x, y).
  std::int32_t GetCouponSortOrder(std::uint32_t x, std::uint32_t y) const;

  // The secret field lies 10.3 world units right of the couple field.
  static float CouponXToScreenX(std::uint32_t x);
  static float CouponYToScreenY(std::uint32_t y);
  static engine::Vec3 CouponToScreen(std::uint32_t x, std::uint32_t y);
  static std::uint32_t ScreenXToCouponX(float screenX);

  SecretCoupon* FindCoupon(std::uint8_t byCouponID) const;

  void Start() override;

 protected:
  void OnAwake() override;
  void OnDestroyed() override;
};

}  // namespace bloomlet::secret_garden
