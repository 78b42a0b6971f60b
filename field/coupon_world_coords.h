#pragma once

// Coupon coordinates: hundredths of a world unit from their own origin.

#include <cstdint>

#include "engine/vec.h"

namespace bloomlet::field {

constexpr float kCouponDepth = -0.1F;

// The world x of a coupon x, truncated towards zero (0 left of the origin).
std::uint32_t ScreenXToCouponX(float screenX);
engine::Vec3 CouponToWorld(std::uint32_t x, std::uint32_t y);

}  // namespace bloomlet::field
