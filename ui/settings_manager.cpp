/*
 * Runs the settings panel: a stored sound switch and a logout in two steps. The sound field
 * mirrors the stored value, and UpdateSoundButtons draws from the field alone, so the field must
 * be set or reloaded before it is called. Logout only asks; ConfirmLogout does the work.
 */
#include "ui/settings_manager.h"

#include "access/i_action_manager.h"
#include "access/i_garden_connector.h"
#include "access/i_login_restorer.h"
#include "access/i_menu_manager.h"
#include "access/i_message_box.h"
#include "base/log.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/stored_settings.h"

namespace bloomlet::ui {

namespace {
constexpr const char* kTag = "[Settings Manager] ";
constexpr const char* kSoundKey = "sound";
}  // namespace

// A missing key counts as on, and a stored value other than 1 counts as off.
bool IsSoundOn(engine::Scene& scene) {
  return scene.settings().GetInt(kSoundKey, 1) == 1;
}

// Only logs what is not set up; the other methods check their references again and skip what is
// absent.
void SettingsManager::Start() {
  if (!confirmLogout) {
    Log::Warning(std::string(kTag) + "Confirm Logout is not setup!");
  }
  if (!settings) {
    Log::Warning(std::string(kTag) + "Settings is not setup!");
  }
  if (srSoundOn.size() < 2 || !srSoundOn[0] || !srSoundOn[1]) {
    Log::Warning(std::string(kTag) + "Sound On Sprites is not setup!");
  }
  if (srSoundOff.size() < 2 || !srSoundOff[0] || !srSoundOff[1]) {
    Log::Warning(std::string(kTag) + "Sound Off Sprites is not setup!");
  }
  if (!imgSoundOn) {
    Log::Warning(std::string(kTag) + "Sound On Image is not setup!");
  }
  if (!imgSoundOff) {
    Log::Warning(std::string(kTag) + "Sound Off Image is not setup!");
  }
}

void SettingsManager::OpenSettings(bool open) {
  if (!settings) {
    return;
  }
  // Runs on closing as well as opening, but not when the panel is missing.
  CloseMenuAndAction();
  settings->SetActive(open);
  if (confirmLogout) {
    confirmLogout->SetActive(false);
  }
  if (open) {
    // Called for its side effect: it reloads the sound field that the next line draws from.
    isSoundOn();
    UpdateSoundButtons();
  }
}

void SettingsManager::CloseSettings() {
  if (settings) {
    settings->SetActive(false);
  }
  if (confirmLogout) {
    confirmLogout->SetActive(false);
  }
}

void SettingsManager::CloseMenuAndAction() {
  scene().Use<access::IMenuManager>([](access::IMenuManager& menu) { menu.CloseMenu(); });
  scene().Use<access::IActionManager>(
      [](access::IActionManager& actions) { actions.ResetActionState(); });
}

void SettingsManager::SoundOn() {
  sound = 1;
  // Stored before the redraw, so the choice is kept even when missing pictures make
  // UpdateSoundButtons return early.
  scene().settings().SetInt(kSoundKey, sound);
  UpdateSoundButtons();
}

void SettingsManager::SoundOff() {
  sound = 0;
  scene().settings().SetInt(kSoundKey, sound);
  UpdateSoundButtons();
}

bool SettingsManager::isSoundOn() {
  sound = scene().settings().GetInt(kSoundKey, 1);
  return sound == 1;
}

void SettingsManager::UpdateSoundButtons() {
  // Needs both images and all four pictures, so the two buttons never change separately.
  if (!imgSoundOn || !imgSoundOff || srSoundOn.size() < 2 || srSoundOff.size() < 2 ||
      !srSoundOn[0] || !srSoundOn[1] || !srSoundOff[0] || !srSoundOff[1]) {
    return;
  }
  const bool on = sound == 1;
  // One button is shown selected at a time: with sound 1, "on" takes index 1 and "off" index 0;
  // with sound 0 they swap.
  imgSoundOn->SetSprite(srSoundOn[on ? 1 : 0]);
  imgSoundOff->SetSprite(srSoundOff[on ? 0 : 1]);
}

void SettingsManager::Logout() {
  if (confirmLogout) {
    confirmLogout->SetActive(true);
  }
}

void SettingsManager::CancelLogout() {
  if (confirmLogout) {
    confirmLogout->SetActive(false);
  }
}

// Hides the panels first, then disconnects, restores the login and reports last, after both calls
// have returned.
void SettingsManager::ConfirmLogout() {
  if (confirmLogout) {
    confirmLogout->SetActive(false);
  }
  if (settings) {
    settings->SetActive(false);
  }
  CloseMenuAndAction();
  scene().Use<access::IGardenConnector>(
      [](access::IGardenConnector& garden) { garden.DisconnectFromGardenServer(); });
  scene().Use<access::ILoginRestorer>([](access::ILoginRestorer& login) { login.RestoreLogin(); });
  scene().Use<access::IMessageBox>(
      [](access::IMessageBox& box) { box.ShowMessage("Logged out successfully.", true); });
}

}  // namespace bloomlet::ui
