/*
 * Checks SettingsManager in a scene with a real settings file, with the access interfaces replaced
 * by one recorder. The fixture wires a manager with named sprites; the tests drive it directly and
 * compare sprite names, node activity and the recorded calls. Because the four interfaces share
 * one list, the order of calls across them can be checked too. No frame runs except in the last
 * test, which needs one for the setup warning.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "access/i_action_manager.h"
#include "access/i_garden_connector.h"
#include "access/i_login_restorer.h"
#include "access/i_menu_manager.h"
#include "base/log_capture.h"
#include "engine/image.h"
#include "engine/sprite.h"
#include "engine/widget_driver.h"
#include "ui/settings_manager.h"
#include "ui_fixture.h"

namespace bloomlet::ui {
namespace {

// What logout reaches in the screens and the garden client, recorded.
class RecordingTargets : public access::IMenuManager,
                         public access::IActionManager,
                         public access::IGardenConnector,
                         public access::ILoginRestorer {
 public:
  std::vector<std::string> calls;
  void CloseMenu() override { calls.push_back("CloseMenu"); }
  void ResetActionState() override { calls.push_back("ResetActionState"); }
  // The flag is dropped, so a recorded call does not tell whether it was true or false.
  void EnableOneTouch(bool) override { calls.push_back("EnableOneTouch"); }
  void ConnectToGardenServer() override { calls.push_back("ConnectToGardenServer"); }
  void DisconnectFromGardenServer() override { calls.push_back("DisconnectFromGardenServer"); }
  void RestoreLogin() override { calls.push_back("RestoreLogin"); }

  void ProvideIn(engine::Scene& scene) {
    scene.Provide<access::IMenuManager>(this);
    scene.Provide<access::IActionManager>(this);
    scene.Provide<access::IGardenConnector>(this);
    scene.Provide<access::ILoginRestorer>(this);
  }
};

class SettingsManagerTest : public UiTest {
 protected:
  SettingsManagerTest() {
    // The batch lives until the constructor ends, so the manager's fields and the targets are in
    // place before it is released.
    const auto batch = scene_.DeferAwake();
    engine::Node& root = scene_.CreateNode("Settings Manager");
    manager_ = &root.AddComponent<SettingsManager>();
    manager_->settings = &scene_.CreateNode("Settings", &root);
    manager_->confirmLogout = &scene_.CreateNode("Confirm Logout", &root);
    manager_->imgSoundOn = &scene_.CreateNode("Sound On", &root).AddComponent<engine::Image>();
    manager_->imgSoundOff = &scene_.CreateNode("Sound Off", &root).AddComponent<engine::Image>();
    // The index is the sound value: on-0 is what the on button shows while sound is 0.
    for (const char* name : {"on-0", "on-1"}) {
      manager_->srSoundOn.push_back(Sprite(name));
    }
    for (const char* name : {"off-0", "off-1"}) {
      manager_->srSoundOff.push_back(Sprite(name));
    }
    targets_.ProvideIn(scene_);
  }
  static std::shared_ptr<const engine::Sprite> Sprite(const std::string& name) {
    return std::make_shared<engine::Sprite>(engine::Sprite{name, {1, 1}, {}});
  }
  // Gives the empty string when no sprite is set; the image itself must be set.
  std::string Shown(const engine::Ref<engine::Image>& image) {
    return image->sprite() ? image->sprite()->name : "";
  }

  SettingsManager* manager_ = nullptr;
  RecordingTargets targets_;
};

TEST_F(SettingsManagerTest, OpeningReadsTheStoredSoundAndShowsIt) {
  scene_.settings().SetInt("sound", 0);
  manager_->OpenSettings(true);
  EXPECT_EQ(manager_->sound, 0);
  EXPECT_TRUE(manager_->settings->activeSelf());
  EXPECT_FALSE(manager_->confirmLogout->activeSelf());
  // The two buttons use opposite indices: with sound 0 the on button takes srSoundOn[0] and the
  // off button srSoundOff[1].
  EXPECT_EQ(Shown(manager_->imgSoundOn), "on-0");
  EXPECT_EQ(Shown(manager_->imgSoundOff), "off-1");
  EXPECT_EQ(targets_.calls, (std::vector<std::string>{"CloseMenu", "ResetActionState"}));
}

TEST_F(SettingsManagerTest, SoundSwitchIsStoredAndPersists) {
  EXPECT_TRUE(manager_->isSoundOn());  // default 1
  manager_->SoundOff();
  // A second reader of the same file, with default 1, can return 0 only if SoundOff wrote it to
  // disk.
  EXPECT_EQ(engine::StoredSettings(dir_ / "settings.json").GetInt("sound", 1), 0);
  EXPECT_FALSE(IsSoundOn(scene_));
  manager_->SoundOn();
  EXPECT_EQ(Shown(manager_->imgSoundOn), "on-1");
  EXPECT_EQ(Shown(manager_->imgSoundOff), "off-0");
  EXPECT_TRUE(IsSoundOn(scene_));
}

TEST_F(SettingsManagerTest, ButtonsStayWhenAPictureIsMissing) {
  // With sound 0 the off button needs srSoundOff[1]. Its absence also keeps the on button as it
  // was, although on-0 exists, so the pair is not left half switched.
  manager_->srSoundOff[1] = nullptr;
  manager_->SoundOff();
  EXPECT_EQ(Shown(manager_->imgSoundOn), "");
}

TEST_F(SettingsManagerTest, ConfirmLogoutClosesEverythingInOrderAndSaysSo) {
  MakeMessageBox();
  manager_->OpenSettings(true);
  manager_->Logout();
  EXPECT_TRUE(manager_->confirmLogout->activeSelf());
  // Opening has already recorded CloseMenu and ResetActionState; after clearing, the list holds
  // only what confirming the logout calls.
  targets_.calls.clear();
  manager_->ConfirmLogout();
  EXPECT_FALSE(manager_->settings->activeSelf());
  EXPECT_FALSE(manager_->confirmLogout->activeSelf());
  EXPECT_EQ(targets_.calls,
            (std::vector<std::string>{"CloseMenu", "ResetActionState", "DisconnectFromGardenServer",
                                      "RestoreLogin"}));
  EXPECT_EQ(engine::ReadText(scene_, "MessageBox/Panel/Text"), "Logged out successfully.");
  EXPECT_TRUE(engine::IsShown(scene_, "MessageBox/Panel/Confirm"));
}

TEST_F(SettingsManagerTest, WithoutThePanelOpeningDoesNothing) {
  manager_->settings = nullptr;
  manager_->OpenSettings(true);
  EXPECT_TRUE(targets_.calls.empty());
  // The capture must begin before the first frame, since the warning is logged while that frame
  // runs.
  LogCapture log;
  Frames(1);
  EXPECT_TRUE(log.Contains("[Settings Manager] Settings is not setup!"));
}

}  // namespace
}  // namespace bloomlet::ui
