#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/ref.h"

namespace bloomlet::engine {
class Image;
class Text;
}  // namespace bloomlet::engine

namespace bloomlet::secret_garden {

// One ingredient row of the auto-mix quantity page.
class SecretAutoMixRequirement : public engine::Component {
 public:
  std::uint32_t ItemSN = 0;
  // Needed per unit.
  std::int32_t ItemMixReq = 0;
  // Owned.
  std::uint32_t ItemCount = 0;

  engine::Ref<engine::Text> txtCount;
  engine::Ref<engine::Image> itemImage;

  // "{needed for `quantity`}/{owned}".
  void ShowCount(std::int32_t quantity);

  void Start() override;
};

}  // namespace bloomlet::secret_garden
