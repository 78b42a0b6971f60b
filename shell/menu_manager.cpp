#include "shell/menu_manager.h"

#include "base/log.h"
#include "engine/node.h"

namespace bloomlet::shell {

void MenuManager::Start() {
  if (!menuBox) {
    Log::Warning("[Menu Toggle] Menu Box is not setup!");
  }
  Show();
}

void MenuManager::ToggleMenu() {
  isMenu_ = !isMenu_;
  Show();
}

void MenuManager::CloseMenu() {
  isMenu_ = false;
  Show();
}

void MenuManager::Show() {
  if (menuBox) {
    menuBox->SetActive(isMenu_);
  }
}

}  // namespace bloomlet::shell
