#pragma once

#include <cstdint>

#include "engine/component.h"

namespace bloomlet::secret_garden {

// On the mix screen's animator: the end of the mix animation sends the mix.
class SecretMixAnimEvent : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;
  // The mix animation reached its end.
  void FinishAnimation();

 private:
  std::uint64_t token_ = 0;
};

}  // namespace bloomlet::secret_garden
