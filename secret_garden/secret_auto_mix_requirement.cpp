/*
 * Shows in one ingredient row how much the chosen quantity needs against what is owned.
 */
#include "secret_garden/secret_auto_mix_requirement.h"

#include <string>

#include "base/log.h"
#include "engine/text.h"

namespace bloomlet::secret_garden {

void SecretAutoMixRequirement::Start() {
  if (!txtCount) {
    Log::Warning("[SecretAutoMixRequirement] Count Text is not setup!");
  }
  if (!itemImage) {
    Log::Warning("[SecretAutoMixRequirement] Item Image is not setup!");
  }
}

void SecretAutoMixRequirement::ShowCount(std::int32_t quantity) {
  if (txtCount) {
    // Widened before multiplying so the product can't overflow 32 bits; 3 units needing 2 each,
    // with 7 owned, read "6/7".
    txtCount->SetText(std::to_string(static_cast<std::int64_t>(quantity) * ItemMixReq) + "/" +
                      std::to_string(ItemCount));
  }
}

}  // namespace bloomlet::secret_garden
