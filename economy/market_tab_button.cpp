/*
 * Shows one tab as selected or pressable and passes a tap on to the market that is current at that
 * moment.
 */
#include "economy/market_tab_button.h"

#include "base/log.h"
#include "economy/market_manager.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"

namespace bloomlet::economy {

void MarketTabButton::Start() {
  if (!tabImage) {
    Log::Warning("[Market Tab] Image Component Not Found!");
  }
  if (!tabButton) {
    Log::Warning("[Market Tab] Button Component Not Found!");
  }
  if (!tabEnable || !tabDisable) {
    Log::Warning("[Market Tab] Tab Active/Inactive Image Component Not Found!");
  }
}

void MarketTabButton::SetActive(bool active) {
  if (tabEnable) {
    tabEnable->SetActive(active);
  }
  if (tabDisable) {
    tabDisable->SetActive(!active);
  }
  // tabActive means pressable, the reverse of the argument, so OnTap ignores the tab that is
  // already selected.
  tabActive = !active;
  if (tabButton) {
    tabButton->SetInteractable(!active);
  }
}

void MarketTabButton::OnTap() {
  if (!tabActive) {
    return;
  }
  MarketManager* market = CurrentMarket(scene());
  if (market == nullptr) {
    return;
  }
  // The reset comes first so that this tab's selected look is the last one set.
  market->ResetTabButtons();
  SetActive(true);
  market->LoadTab(marketTab);
}

}  // namespace bloomlet::economy
