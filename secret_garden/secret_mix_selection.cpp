/*
 * Reports unset parts at start and passes a press on this row's product to the auto-mix manager,
 * handing over ItemSN alone.
 */
#include "secret_garden/secret_mix_selection.h"

#include <string>

#include "base/log.h"
#include "secret_garden/secret_auto_mix_manager.h"

namespace bloomlet::secret_garden {

void SecretMixSelection::Start() {
  const auto check = [](bool present, const char* name) {
    if (!present) {
      Log::Warning(std::string("[Secret Mix Selection] ") + name + " is not setup!");
    }
  };
  check(bool(txtName), "Item Name");
  check(bool(itemImage), "Item Image");
  check(bool(frame), "Frame");
  check(bool(button), "Button");
}

void SecretMixSelection::SelectItem() {
  // An unavailable product ignores the press, so the manager is not told of it.
  if (!bIsItemAvail) {
    return;
  }
  if (auto* autoMix = SecretAutoMixManager::Instance(scene())) {
    autoMix->SelectMixItem(ItemSN);
  }
}

}  // namespace bloomlet::secret_garden
