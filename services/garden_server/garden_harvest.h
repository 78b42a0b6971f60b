#pragma once

#include "services/garden_server/couple_garden.h"

namespace bloomlet::services {

// What a full-grown plant's harvest drops on the field, added to the
// harvest's change so that it is committed with it. Nothing drops yet: this
// is where coupons (ItemDrop, 20) will come from.
void AddHarvestDrops(const GardenFlower& harvested, GardenChange& change);

}  // namespace bloomlet::services
