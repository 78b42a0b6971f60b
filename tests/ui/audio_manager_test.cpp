/*
 * Checks how AudioManager plays effects and clicks, using the scene's record of played clips.
 * Effects borrow players that wait in `poolItem` and go back when their clip ends, so the tests
 * run frames to let sounds finish. Clicks go through the manager's own source. The "sound" setting
 * silences both.
 */
#include <gtest/gtest.h>

#include "base/log_capture.h"
#include "engine/widget_driver.h"
#include "ui/audio_click.h"
#include "ui/settings_manager.h"
#include "ui_fixture.h"

namespace bloomlet::ui {
namespace {

using AudioManagerTest = UiTest;

TEST_F(AudioManagerTest, TwoSoundsUseTwoPlayersThatReturnToThePool) {
  AudioManager& audio = MakeAudio();
  audio.PlaySound(SoundEffect::Water);
  audio.PlaySound(SoundEffect::Harvest);
  // `poolItem` lists idle players only, so it is empty while both sounds play.
  EXPECT_TRUE(audio.poolItem.empty());
  EXPECT_EQ(audio.node().childCount(), 3u);  // pool holder + two players
  Frames(5);                                 // water (0.5 s) ends
  ASSERT_EQ(audio.poolItem.size(), 1u);
  EXPECT_FALSE(audio.poolItem[0]->activeSelf());
  // A returned player is switched off and moved under the pool holder.
  EXPECT_EQ(audio.poolItem[0]->parent(), audio.audioPool.get());
  Frames(15);
  EXPECT_EQ(audio.poolItem.size(), 2u);

  // The pool is reused: no new player.
  audio.PlaySound(SoundEffect::Water);
  EXPECT_EQ(audio.poolItem.size(), 1u);
  // One of the two idle players left the holder to play again, so one child remains.
  EXPECT_EQ(audio.audioPool->childCount(), 1u);
  // The first mapping of an effect wins.
  EXPECT_EQ(scene_.audio().CountOf("water"), 2u);
  EXPECT_EQ(scene_.audio().CountOf("second-water"), 0u);
}

TEST_F(AudioManagerTest, SoundOffTakesNoPlayerAndPlaysNoClick) {
  AudioManager& audio = MakeAudio();
  audio.PlaySound(SoundEffect::Water);
  Frames(10);
  ASSERT_EQ(audio.poolItem.size(), 1u);
  scene_.settings().SetInt("sound", 0);
  audio.PlaySound(SoundEffect::Water);
  audio.AudioClick();
  EXPECT_EQ(audio.poolItem.size(), 1u);
  // The one entry is the Water played before the setting changed.
  EXPECT_EQ(scene_.audio().played().size(), 1u);
}

TEST_F(AudioManagerTest, EffectWithoutClipPlaysNothingAndKeepsThePlayer) {
  AudioManager& audio = MakeAudio();
  audio.PlaySound(SoundEffect::Dust);     // mapped without a clip
  audio.PlaySound(SoundEffect::Harvest);  // reuses the same player
  audio.PlaySound(SoundEffect::Plant);    // not mapped
  // Of the three effects only Harvest has a clip to play.
  EXPECT_EQ(scene_.audio().played().size(), 1u);
  EXPECT_EQ(audio.poolItem.size(), 1u);
}

TEST_F(AudioManagerTest, PlayerWithoutItsComponentsIsLoggedAndDestroyed) {
  AudioManager& audio = MakeAudio();
  // A player with no components at all fails the first check, the one for the audio source.
  audio.audioPlayerTemplate = engine::Prefab("Bare", [](engine::Node&) {});
  LogCapture log;
  audio.PlaySound(SoundEffect::Water);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "[Audio Manager] Unable to get Audio Source Component!"));
  // With an audio source the player passes that check and reaches the second one, for the event
  // component.
  audio.audioPlayerTemplate =
      engine::Prefab("NoEvent", [](engine::Node& n) { n.AddComponent<engine::AudioSource>(); });
  audio.PlaySound(SoundEffect::Water);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "[Audio Manager] Unable to get Audio Event Component!"));
  // The nodes carry their prefabs' names, so finding neither shows that the failed players were
  // not left in the scene.
  EXPECT_EQ(scene_.Find("Bare"), nullptr);
  EXPECT_EQ(scene_.Find("NoEvent"), nullptr);
  EXPECT_TRUE(scene_.audio().played().empty());
}

TEST_F(AudioManagerTest, ClickPlaysOnTapUnlessItsButtonIsNotInteractable) {
  AudioManager& audio = MakeAudio();
  engine::Node& plain = scene_.CreateNode("Plain");
  plain.AddComponent<AudioClick>();
  engine::Node& withButton = scene_.CreateNode("WithButton");
  auto& button = withButton.AddComponent<engine::Button>();
  withButton.AddComponent<AudioClick>();
  ASSERT_TRUE(engine::Tap(scene_, "Plain"));
  ASSERT_TRUE(engine::Tap(scene_, "WithButton"));
  // The third tap still succeeds as a tap; only the click is held back. That leaves two clicks:
  // one from the node without a button and one from the enabled button.
  button.SetInteractable(false);
  ASSERT_TRUE(engine::Tap(scene_, "WithButton"));
  EXPECT_EQ(scene_.audio().CountOf("click"), 2u);
  // The click uses the manager's own source and not a pooled player.
  EXPECT_EQ(audio.audioSource->clip(), audio.audioClick);
}

}  // namespace
}  // namespace bloomlet::ui
