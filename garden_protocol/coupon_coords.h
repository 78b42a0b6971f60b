/*
 * Each tile step adds 32 to a fixed offset, and the secret garden has its own offsets.
 */
#pragma once

// Coupon coordinates from tile positions, in unsigned 32-bit arithmetic.

#include <cstdint>

namespace bloomlet::garden {

constexpr std::uint32_t FlowerXToCouponX(std::uint32_t byFlowerX) {
  return byFlowerX * 32 + 119;
}
constexpr std::uint32_t FlowerYToCouponY(std::uint32_t byFlowerY) {
  return byFlowerY * 32 + 34;
}
constexpr std::uint32_t SecretFlowerXToCouponX(std::uint32_t byFlowerX) {
  return byFlowerX * 32 + 339;
}
constexpr std::uint32_t SecretFlowerYToCouponY(std::uint32_t byFlowerY) {
  return byFlowerY * 32 + 144;
}
// Division truncates, so 183 to 214 all give tile 2; an x below 119 wraps to a huge value.
constexpr std::uint32_t CouponXToFlowerX(std::uint32_t byCouponX) {
  return (byCouponX - 119) / 32;
}

}  // namespace bloomlet::garden
