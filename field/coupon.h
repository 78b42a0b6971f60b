#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "garden_protocol/garden_records.h"

namespace bloomlet::engine {
class Animator;
class BoxHitArea;
class SpriteRenderer;
struct Sprite;
}  // namespace bloomlet::engine

namespace bloomlet::field {

using garden::CouponType;

// One coupon lying on the field; releasing the pointer on it opens it.
class Coupon : public engine::Component {
 public:
  // "Dens [ID: 2, X: 480, Y: 353]"; gift boxes "Gift Box", seeds "Seed".
  static std::string NodeName(CouponType type, std::uint8_t index, std::uint32_t x,
                              std::uint32_t y);
  // "Dens", "Hearts", "Gift Box" or "Seed".
  static const char* KindName(CouponType type);

  std::uint8_t CouponId = 0;
  std::uint32_t CouponXCoords = 0;
  std::uint32_t CouponYCoords = 0;
  std::uint32_t CouponPage = 0;
  CouponType couponType = CouponType::Dens;
  std::int32_t sortOrder = 0;
  std::shared_ptr<const engine::Sprite> spriteEnable;
  bool isCollecting = false;

  // Parts (authoring data).
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::SpriteRenderer> picture;
  engine::Ref<engine::BoxHitArea> hitArea;

  void EnableHit(bool enable);

  void OnPointerDown() override { isCollecting = true; }
  void OnPointerEnter() override { isCollecting = true; }
  void OnPointerExit() override { isCollecting = false; }
  void OnPointerUp() override;
};

// Opens a coupon when the care action allows it, no garden window is open
// and the request throttle has run out. True when the request went out.
bool OpenCouponRequest(engine::Scene& scene, std::uint8_t couponId, std::uint32_t page);

}  // namespace bloomlet::field
