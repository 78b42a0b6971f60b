// A real client, logged in against bloomlet-services, drawing the bank book,
// the slot machine and the love check through SDL's software renderer on the
// offscreen driver, each opened from the menu.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "economy/couple_bank_book_manager.h"
#include "economy/mark_manager.h"
#include "engine/scene.h"
#include "engine/widget_driver.h"
#include "garden_protocol/garden_server_manager.h"
#include "reference_image.h"
#include "scene/client_scene.h"
#include "services_window.h"
#include "shell/garden_manager.h"

namespace bloomlet {
namespace {

namespace fs = std::filesystem;

class EconomyWindowTest : public test::ServicesWindowTest {
 protected:
  // Opens a panel from the menu.
  void FromMenu(const std::string& entry) {
    ASSERT_TRUE(engine::PressButton(scene(), "BtnMenu"));
    Frames(2);
    ASSERT_TRUE(engine::PressButton(scene(), entry));
    Frames(2);
    EXPECT_FALSE(engine::IsShown(scene(), "MenuBox")) << entry << " left the menu open";
  }
};

TEST_F(EconomyWindowTest, EachPanelShowsItsNumbersBesideTheirLabels) {
  EnterGarden("romeo");
  if (HasFatalFailure()) {
    return;
  }

  FromMenu("BtnBankBook");
  ASSERT_TRUE(engine::IsShown(scene(), "BankBook"));
  ASSERT_TRUE(RunUntil([&] { return Text("TxtBankBalance") == "1,000"; }));
  Frames(2);
  EXPECT_EQ(Text("TxtBankTitle"), "Romeo's Couple Bank Book");
  EXPECT_EQ(Text("TxtBankGrade"), "NORMAL");
  for (const char* label : {"TxtBankCustomerLabel", "TxtBankGradeLabel", "TxtBankExpirationLabel",
                            "TxtBankBalanceLabel"}) {
    EXPECT_TRUE(engine::IsShown(scene(), label)) << label;
  }
  test::ExpectLikeReference(Shot("bank_book"), "bank_book");
  // The reward shop, as the Rewards button opens it once the missions are
  // cleared: every row between the grade and Close.
  auto* book = economy::CoupleBankBookManager::Instance(scene());
  ASSERT_NE(book, nullptr);
  book->LoadBankBookShop(true);
  Frames(2);
  EXPECT_EQ(Text("TxtBankShopGrade"), "NORMAL");
  test::ExpectLikeReference(Shot("bank_shop"), "bank_shop");
  ASSERT_TRUE(engine::PressButton(scene(), "BtnBankShopClose"));
  ASSERT_TRUE(engine::PressButton(scene(), "BtnBankClose"));

  FromMenu("BtnSlotMachine");
  ASSERT_TRUE(engine::IsShown(scene(), "GachaponChoice"));
  ASSERT_TRUE(RunUntil([&] { return !Text("TxtGachaCount").empty(); }));
  Frames(2);
  EXPECT_EQ(Text("TxtGachaCountLabel"), "Spins left");
  EXPECT_EQ(Text("TxtGachaRechargeLabel"), "Recharges left");
  test::ExpectLikeReference(Shot("slot_machine"), "slot_machine");
  ASSERT_TRUE(engine::PressButton(scene(), "BtnGachaClose"));

  FromMenu("BtnLoveCheck");
  ASSERT_TRUE(engine::IsShown(scene(), "MarkPanel"));
  Frames(2);
  const fs::path unmarked = Shot("love_check");
  test::ExpectLikeReference(unmarked, "love_check");
  {
    // Romeo's own Mark button stands under his heart; under hers, none.
    const test::Picture picture(unmarked);
    ASSERT_TRUE(picture.ok());
    for (const auto& [x, own] : {std::pair{440.0F, true}, std::pair{840.0F, false}}) {
      const engine::Vec2 at = drawn_->WorldToWindow({x, 337});
      const Uint8* p = picture.At(static_cast<int>(at.x), static_cast<int>(at.y));
      EXPECT_EQ(p[0] > 180 && p[1] < 150, own)
          << "button face at " << x << ": " << test::Describe(p);
    }
  }

  // Romeo marks his heart: the day counts, his heart flies in, the big one
  // glows once it has arrived.
  ASSERT_TRUE(engine::PressButton(scene(), "BtnMarkMale"));
  ASSERT_TRUE(RunUntil([&] { return engine::IsShown(scene(), "MarkDoneMale"); }));
  EXPECT_TRUE(engine::IsShown(scene(), "MarkAnimationMale"));
  EXPECT_FALSE(engine::IsShown(scene(), "HeartGlow"));
  Frames(70);
  EXPECT_TRUE(engine::IsShown(scene(), "HeartGlow"));
  test::ExpectLikeReference(Shot("love_check_marked"), "love_check_marked");
}

// The big heart is rose up to the marked days and pale above them; from 24
// days on the full heart stands in its place.
TEST_F(EconomyWindowTest, TheLoveCheckHeartFillsUpToTheMarkedDays) {
  EnterGarden("romeo");
  if (HasFatalFailure()) {
    return;
  }
  FromMenu("BtnLoveCheck");
  ASSERT_TRUE(engine::IsShown(scene(), "MarkPanel"));
  auto* garden = garden::GardenServerManager::Instance(scene());
  auto* mark = economy::MarkManager::Instance(scene());
  ASSERT_NE(garden, nullptr);
  ASSERT_NE(mark, nullptr);
  struct Case {
    std::uint8_t days;
    engine::Vec2 world;
    bool rose;
  };
  // The heart's tip stands at y 378, the dip between its lobes at 484 and
  // the lobes' tops near 500; day 12 fills it up to 443.
  const Case cases[] = {
      {0, {640, 386}, false},  {12, {640, 435}, true}, {12, {640, 452}, false},
      {12, {677, 488}, false}, {23, {677, 488}, true}, {24, {640, 452}, true},
      {30, {677, 488}, true},
  };
  for (const Case& c : cases) {
    garden->gardenInfo.byDay = c.days;
    mark->LoadMarkData();
    Frames(2);
    const test::Picture picture(Shot("heart_fill"));
    ASSERT_TRUE(picture.ok());
    const engine::Vec2 at = drawn_->WorldToWindow(c.world);
    const Uint8* p = picture.At(static_cast<int>(at.x), static_cast<int>(at.y));
    const bool rose = p[0] > 180 && p[1] < 150;
    EXPECT_EQ(rose, c.rose) << int{c.days} << " days at " << c.world.x << "," << c.world.y << ": "
                            << test::Describe(p);
  }
}

// A day's couple points show as a beating heart and their count in the row
// under the day count.
TEST_F(EconomyWindowTest, TheLoveCheckRewardShowsUnderTheDayCount) {
  EnterGarden("romeo");
  if (HasFatalFailure()) {
    return;
  }
  FromMenu("BtnLoveCheck");
  auto* mark = economy::MarkManager::Instance(scene());
  ASSERT_NE(mark, nullptr);
  mark->ReceiveMarkReward(0, 5);
  Frames(80);
  ASSERT_TRUE(engine::IsShown(scene(), "MarkReward"));
  EXPECT_TRUE(engine::IsShown(scene(), "CouplePointDigits"));
  EXPECT_FALSE(engine::IsShown(scene(), "ItemDigitsParent"));
  const test::Picture picture(Shot("love_check_reward"));
  ASSERT_TRUE(picture.ok());
  const engine::Vec2 at = drawn_->WorldToWindow({616, 310});
  const Uint8* p = picture.At(static_cast<int>(at.x), static_cast<int>(at.y));
  EXPECT_TRUE(p[0] > 180 && p[1] < 150) << "the couple points' heart: " << test::Describe(p);
}

}  // namespace
}  // namespace bloomlet
