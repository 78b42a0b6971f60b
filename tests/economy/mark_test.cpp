/*
 * Checks the daily love check: who may mark a heart, how the heart fills with the days, and when
 * marks and messages are sent. Tests write the shared garden record and then call ShowMark() or
 * LoadMarkData() to bring the view in line with it. Timed behaviour is reached by running scene
 * frames by hand, since no time passes otherwise.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "economy/mark_manager.h"
#include "economy/mark_reward.h"
#include "economy_fixture.h"
#include "engine/button.h"
#include "engine/input_field.h"

namespace bloomlet::economy {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The love check with both partners' buttons, the heart, the day count and
// the message; the player is romeo (male).
class LoveCheck : public ::testing::Test, public testing::EconomyTest {
 protected:
  LoveCheck() {
    mark = &scene.CreateNode("Mark").AddComponent<MarkManager>();
    mark->markObj = &Node("MarkPanel", false);
    mark->heartNormal = &Node("Heart", true);
    mark->heartMax = &Node("HeartMax", false);
    mark->heartMask = &Node("Mask", true);
    mark->markText = &Node("Message", true).AddComponent<engine::InputField>();
    mark->dayCount = &Node("Days", true);
    mark->markReward = &Node("Reward", false).AddComponent<MarkReward>();
    for (int i = 0; i < 2; ++i) {
      MarkManager::MarkData& entry = mark->markData[i];
      // Entry 0 is the male's, so markData[0] is the player's own button in all tests and
      // markData[1] the partner's.
      entry.gender = i == 0 ? MarkManager::Gender::Male : MarkManager::Gender::Female;
      entry.btnClick = &Node("Mark" + std::to_string(i), true).AddComponent<engine::Button>();
      entry.indicator = &Node("Indicator" + std::to_string(i), false);
      entry.done = &Node("Done" + std::to_string(i), false);
    }
    scene.Frame(0.05);
    LogInAsRomeo();
    // Switched on for every test, because ShowMark() refuses to open without it; the one test of
    // that refusal turns it off again.
    garden->gardenInfo.IsHaveDiaryLove = true;
  }

  engine::Node& Node(const std::string& name, bool active) {
    engine::Node& node = scene.CreateNode(name);
    node.SetActive(active);
    return node;
  }
  // The day count is made of one child node per digit, so joining the child names in order gives
  // the number: "2" and "4" read as "24".
  std::string DaysShown() const {
    std::string digits;
    for (const engine::Node* child : mark->dayCount->children()) {
      digits += child->name();
    }
    return digits;
  }

  MarkManager* mark = nullptr;
};

TEST_F(LoveCheck, WithoutTheFeatureNothingOpens) {
  garden->gardenInfo.IsHaveDiaryLove = false;
  mark->ShowMark(true);
  EXPECT_FALSE(mark->IsOpen());
  EXPECT_THAT(messages.shown,
              ElementsAre("Please purchase Daily Love Check from Shop before using this feature."));
}

// One day count with the view it must give. The mask climbs 5.625 a day from -62, so 23 days stand
// at -62 + 129.375 = 67.375. At 24 the full heart takes over and the mask goes back to 0, and
// higher counts such as 40 are shown as 24.
struct FillCase {
  std::uint8_t byDay;
  float maskY;
  bool full;
  std::string shown;
};

class HeartFill : public LoveCheck, public ::testing::WithParamInterface<FillCase> {};

TEST_P(HeartFill, FillsWithTheDaysUpToTwentyFour) {
  garden->gardenInfo.byDay = GetParam().byDay;
  mark->ShowMark(true);
  scene.Frame(0.05);
  EXPECT_EQ(mark->heartMax->activeSelf(), GetParam().full);
  EXPECT_EQ(mark->heartNormal->activeSelf(), !GetParam().full);
  EXPECT_FLOAT_EQ(mark->heartMask->localPosition().y, GetParam().maskY);
  EXPECT_EQ(DaysShown(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Days, HeartFill,
                         ::testing::Values(FillCase{0, -62.0F, false, "0"},
                                           FillCase{23, 67.375F, false, "23"},
                                           FillCase{24, 0.0F, true, "24"},
                                           FillCase{40, 0.0F, true, "24"}));

// State 1 means a mark is still open. The partner's open mark shows only an indicator and cannot
// be pressed. Once the player's state is 0, the button goes off and the done sign appears, after
// LoadMarkData() has read the record again.
TEST_F(LoveCheck, OnlyTheUsersOwnHeartCanBeMarkedWhileItsStateIsOne) {
  garden->gardenInfo.byMaleState = 1;
  garden->gardenInfo.byFemaleState = 1;
  mark->ShowMark(true);
  EXPECT_TRUE(mark->markData[0].btnClick->interactable());
  EXPECT_FALSE(mark->markData[1].btnClick->interactable());
  EXPECT_TRUE(mark->markData[1].indicator->activeSelf());
  garden->gardenInfo.byMaleState = 0;
  mark->LoadMarkData();
  EXPECT_FALSE(mark->markData[0].btnClick->interactable());
  EXPECT_TRUE(mark->markData[0].done->activeSelf());
}

TEST_F(LoveCheck, MarkingSendsAndRestoresTheButtonAfterASecond) {
  garden->gardenInfo.byMaleState = 1;
  mark->ShowMark(true);
  requests.Clear();
  mark->SendMarkHeart();
  EXPECT_THAT(requests.calls(), ElementsAre("SendAddHeartMark()"));
  EXPECT_FALSE(mark->markData[0].btnClick->interactable());
  // 21 frames of 0.05 make 1.05 seconds, just past the limit; 20 would land on the second itself,
  // where rounding decides.
  for (int frame = 0; frame < 21; ++frame) {
    scene.Frame(0.05);
  }
  EXPECT_TRUE(mark->markData[0].btnClick->interactable());
}

// The state turns 0 while the one-second wait is running, so the end of the wait must look at the
// state again and not simply switch the button back on.
TEST_F(LoveCheck, AMarkAnsweredWithinTheSecondLeavesTheButtonOff) {
  garden->gardenInfo.byMaleState = 1;
  mark->ShowMark(true);
  mark->SendMarkHeart();
  garden->gardenInfo.byMaleState = 0;
  mark->LoadMarkData();
  for (int frame = 0; frame < 21; ++frame) {
    scene.Frame(0.05);
  }
  EXPECT_FALSE(mark->markData[0].btnClick->interactable()) << "a second mark would be refused";
}

// The text is compared with the stored message on closing. The requests are cleared only once, so
// the last check also shows that reopening sends nothing.
TEST_F(LoveCheck, ClosingSendsTheMessageOnlyWhenChanged) {
  garden->gardenInfo.szDailyMarkMsg = "hello";
  mark->ShowMark(true);
  requests.Clear();
  mark->ShowMark(false);
  EXPECT_THAT(requests.calls(), IsEmpty());
  mark->ShowMark(true);
  mark->markText->SetText("see you at eight");
  mark->ShowMark(false);
  EXPECT_THAT(requests.calls(), ElementsAre("SendMarkText(\"see you at eight\")"));
}

}  // namespace
}  // namespace bloomlet::economy
