#pragma once

// Coupon coordinates from tile positions, in unsigned 32-bit arithmetic.

#include <cstdint>

namespace bloomlet::wire {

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
constexpr std::uint32_t CouponXToFlowerX(std::uint32_t byCouponX) {
  return (byCouponX - 119) / 32;
}

// The coupon x of the column `columns` to the right of the king worm's
// coupon x; the worm covers its own column and the next two.
constexpr std::uint32_t KingWormColumnX(std::uint32_t xPos, std::uint32_t columns) {
  return FlowerXToCouponX(CouponXToFlowerX(xPos) + columns);
}

}  // namespace bloomlet::wire
