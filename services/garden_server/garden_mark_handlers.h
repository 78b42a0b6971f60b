#pragma once

#include "services/garden_server/garden_request.h"

namespace bloomlet::services {

// The daily love check: ReceiveMarkInfo (73), MarkAddHeart (74, with
// MarkReward (75) pushed at a milestone) and EditDailyMarkMessage (76).
void HandleReceiveMarkInfo(GardenRequest& request);
void HandleMarkAddHeart(GardenRequest& request);
void HandleEditDailyMarkMessage(GardenRequest& request);

}  // namespace bloomlet::services
