/*
 * Turns a harvested plant into coupon drops by handing the harvest table, the coupon number and
 * the plant's page and tile to DropPrizes.
 */
#include "services/garden_server/garden_harvest.h"

#include "services/garden_server/garden_coupons.h"

namespace bloomlet::services {

void AddHarvestDrops(const GardenFlower& harvested, const GardenRules& rules, std::mt19937& random,
                     GardenChange& change) {
  DropPrizes(change, rules, rules.harvestPrizes, rules.harvestCoupons, harvested.byGardenPage,
             CouponX(harvested.byXPos), CouponY(harvested.byYPos), random);
}

}  // namespace bloomlet::services
