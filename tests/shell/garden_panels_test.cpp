/*
 * Drives the client scene's panels by pressing buttons by name, and checks what is then shown or
 * said. The fixture swaps the garden's own request sender for a recorder, so a press that would
 * send something is only counted. State is set directly in the garden's info, and server answers
 * are handed to the garden as built messages, so no connection is opened here. Time passes only in
 * the frames a test runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/gachapon_manager.h"
#include "economy/mark_manager.h"
#include "economy/reward_manager.h"
#include "engine/application.h"
#include "engine/scene.h"
#include "engine/widget_driver.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/garden_test_support.h"
#include "garden_protocol/i_couple_market.h"
#include "net/session_args.h"
#include "scene/client_scene.h"
#include "support/recording_garden_requests.h"
#include "support/temp_folder.h"
#include "ui/message_box_manager.h"

namespace bloomlet::scene {
namespace {

// The whole client scene with the garden's requests recorded: the panels the
// menu opens over the garden.
class GardenPanelsTest : public ::testing::Test {
 protected:
  // The garden is withdrawn before the recorder is provided, so requests from the panels reach the
  // recorder alone. The swap needs a finished scene and therefore follows the creation of the
  // client.
  GardenPanelsTest() : folder_("bloomlet-garden-panels") {
    ClientSceneOptions options;
    options.settingsFolder = folder_.path();
    client_ = std::make_unique<ClientScene>(std::move(options));
    scene().Withdraw<garden::IGardenRequests>(&garden());
    scene().Provide<garden::IGardenRequests>(&requests_);
  }
  // Undoes the swap while both objects still live: requests_ is declared last and destroyed first,
  // so the scene would otherwise keep a pointer to a dead recorder while the client is torn down.
  ~GardenPanelsTest() override {
    scene().Withdraw<garden::IGardenRequests>(&requests_);
    scene().Provide<garden::IGardenRequests>(&garden());
  }

  engine::Scene& scene() { return client_->scene(); }
  garden::GardenServerManager& garden() { return client_->garden(); }
  void Frames(int count, double dt) {
    for (int i = 0; i < count; ++i) {
      client_->Frame(dt);
    }
  }

  testing::TempFolder folder_;
  std::unique_ptr<ClientScene> client_;
  bloomlet::testing::RecordingGardenRequests requests_;
};

TEST_F(GardenPanelsTest, TheBankBookEntryClosesTheMenuWhetherOrNotTheBookIsOwned) {
  for (const bool owned : {false, true}) {
    SCOPED_TRACE(owned ? "owned" : "not owned");
    garden().gardenInfo.IsHaveCoupleBank = owned;
    ASSERT_TRUE(engine::PressButton(scene(), "BtnMenu"));
    ASSERT_TRUE(engine::IsShown(scene(), "MenuBox"));
    ASSERT_TRUE(engine::PressButton(scene(), "BtnBankBook"));
    EXPECT_FALSE(engine::IsShown(scene(), "MenuBox"));
    // The menu closes in both rounds, but the book opens only in the round where it is owned.
    EXPECT_EQ(engine::IsShown(scene(), "BankBook"), owned);
  }
  // Read after both rounds: the text comes from the first, unowned round, and the owned round must
  // not have replaced it.
  EXPECT_EQ(client_->messageBox().message(),
            "Please purchase Couple Bank Book from Shop before using this feature.");
}

TEST_F(GardenPanelsTest, TheHeartGlowsWhenAPartnersMarkAnimationEnds) {
  garden().gardenInfo.IsHaveDiaryLove = true;
  auto* mark = economy::MarkManager::Instance(scene());
  ASSERT_NE(mark, nullptr);
  mark->ShowMark(true);
  for (const std::uint8_t gender : {1, 2}) {
    SCOPED_TRACE(gender);
    mark->PlayMarkAnimation(gender);
    // In the second round this also proves that starting an animation puts out the glow left by
    // the first.
    EXPECT_FALSE(engine::IsShown(scene(), "HeartGlow"));
    // Nine frames of 0.1 s make 0.9 s and two more make 1.1 s, so the animation has to end between
    // those two times. A change to its length needs new frame counts here.
    Frames(9, 0.1);
    EXPECT_FALSE(engine::IsShown(scene(), "HeartGlow")) << "not before the animation ends";
    Frames(2, 0.1);
    EXPECT_TRUE(engine::IsShown(scene(), "HeartGlow"));
  }
}

TEST_F(GardenPanelsTest, ARefusedRechargeIsSaidOverTheOpenMachine) {
  garden().gardenInfo.byGachaRecharge = 1;
  auto* machine = economy::GachaponManager::Instance(scene());
  ASSERT_NE(machine, nullptr);
  machine->ShowGachapon(true);
  ASSERT_TRUE(engine::PressButton(scene(), "BtnGachaRecharge"));
  ASSERT_TRUE(engine::PressButton(scene(), "BtnGachaRechargeYes"));
  // Exactly one request for the two presses: the first button only asks, and the confirmation
  // sends.
  EXPECT_EQ(requests_.CallsOf("SendRefilGacha").size(), 1u);
  // The refusal arrives while the machine is still open, with code 20 as its only content after
  // the opcode.
  garden().OnPacketReceived(net::ReceiveArgs(garden::testing::ServerMessage(117).Byte(20).Build()));
  Frames(2, 0.05);
  EXPECT_TRUE(client_->messageBox().isShown());
  EXPECT_EQ(client_->messageBox().message(), "Insufficient DENS.");
}

TEST_F(GardenPanelsTest, TheMarketNoticeWritesItsText) {
  ASSERT_TRUE(engine::PressButton(scene(), "BtnShop"));
  scene().Use<garden::ICoupleMarket>([](garden::ICoupleMarket& market) {
    market.LoadPurchaseMessage(garden::PurchaseMessage::Error, "Insufficient DENS.",
                               garden::MarketTab::Null, 0);
  });
  EXPECT_TRUE(engine::IsShown(scene(), "CoupleMarketNotice"));
  EXPECT_EQ(engine::ReadText(scene(), "CoupleNoticeText"), "Insufficient DENS.");
}

TEST_F(GardenPanelsTest, EveryTicketAndTheItemBoxHaveAPicture) {
  const auto* rewards = economy::RewardManager::Instance(scene());
  // Stops here on null, because the lines below read through the pointer; the pictures themselves
  // are checked one by one, so one run names each that is absent.
  ASSERT_NE(rewards, nullptr);
  EXPECT_NE(rewards->itemBox, nullptr);
  EXPECT_NE(rewards->itemDensX2, nullptr);
  EXPECT_NE(rewards->itemExpX2, nullptr);
  EXPECT_NE(rewards->itemCouplePointX2, nullptr);
}

}  // namespace
}  // namespace bloomlet::scene
