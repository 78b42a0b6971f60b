#include "field/coupon_world_coords.h"

namespace bloomlet::field {

namespace {
constexpr double kOriginX = 4.8;
constexpr double kOriginY = 3.53;
constexpr double kUnits = 100.0;
}  // namespace

std::uint32_t ScreenXToCouponX(float screenX) {
  const double x = (static_cast<double>(screenX) + kOriginX) * kUnits;
  // The float world x carries a little noise; a hair above keeps 350 at 350.
  return x <= 0 ? 0 : static_cast<std::uint32_t>(x + 1e-4);
}

engine::Vec3 CouponToWorld(std::uint32_t x, std::uint32_t y) {
  return {static_cast<float>(x / kUnits - kOriginX), static_cast<float>(kOriginY - y / kUnits),
          kCouponDepth};
}

}  // namespace bloomlet::field
