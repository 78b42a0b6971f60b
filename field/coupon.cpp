/*
 * Names coupons and turns a pointer release on one into an open request. OnPointerUp checks the
 * care action, the collecting flag and open garden windows, then hands over to OpenCouponRequest,
 * which asks the throttle before sending.
 */
#include "field/coupon.h"

#include "engine/box_hit_area.h"
#include "engine/scene.h"
#include "field/action_manager.h"
#include "field/field_context.h"
#include "field/request_throttle.h"
#include "garden_protocol/i_garden_requests.h"

namespace bloomlet::field {

const char* Coupon::KindName(CouponType type) {
  switch (type) {
    case CouponType::Dens:
      return "Dens";
    case CouponType::Hearts:
      return "Hearts";
    case CouponType::GiftBox:
      return "Gift Box";
    case CouponType::Seed:
      return "Seed";
  }
  return "Coupon";
}

std::string Coupon::NodeName(CouponType type, std::uint8_t index, std::uint32_t x,
                             std::uint32_t y) {
  return std::string(KindName(type)) + " [ID: " + std::to_string(index) +
         ", X: " + std::to_string(x) + ", Y: " + std::to_string(y) + "]";
}

void Coupon::EnableHit(bool enable) {
  if (hitArea) {
    hitArea->SetEnabled(enable);
  }
}

void Coupon::OnPointerUp() {
  engine::Scene& s = scene();
  if (ActionManager* actions = ActionManager::Instance(s); actions && !actions->CanAction()) {
    return;
  }
  // Leaving the coupon clears isCollecting, so a press that is dragged off before release opens
  // nothing.
  if (!isCollecting || IsGardenUIOpen(s)) {
    return;
  }
  OpenCouponRequest(s, CouponId, CouponPage);
}

bool OpenCouponRequest(engine::Scene& scene, std::uint8_t couponId, std::uint32_t page) {
  // Stays true unless the throttle callback runs and refuses; a refusal sends nothing and is
  // returned to the caller as false.
  bool allowed = true;
  scene.Use<IRequestThrottle>(
      [&allowed](IRequestThrottle& throttle) { allowed = throttle.TryStampRequest(); });
  if (allowed) {
    scene.Use<garden::IGardenRequests>([couponId, page](garden::IGardenRequests& r) {
      r.SendOpenCoupon(couponId, static_cast<std::uint8_t>(page));
    });
  }
  return allowed;
}

}  // namespace bloomlet::field
