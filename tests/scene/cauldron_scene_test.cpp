// The cauldron and its windows on the whole client scene: opening them from
// the secret field, and what closing the garden's windows and entering the
// secret garden do to a mix.

#include <gtest/gtest.h>

#include <memory>

#include "engine/animator.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "engine/widget_driver.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/garden_test_support.h"
#include "net/session_args.h"
#include "scene/client_scene.h"
#include "secret_garden/secret_cauldron.h"
#include "secret_garden/secret_mix_manager.h"
#include "secret_garden/secret_reward_manager.h"
#include "shell/garden_manager.h"
#include "support/temp_folder.h"

namespace bloomlet::scene {
namespace {

using garden::testing::ServerMessage;

// An accepted secret garden with no herbs or pick-ups.
Bytes SecretGardenLoaded() {
  // The tile bytes are written by count, so the zero fields after them land where the reader
  // expects them only while kSecretTileCount is the count it uses too.
  ServerMessage m(44);
  m.Byte(0).DWord(3).Byte(1).Byte(1);
  for (std::size_t i = 0; i < garden::GardenServerManager::kSecretTileCount; ++i) {
    m.Byte(1);
  }
  m.DWord(0).DWord(0).Byte(0).Byte(0);
  return m.Build();
}

// Each test starts inside a loaded secret garden. The constructor loads the garden screen,
// delivers the message, runs the frames and only then looks up mix and cauldron, which stay usable
// no longer than client_ does.
class CauldronScene : public ::testing::Test {
 protected:
  CauldronScene() : folder_("bloomlet-cauldron") {
    ClientSceneOptions options;
    options.settingsFolder = folder_.path();
    client_ = std::make_unique<ClientScene>(std::move(options));
    client_->gardenScreen().LoadGarden();
    client_->garden().OnPacketReceived(net::ReceiveArgs(SecretGardenLoaded()));
    // 100 frames of 1/60 second give the scene about 1.7 seconds to settle.
    Frames(100);
    mix = secret_garden::SecretMixManager::Instance(scene());
    cauldron = scene().Find("Secret Cauldron")->GetComponent<secret_garden::SecretCauldron>();
  }

  engine::Scene& scene() { return client_->scene(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      client_->Frame(1.0 / 60);
    }
  }
  // A whole tap: the release follows the press with no OnPointerExit between them, which is what
  // makes it open the choice.
  void Tap() {
    cauldron->OnPointerDown();
    cauldron->OnPointerUp();
  }

  // Declared before client_, so it is destroyed after it and the client never outlives its
  // settings folder.
  testing::TempFolder folder_;
  std::unique_ptr<ClientScene> client_;
  secret_garden::SecretMixManager* mix = nullptr;
  secret_garden::SecretCauldron* cauldron = nullptr;
};

TEST_F(CauldronScene, PressingTheCauldronShowsItPressedAndSlidingOffRestoresIt) {
  ASSERT_NE(cauldron, nullptr);
  cauldron->OnPointerDown();
  EXPECT_EQ(cauldron->picture->sprite(), cauldron->spritePressed);
  EXPECT_FALSE(cauldron->animator->enabled());
  cauldron->OnPointerExit();
  EXPECT_EQ(cauldron->picture->sprite(), cauldron->spriteNormal);
  // The release still arrives after the pointer slid off, and it must not open the choice.
  cauldron->OnPointerUp();
  EXPECT_FALSE(engine::IsShown(scene(), "SecretSelectionPanel"));
}

TEST_F(CauldronScene, TheCauldronOpensItsChoiceOnlyWhileNoGardenWindowIsOpen) {
  ASSERT_EQ(client_->gardenScreen().gardenMode(), shell::GardenMode::SecretGarden);
  Tap();
  ASSERT_TRUE(engine::IsShown(scene(), "SecretSelectionPanel"));
  ASSERT_TRUE(engine::PressButton(scene(), "BtnOpenMixing"));
  EXPECT_FALSE(engine::IsShown(scene(), "SecretSelectionPanel"));
  EXPECT_TRUE(engine::IsShown(scene(), "SecretMixPanel"));
  // The mix panel is open now, so the same tap that worked above has to do nothing until
  // BtnMixClose is pressed.
  Tap();
  EXPECT_FALSE(engine::IsShown(scene(), "SecretSelectionPanel"));
  ASSERT_TRUE(engine::PressButton(scene(), "BtnMixClose"));
  Tap();
  ASSERT_TRUE(engine::PressButton(scene(), "BtnOpenAutoMixing"));
  EXPECT_TRUE(engine::IsShown(scene(), "AutoMixSelectionPage"));
}

TEST_F(CauldronScene, ClosingTheGardensWindowsEndsAnOptimizedRunAndItsPanels) {
  // At one 87 and two 83 a unit, this stock covers ten units, so the run cannot end by itself for
  // lack of ingredients before the windows are closed.
  client_->garden().mySecretItem = {{87, 10}, {83, 20}};
  mix->LoadMixUI(true);
  mix->SelectCraftItem(92, false);
  mix->SecretMix();
  ASSERT_TRUE(engine::PressButton(scene(), "BtnMixConfirm"));
  // 150 frames are 2.5 seconds of scene time, and the run must still be going after them.
  Frames(150);
  ASSERT_TRUE(mix->bAutoMix());
  auto* rewards = secret_garden::SecretRewardManager::Instance(scene());
  rewards->GainReward(true, 0, 92, 1, true);
  ASSERT_TRUE(rewards->IsShowing());

  client_->gardenScreen().CloseAllGardenUI(false);
  EXPECT_FALSE(mix->bAutoMix());
  EXPECT_FALSE(mix->IsShowing());
  EXPECT_FALSE(mix->IsMixScreenShowing());
  EXPECT_FALSE(rewards->IsShowing());
  EXPECT_TRUE(rewards->rewardList.empty());
}

TEST_F(CauldronScene, EnteringTheSecretGardenHidesTheMixScreen) {
  // The screen is switched on by hand, so only the second garden message can be what hides it.
  mix->mixScreen->SetActive(true);
  client_->garden().OnPacketReceived(net::ReceiveArgs(SecretGardenLoaded()));
  Frames(2);
  EXPECT_FALSE(mix->IsMixScreenShowing());
}

}  // namespace
}  // namespace bloomlet::scene
