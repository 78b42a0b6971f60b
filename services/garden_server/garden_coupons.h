#pragma once

#include <cstdint>
#include <random>
#include <span>

#include "services/garden_server/couple_garden.h"
#include "services/garden_server/garden_rules.h"

namespace bloomlet::services {

// Coupon coordinates of a tile.
inline constexpr std::uint32_t CouponX(std::uint32_t tileX) {
  return tileX * 32 + 119;
}
inline constexpr std::uint32_t CouponY(std::uint32_t tileY) {
  return tileY * 32 + 34;
}

// One prize of `table`, drawn by its weights; none for an empty table.
const CouponPrize* DrawPrize(std::span<const CouponPrize> table, std::mt19937& random);

// Puts a coupon holding `prize` at (x, y) of `page` into the change, with the
// lowest free coupon id. At the rules' coupon limit (or with every id taken)
// nothing drops and the change records the refusal (ItemFull).
void DropCoupon(GardenChange& change, const GardenRules& rules, const CouponPrize& prize,
                std::uint32_t page, std::uint32_t x, std::uint32_t y);

// `count` coupons drawn from `table`, dropped at (x, y).
void DropPrizes(GardenChange& change, const GardenRules& rules, std::span<const CouponPrize> table,
                std::uint32_t count, std::uint32_t page, std::uint32_t x, std::uint32_t y,
                std::mt19937& random);

// True `percent` times in a hundred.
bool Chance(std::uint32_t percent, std::mt19937& random);

}  // namespace bloomlet::services
