#pragma once

#include "services/garden_server/garden_request.h"

namespace bloomlet::services {

// The plant care messages. Each is refused with a result code and changes
// nothing, or is committed and then answered to both partners in the garden
// (services/servers.md, "Garden rules", has the codes).

// PlantSeed (8): seed SN, page, x, y.
void HandlePlantSeed(GardenRequest& request);
// MovePlant (9): plant id, page, x, y.
void HandleMovePlant(GardenRequest& request);
// HarvestPlant (10): plant id, page, coupon x and y, premium flag.
void HandleHarvestPlant(GardenRequest& request);
// Water (11), Fertilize (13), Dust (15): plant id, page, coupon x and y.
void HandleWater(GardenRequest& request);
void HandleFertilize(GardenRequest& request);
void HandleDust(GardenRequest& request);
// Revival (16): plant id.
void HandleRevival(GardenRequest& request);
// Nutrients (30): plant id.
void HandleNutrients(GardenRequest& request);
// UseBoosterGrowth (61): plant id, booster SN (92 to 95).
void HandleUseBoosterGrowth(GardenRequest& request);
// UseSpecialBooster (111): good SN (371 to 374) as a word, page.
void HandleUseSpecialBooster(GardenRequest& request);

}  // namespace bloomlet::services
