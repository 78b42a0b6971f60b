#pragma once

#include <random>

#include "services/garden_server/couple_garden.h"
#include "services/garden_server/garden_rules.h"

namespace bloomlet::services {

// What a full-grown plant's harvest drops on the field: the rules' number of
// coupons from the harvest table, on the plant's tile, added to the
// harvest's change so that they are committed with it.
void AddHarvestDrops(const GardenFlower& harvested, const GardenRules& rules, std::mt19937& random,
                     GardenChange& change);

}  // namespace bloomlet::services
