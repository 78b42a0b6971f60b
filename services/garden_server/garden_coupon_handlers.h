#pragma once

#include "services/garden_server/garden_request.h"

namespace bloomlet::services {

// OpenCoupon (21): page, coupon id. Removes the coupon and pays what it
// holds: a Den coupon's Dens to each partner's balance (every client adds
// them to its own), hearts to the couple points, a seed to the seed bag, an
// avatar item to the opener. Committed, then told to both partners with
// byMe 1 for the opener and 0 for the other; a coupon already opened is
// refused and pays nothing.
void HandleOpenCoupon(GardenRequest& request);

}  // namespace bloomlet::services
