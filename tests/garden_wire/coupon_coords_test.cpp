/*
 * Pins the conversions between flower tiles and coupon coordinates with fixed values and a round
 * trip.
 */
#include "garden_wire/coupon_coords.h"

#include <gtest/gtest.h>

namespace bloomlet::wire {
namespace {

TEST(CouponCoords, Formulas) {
  EXPECT_EQ(FlowerXToCouponX(0), 119u);
  EXPECT_EQ(FlowerYToCouponY(2), 98u);
  EXPECT_EQ(SecretFlowerXToCouponX(1), 371u);
  EXPECT_EQ(SecretFlowerYToCouponY(3), 240u);
  // Column 0 covers coupon x 119 to 150, which is 32 values, so 151 is already column 1.
  EXPECT_EQ(CouponXToFlowerX(150), 0u);
  EXPECT_EQ(CouponXToFlowerX(151), 1u);
}

TEST(CouponCoords, CouponXToFlowerXUndoesFlowerXToCouponX) {
  for (std::uint32_t x = 0; x < 256; ++x) {
    EXPECT_EQ(CouponXToFlowerX(FlowerXToCouponX(x)), x);
  }
}

TEST(CouponCoords, KingWormColumnsFollowTheWormsColumn) {
  // A worm at column 3, and one whose coupon x is off its column's start.
  EXPECT_EQ(KingWormColumnX(FlowerXToCouponX(3), 1), FlowerXToCouponX(4));
  EXPECT_EQ(KingWormColumnX(FlowerXToCouponX(3), 2), FlowerXToCouponX(5));
  // Offset 31 is the last one inside column 3.
  EXPECT_EQ(KingWormColumnX(FlowerXToCouponX(3) + 31, 1), FlowerXToCouponX(4));
}

}  // namespace
}  // namespace bloomlet::wire
