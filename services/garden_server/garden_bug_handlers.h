#pragma once

#include "services/garden_server/garden_request.h"

namespace bloomlet::services {

// The bugs of the couple field. A hit or kill is committed and then answered
// to both partners in the garden, followed by the coupons it dropped;
// refusals change nothing.

// HitBug (14): page, bug index. Takes one hit point; the last removes the bug
// and may drop a coupon.
void HandleHitBug(GardenRequest& request);
// KingWorm (109): page, then the three coupon positions (x, y) of the columns
// the king worm covers. Removes the page's king worm and drops one coupon on
// each position.
void HandleKillKingWorm(GardenRequest& request);

}  // namespace bloomlet::services
