/*
 * Draws prizes by weight, drops them on the field as coupons and pays out a coupon when it is
 * opened. Drops and payouts go into the GardenChange handed in; committing it is left to the
 * caller. The coupon's type decides which fields count: dwDen holds the amount for Dens and
 * Hearts, the item fields serve the other kinds, and dropping and opening must agree on this.
 */
#include "services/garden_server/garden_coupons.h"

#include <algorithm>
#include <vector>

#include "services/garden_server/garden_field.h"

namespace bloomlet::services {

const CouponPrize* DrawPrize(std::span<const CouponPrize> table, std::mt19937& random) {
  std::uint64_t total = 0;
  for (const CouponPrize& prize : table) {
    total += prize.weight;
  }
  // Also covers a table whose weights are all zero. Without this, total - 1 would wrap round to
  // the largest 64-bit value.
  if (total == 0) {
    return nullptr;
  }
  std::uint64_t roll = std::uniform_int_distribution<std::uint64_t>(0, total - 1)(random);
  // Takes each weight off the roll until the rest falls inside one. With weights 3, 0 and 5, a
  // roll of 4 passes the first (1 is left), passes the second and lands on the third; a weight of
  // 0 is never drawn.
  for (const CouponPrize& prize : table) {
    if (roll < prize.weight) {
      return &prize;
    }
    roll -= prize.weight;
  }
  return nullptr;
}

void DropCoupon(GardenChange& change, const GardenRules& rules, const CouponPrize& prize,
                std::uint32_t page, std::uint32_t x, std::uint32_t y) {
  std::vector<GardenCoupon>& coupons = change.next.myCouponData;
  const std::uint8_t id =
      coupons.size() < rules.couponLimit ? FreeObjectId(coupons, &GardenCoupon::byCouponIdx) : 0;
  if (id == 0) {
    change.DropRefused();
    return;
  }
  GardenCoupon coupon;
  coupon.byCouponIdx = id;
  coupon.dwGardenPage = page;
  coupon.dwXPos = x;
  coupon.dwYPos = y;
  coupon.byCouponType = prize.type;
  if (prize.type == CouponType::Dens || prize.type == CouponType::Hearts) {
    // Hearts are capped at the most CouponHearts can return: a prize of 70000 is stored as 65535.
    // Dens keep their full value.
    coupon.dwDen = prize.type == CouponType::Hearts ? std::min<std::uint32_t>(prize.value, 0xFFFF)
                                                    : prize.value;
  } else {
    coupon.dwItemSN = prize.value;
    coupon.dwItemCount = 1;
    coupon.wItemPeriod = prize.period;
  }
  coupons.push_back(coupon);
  change.Dropped(coupon);
}

void DropPrizes(GardenChange& change, const GardenRules& rules, std::span<const CouponPrize> table,
                std::uint32_t count, std::uint32_t page, std::uint32_t x, std::uint32_t y,
                std::mt19937& random) {
  // Each round draws from the whole table, so one prize can drop several times. Reaching the
  // coupon limit does not end the loop; every further prize drawn records its own refusal.
  for (std::uint32_t i = 0; i < count; ++i) {
    if (const CouponPrize* prize = DrawPrize(table, random)) {
      DropCoupon(change, rules, *prize, page, x, y);
    }
  }
}

std::optional<GardenCoupon> OpenCoupon(GardenChange& change, std::uint8_t page, std::uint8_t id,
                                       std::uint32_t openerSN, std::uint8_t openerGender) {
  const GardenCoupon* found = FindCoupon(change.next, id, page);
  if (found == nullptr) {
    return std::nullopt;
  }
  // Copied before RemoveCoupon, since the payout and the caller still need the contents once the
  // entry is gone.
  const GardenCoupon coupon = *found;
  change.RemoveCoupon(id);
  switch (coupon.byCouponType) {
    case CouponType::Dens:
      change.AddCoupleDens(coupon.dwDen);
      break;
    case CouponType::Hearts:
      change.AddCouplePoints(CouponHearts(coupon));
      break;
    case CouponType::GiftBox:
      change.AddGift({openerSN, coupon.dwItemSN, coupon.wItemPeriod, openerGender});
      break;
    case CouponType::Seed:
      // A stored count of 0 still gives one seed.
      AddToBag(change.next.mySeed, coupon.dwItemSN, std::max<std::uint32_t>(coupon.dwItemCount, 1));
      change.TouchDocument();
      break;
    default:
      break;  // no such kind is dropped; one in an old file is cleared for nothing
  }
  return coupon;
}

std::uint16_t CouponHearts(const GardenCoupon& coupon) {
  return static_cast<std::uint16_t>(std::min<std::uint32_t>(coupon.dwDen, 0xFFFF));
}

bool Chance(std::uint32_t percent, std::mt19937& random) {
  // The roll is 0 to 99, so 0 percent never succeeds and 100 or more always does.
  return std::uniform_int_distribution<std::uint32_t>(0, 99)(random) < percent;
}

}  // namespace bloomlet::services
