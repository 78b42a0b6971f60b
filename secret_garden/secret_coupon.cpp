/*
 * Handles a herb on the field: it finds its parts on its own node and, when the pointer is
 * released on it, asks the garden server to open it. Initialize must run before EnableHit can have
 * an effect.
 */
#include "secret_garden/secret_coupon.h"

#include "base/log.h"
#include "engine/animator.h"
#include "engine/box_hit_area.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "garden_protocol/i_garden_requests.h"
#include "ui/i_secret_tiles.h"

namespace bloomlet::secret_garden {

std::string SecretCoupon::NodeName(std::uint8_t id, std::uint32_t x, std::uint32_t y) {
  return "Herbs [ID: " + std::to_string(id) + ", X: " + std::to_string(x) +
         ", Y: " + std::to_string(y) + "]";
}

// Looks the parts up again on each call, replacing earlier references; a missing one is only
// logged.
void SecretCoupon::Initialize() {
  animator = node().GetComponent<engine::Animator>();
  picture = node().GetComponent<engine::SpriteRenderer>();
  hitArea = node().GetComponent<engine::BoxHitArea>();
  if (!animator) {
    Log::Warning("[Secret Coupon] Animator is not setup!");
  }
  if (!picture) {
    Log::Warning("[Secret Coupon] Sprite Renderer is not setup!");
  }
  if (!hitArea) {
    Log::Warning("[Secret Coupon] Collider is not setup!");
  }
}

void SecretCoupon::EnableHit(bool enable) {
  if (hitArea) {
    hitArea->SetEnabled(enable);
  }
}

void SecretCoupon::OnPointerUp() {
  engine::Scene& s = scene();
  const ui::ISecretTiles* field = s.Find<ui::ISecretTiles>();
  // isCollecting is set by entering as well as pressing, so a pointer dragged onto the herb and
  // released there also collects it. Leaving clears it, and an open garden window blocks the
  // request.
  if (!isCollecting || (field != nullptr && field->IsGardenUIOpen())) {
    return;
  }
  s.Use<garden::IGardenRequests>([this](garden::IGardenRequests& r) {
    r.SendSecretOpenCoupon(CouponId, CouponXCoords, CouponYCoords);
  });
}

}  // namespace bloomlet::secret_garden
