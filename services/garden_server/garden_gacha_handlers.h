#pragma once

#include "services/garden_server/garden_request.h"

namespace bloomlet::services {

// The slot machine: GachaReward (107, a normal spin), GachaGoldenReward (116,
// a golden spin) and RefilGacha (117).
void HandleGachaReward(GardenRequest& request);
void HandleGachaGoldenReward(GardenRequest& request);
void HandleRefilGacha(GardenRequest& request);

}  // namespace bloomlet::services
