#pragma once

#include <cstdint>

#include "engine/component.h"

namespace bloomlet::secret_garden {

// One herb in the herb collection list; its button opens that herb.
class SecretItemCollect : public engine::Component {
 public:
  std::uint8_t CouponId = 0;
  std::uint32_t XPos = 0;
  std::uint32_t YPos = 0;

  void CollectItem();
};

}  // namespace bloomlet::secret_garden
