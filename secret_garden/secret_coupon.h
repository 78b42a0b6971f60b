#pragma once

#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace bloomlet::engine {
class Animator;
class BoxHitArea;
class SpriteRenderer;
}  // namespace bloomlet::engine

namespace bloomlet::secret_garden {

// A herb pick-up lying on the secret field; releasing the pointer on it
// opens it.
class SecretCoupon : public engine::Component {
 public:
  // "Herbs [ID: 2, X: 480, Y: 353]".
  static std::string NodeName(std::uint8_t id, std::uint32_t x, std::uint32_t y);

  std::uint8_t CouponId = 0;
  std::uint32_t CouponXCoords = 0;
  std::uint32_t CouponYCoords = 0;
  std::int32_t sortOrder = 0;
  bool isCollecting = false;

  // Parts (authoring data).
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::SpriteRenderer> picture;
  engine::Ref<engine::BoxHitArea> hitArea;

  void Initialize();
  void EnableHit(bool enable);

  void OnPointerDown() override { isCollecting = true; }
  void OnPointerEnter() override { isCollecting = true; }
  void OnPointerExit() override { isCollecting = false; }
  void OnPointerUp() override;
};

}  // namespace bloomlet::secret_garden
