/*
 * Stands in for the garden screen by logging each call and keeping a few flags that can be read
 * back. Every override goes through Record first and changes state afterwards, so listeners hear
 * of a call before its effects. Some methods do nothing beyond the record.
 */
#include "scene/garden_screen_stand_in.h"

#include <utility>

#include "access/login_server_manager.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "garden_protocol/garden_server_manager.h"
#include "shell/message_box_manager.h"

namespace bloomlet::scene {

// The entry is stored before the event is raised, so a handler of OnCall already finds it at the
// end of calls().
void GardenScreenStandIn::Record(std::string call) {
  calls_.push_back(call);
  OnCall(call);
}

// The loaded flag is set last: a handler reacting to "LoadGarden" still reads isGardenLoaded() as
// false. The screen, the login manager and the message box are each optional, and a null one is
// skipped.
void GardenScreenStandIn::LoadGarden() {
  Record("LoadGarden");
  if (loginScreen) {
    loginScreen->SetActive(false);
  }
  if (auto* login = access::LoginServerManager::Instance(scene())) {
    login->DisconnectFromLoginServer();
  }
  if (auto* box = shell::MessageBoxManager::Instance(scene())) {
    box->CloseMessage();
  }
  isGardenLoaded_ = true;
}

void GardenScreenStandIn::UpdateGardenRewardCount() {
  Record("UpdateGardenRewardCount");
}

void GardenScreenStandIn::UpdateGardenPoint() {
  Record("UpdateGardenPoint");
}

void GardenScreenStandIn::CheckPage2Garden() {
  Record("CheckPage2Garden");
}

void GardenScreenStandIn::RestoreLogin() {
  Record("RestoreLogin");
  isGardenLoaded_ = false;
  if (loginScreen) {
    loginScreen->SetActive(true);
  }
}

// With itemSN 7 and showMessage true the entry reads "ChangeGardenBackground(7, true)". The
// message flag is only recorded; the id is also kept.
void GardenScreenStandIn::ChangeGardenBackground(std::uint32_t itemSN, bool showMessage) {
  Record("ChangeGardenBackground(" + std::to_string(itemSN) + ", " +
         (showMessage ? "true" : "false") + ")");
  backgroundId_ = itemSN;
}

void GardenScreenStandIn::EnableOneTouch(bool enable) {
  Record(std::string("EnableOneTouch(") + (enable ? "true" : "false") + ")");
  oneTouch_ = enable;
}

void GardenScreenStandIn::ResetActionState() {
  Record("ResetActionState");
}

void GardenScreenStandIn::UpdateCouplePoint() {
  Record("UpdateCouplePoint");
}

void GardenScreenStandIn::LoadCoupleLevelSprite() {
  Record("LoadCoupleLevelSprite");
}

void GardenScreenStandIn::CloseMenu() {
  Record("CloseMenu");
}

// Leaves the loaded flag and the login screen alone; RestoreLogin changes those.
void GardenScreenStandIn::DisconnectGardenServer() {
  Record("DisconnectGardenServer");
  if (auto* garden = garden::GardenServerManager::Instance(scene())) {
    garden->DisconnectFromGardenServer();
  }
}

}  // namespace bloomlet::scene
