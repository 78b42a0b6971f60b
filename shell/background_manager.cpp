#include "shell/background_manager.h"

#include <string>

#include "base/log.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "shell/screen_message.h"

namespace bloomlet::shell {

void BackgroundManager::OnAwake() {
  scene().Provide<garden::IBackgroundManager>(this);
}

void BackgroundManager::OnDestroyed() {
  scene().Withdraw<garden::IBackgroundManager>(this);
}

void BackgroundManager::Start() {
  if (!background) {
    Log::Warning("[Background Manager] Background is not setup!");
  }
  if (coupleBackground.empty()) {
    Log::Warning("[Background Manager] Background Assets is not setup!");
  }
}

void BackgroundManager::ChangeGardenBackground(std::uint32_t itemSN, bool showMessage) {
  if (!background || coupleBackground.empty()) {
    return;
  }
  for (const CoupleBackground& entry : coupleBackground) {
    if (entry.SN >= 0 && static_cast<std::uint32_t>(entry.SN) == itemSN) {
      background->SetSprite(entry.cgBackground);
      shownSN_ = entry.SN;
      if (showMessage) {
        ShowScreenMessage(scene(), "Garden background changed.", true);
      }
      return;
    }
  }
  background->SetSprite(coupleBackground.front().cgBackground);
  shownSN_ = coupleBackground.front().SN;
  ShowScreenMessage(scene(), "Unable to locate background " + std::to_string(itemSN), true);
}

}  // namespace bloomlet::shell
