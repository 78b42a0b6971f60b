/*
 * Shows a panel offering two ways to mix and leads on to the chosen one: each open method hides
 * the panel and then asks the matching manager to bring up its own screen.
 */
#include "secret_garden/secret_selection_manager.h"

#include "base/log.h"
#include "engine/node.h"
#include "secret_garden/secret_auto_mix_manager.h"
#include "secret_garden/secret_mix_manager.h"

namespace bloomlet::secret_garden {

void SecretSelectionManager::Start() {
  if (!selectionPanel) {
    Log::Warning("[Secret Selection Manager] Selection Panel is not setup!");
  }
}

void SecretSelectionManager::ShowSelection(bool show) {
  if (selectionPanel) {
    selectionPanel->SetActive(show);
  }
}

bool SecretSelectionManager::IsShowing() const {
  // A missing panel counts as not showing.
  return selectionPanel && selectionPanel->activeSelf();
}

void SecretSelectionManager::OpenMixing() {
  ShowSelection(false);
  // The selection panel is already closed here, whether or not a mix manager is found.
  if (auto* mix = SecretMixManager::Instance(scene())) {
    mix->LoadMixUI(true);
  }
}

void SecretSelectionManager::OpenAutoMixing() {
  ShowSelection(false);
  if (auto* autoMix = SecretAutoMixManager::Instance(scene())) {
    autoMix->ShowAutoMixMenu(true);
  }
}

}  // namespace bloomlet::secret_garden
