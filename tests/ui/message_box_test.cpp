/*
 * Checks the message box through its visible widgets: when the panel and its confirm button show,
 * what text they carry, and when the error sound plays. The box is found by node paths such as
 * "MessageBox/Panel", so renaming a node breaks these tests.
 */
#include <gtest/gtest.h>

#include "base/log_capture.h"
#include "engine/widget_driver.h"
#include "ui/settings_manager.h"
#include "ui_fixture.h"

namespace bloomlet::ui {
namespace {

using MessageBoxTest = UiTest;

TEST_F(MessageBoxTest, StartsHiddenAndShowsWithOrWithoutConfirm) {
  MessageBoxManager& box = MakeMessageBox();
  EXPECT_EQ(MessageBoxManager::Instance(scene_), &box);
  EXPECT_FALSE(engine::IsShown(scene_, "MessageBox/Panel"));

  box.ShowMessage("Flower is already at maximum growth!", false);
  // A message without a confirm button is still up after these frames.
  Frames(50);
  EXPECT_TRUE(engine::IsShown(scene_, "MessageBox/Panel"));
  EXPECT_FALSE(engine::IsShown(scene_, "MessageBox/Panel/Confirm"));
  EXPECT_EQ(engine::ReadText(scene_, "MessageBox/Panel/Text"),
            "Flower is already at maximum growth!");

  box.ShowMessage("Logged out successfully.", true);
  EXPECT_EQ(box.message(), "Logged out successfully.");
  // Pressing confirm is what closes the panel.
  ASSERT_TRUE(engine::PressButton(scene_, "MessageBox/Panel/Confirm"));
  EXPECT_FALSE(engine::IsShown(scene_, "MessageBox/Panel"));
}

TEST_F(MessageBoxTest, MissingReferencesAreLoggedAtStart) {
  LogCapture log;
  // The component has neither text nor button. ShowMessage must cope with that even before the
  // first frame, and the frame then lets the start checks log.
  scene_.CreateNode("Box").AddComponent<MessageBoxManager>().ShowMessage("still fine", true);
  Frames(1);
  EXPECT_TRUE(log.Contains("[Message Box Manager] Message Text is not setup!"));
  EXPECT_TRUE(log.Contains("[Message Box Manager] Confirm Button is not setup!"));
}

TEST_F(MessageBoxTest, ErrorMessagePlaysTheErrorSoundUnlessSoundIsOff) {
  MessageBoxManager& box = MakeMessageBox();
  MakeAudio();
  box.ShowErrorMessage("[Garden Server] Code 7", true);
  EXPECT_EQ(scene_.audio().CountOf("error"), 1u);
  scene_.settings().SetInt("sound", 0);
  box.ShowErrorMessage("again", true);
  // The count stays at 1 while the message changes: the setting silences the sound, not the box.
  EXPECT_EQ(scene_.audio().CountOf("error"), 1u);
  EXPECT_EQ(box.message(), "again");
}

}  // namespace
}  // namespace bloomlet::ui
