/*
 * Stands in for the garden screen by logging each call made through its six interfaces and keeping
 * just enough state to switch between login screen and garden. Each method records first and
 * changes state afterwards, so an OnCall listener still sees the state from before the call.
 */
#include "scene/garden_screen_stand_in.h"

#include <utility>

#include "access/login_server_manager.h"
#include "access/message_box.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace bloomlet::scene {

void GardenScreenStandIn::OnAwake() {
  scene().Provide<garden::IGardenScreen>(this);
  scene().Provide<garden::IBackgroundManager>(this);
  scene().Provide<access::IActionManager>(this);
  scene().Provide<access::ICouplePointView>(this);
  scene().Provide<access::ILoginRestorer>(this);
  scene().Provide<access::IMenuManager>(this);
}

// Mirrors OnAwake: an interface provided there but not withdrawn here would leave the scene with a
// pointer to a destroyed object.
void GardenScreenStandIn::OnDestroyed() {
  scene().Withdraw<garden::IGardenScreen>(this);
  scene().Withdraw<garden::IBackgroundManager>(this);
  scene().Withdraw<access::IActionManager>(this);
  scene().Withdraw<access::ICouplePointView>(this);
  scene().Withdraw<access::ILoginRestorer>(this);
  scene().Withdraw<access::IMenuManager>(this);
}

// The entry is stored before listeners run, so they find it last in calls(). They are handed the
// local string, not the vector's element, which a nested call could move by growing the vector.
void GardenScreenStandIn::Record(std::string call) {
  calls_.push_back(call);
  OnCall(call);
}

void GardenScreenStandIn::LoadGarden() {
  Record("LoadGarden");
  if (loginScreen) {
    loginScreen->SetActive(false);
  }
  if (auto* login = access::LoginServerManager::Instance(scene())) {
    login->DisconnectFromLoginServer();
  }
  if (auto* box = scene().Find<access::IMessageBox>()) {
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

// Logs for example "ChangeGardenBackground(304, true)"; showMessage goes into the log only.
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

}  // namespace bloomlet::scene
