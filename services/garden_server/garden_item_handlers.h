#pragma once

#include "services/garden_server/garden_request.h"

namespace bloomlet::services {

// The couple's timed special items put to use. Committed, then answered to
// both partners in the garden; refusals change nothing.

// BackgroundChange (100): the background's item SN, or 0 to put it away. Only
// a background the couple holds, still running.
void HandleChangeGardenBackground(GardenRequest& request);
// UpgradeCollector (94): the item collector's SN (70 or 119), held and still
// running, becomes the next level (119, 288) with the same time left.
void HandleUpgradeCollector(GardenRequest& request);

}  // namespace bloomlet::services
