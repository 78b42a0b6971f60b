/*
 * Asks the server to open the herb whose ID and position this row holds, leaving the row itself
 * unchanged.
 */
#include "secret_garden/secret_item_collect.h"

#include "engine/scene.h"
#include "garden_protocol/i_garden_requests.h"

namespace bloomlet::secret_garden {

void SecretItemCollect::CollectItem() {
  scene().Use<garden::IGardenRequests>(
      [this](garden::IGardenRequests& r) { r.SendSecretOpenCoupon(CouponId, XPos, YPos); });
}

}  // namespace bloomlet::secret_garden
