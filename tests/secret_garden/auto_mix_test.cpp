/*
 * Exercises automatic mixing: choosing a product, setting a quantity, and the run that sends one
 * combine request per unit. A run starts with its first request, and GainReward plays the server's
 * answer that counts the unit and lets the next one go. The tests compare the requests sent and
 * the last message shown, and pass time with Run to reach the waits and resends. Stock has to be
 * set with Own before the menu opens, since availability and the maximum are worked out from it.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/slider.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "mix_fixture.h"

namespace bloomlet::secret_garden::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The pairs after the product are an ingredient and its amount: 80 taken twice and 84 three times,
// which matches the 2 and 3 per unit of the first test.
constexpr const char* kSachetUnit = "SendSecretCombine(1, 76, 1, 80, 2, 84, 3, 0, 0)";
constexpr const char* kBoosterUnit = "SendSecretCombine(2, 92, 1, 83, 2, 87, 1, 0, 0)";

class AutoMixTest : public MixTest {
 protected:
  // Throws when no row has the number, so a wrong product fails the test at once instead of
  // handing back a bad reference.
  SecretMixSelection& Row(std::uint32_t sn) const {
    for (const auto& row : autoMix->selections) {
      if (row->ItemSN == sn) {
        return *row;
      }
    }
    throw std::runtime_error("no row");
  }
  // Follows the player's order: the menu shows the rows, one is selected, and the mixing page then
  // opens for that selection.
  void OpenProduct(std::uint32_t sn) {
    autoMix->ShowAutoMixMenu(true);
    Row(sn).SelectItem();
    autoMix->ShowAutoMixUI();
  }
  // The count is raised one press at a time and stops at the maximum, so the stock must cover the
  // whole count or the run will be shorter than asked.
  void StartRun(std::uint32_t sn, std::int32_t count) {
    OpenProduct(sn);
    for (int i = 0; i < count; ++i) {
      autoMix->IncreaseMixCount();
    }
    autoMix->LoadConfirmationPopup();
    autoMix->ConfirmMix();
  }
  std::vector<std::string> RequirementTexts() const {
    std::vector<std::string> texts;
    for (const auto& row : autoMix->requirementRows) {
      texts.push_back(row->txtCount->text());
    }
    return texts;
  }
};

TEST_F(AutoMixTest, TheMaximumIsWhatTheScarcestIngredientAllows) {
  // With 7 and 10 owned, 7/2 and 10/3 both round down to 3, so three units are possible. An
  // ingredient that is not owned at all gives 0, whatever the other allows.
  const struct {
    const char* name;
    garden::GardenItemList owned;
    std::int32_t maximum;
  } cases[] = {
      {"7 and 10 of 2 and 3 per unit", {{kRosemary, 7}, {kPollen, 10}}, 3},
      {"none of one ingredient", {{kRosemary, 7}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Own(c.owned);
    // Set directly, because SelectItem refuses a product that cannot be mixed, as in the second
    // case.
    autoMix->selectedItemSN = kSachet;
    autoMix->LoadAutoMixUI();
    EXPECT_EQ(autoMix->iMixMaximum, c.maximum);
    EXPECT_EQ(autoMix->iMixCurrent, 0);
    EXPECT_EQ(autoMix->txtCount->text(), "0/" + std::to_string(c.maximum));
    EXPECT_EQ(autoMix->slider->maxValue(), static_cast<float>(c.maximum));
  }
  // Uses the state the last case left: maximum 0 and count 0, so the popup must be refused.
  autoMix->LoadConfirmationPopup();
  EXPECT_EQ(messageBox.shown.back().text, "Error: You need to mix at least 1 Herbal Sachet.");
  EXPECT_FALSE(autoMix->IsPopupShowing());
}

TEST_F(AutoMixTest, PlusStopsAtTheMaximumAndMinusAtZero) {
  Own({{kRosemary, 7}, {kPollen, 10}});
  OpenProduct(kSachet);
  // Five presses against a maximum of 3: the last two change nothing. Three units need 3*2=6 of
  // the 7 and 3*3=9 of the 10, which is what the rows show.
  for (int i = 0; i < 5; ++i) {
    autoMix->IncreaseMixCount();
  }
  EXPECT_EQ(autoMix->iMixCurrent, 3);
  EXPECT_EQ(autoMix->txtCount->text(), "3/3");
  EXPECT_THAT(RequirementTexts(), ElementsAre("6/7", "9/10"));
  EXPECT_EQ(autoMix->slider->value(), 3.0F);
  for (int i = 0; i < 5; ++i) {
    autoMix->DecreaseMixCount();
  }
  EXPECT_EQ(autoMix->iMixCurrent, 0);
  EXPECT_THAT(RequirementTexts(), ElementsAre("0/7", "0/10"));
}

TEST_F(AutoMixTest, AProductIsAvailableWhenEveryIngredientCoversOneUnit) {
  // Exactly one sachet's worth. The booster also needs dew, which is not owned, so the one essence
  // is not enough.
  Own({{kRosemary, 2}, {kPollen, 3}, {kEssence, 1}});
  autoMix->ShowAutoMixMenu(true);
  const SecretMixSelection& sachet = Row(kSachet);
  EXPECT_TRUE(sachet.bIsItemAvail);
  EXPECT_EQ(sachet.itemImage->sprite()->name, "sg_herbal_sachet");
  EXPECT_EQ(sachet.txtName->color().b, SecretMixSelection::kAvailable.b);
  const SecretMixSelection& booster = Row(kBooster);
  EXPECT_FALSE(booster.bIsItemAvail);
  EXPECT_FALSE(booster.button->interactable());
  EXPECT_EQ(booster.frame->sprite(), autoMix->spriteDisabled);
  EXPECT_EQ(booster.txtName->color().r, SecretMixSelection::kUnavailable.r);
  EXPECT_EQ(booster.itemImage->sprite()->name, "pr_sprout_booster_disabled");
  Row(kBooster).SelectItem();
  // Selecting an unavailable row leaves the selection at 0, and the mixing page then asks for a
  // choice first.
  EXPECT_EQ(autoMix->selectedItemSN, 0u);
  autoMix->ShowAutoMixUI();
  EXPECT_EQ(messageBox.shown.back().text, SecretAutoMixManager::kSelectFirst);
  Row(kSachet).SelectItem();
  EXPECT_EQ(Row(kSachet).frame->sprite(), autoMix->spriteSelected);
  EXPECT_EQ(Row(kEssence).frame->sprite(), autoMix->spriteDisabled);
}

TEST_F(AutoMixTest, TheModeBoxesShowForBoostersOnly) {
  Own({{kRosemary, 20}, {kPollen, 30}, {kEssence, 5}, {kDew, 10}});
  OpenProduct(kSachet);
  EXPECT_FALSE(autoMix->modeBoxes->activeSelf());
  autoMix->ShowSelectionUI();
  OpenProduct(kBooster);
  EXPECT_TRUE(autoMix->modeBoxes->activeSelf());
  // The choice is refused with a message, and the mode stays PotionOptimized.
  autoMix->SelectSeedsOptimized();
  EXPECT_EQ(autoMix->mixingMode, MixingMode::PotionOptimized);
  EXPECT_EQ(messageBox.shown.back().text,
            std::string("Error: ") + SecretAutoMixManager::kSeedDisabled);
}

TEST_F(AutoMixTest, ARunMixesOneUnitPerAnswerAndEndsWithItsFinalMessage) {
  Own({{kRosemary, 20}, {kPollen, 30}});
  StartRun(kSachet, 3);
  EXPECT_TRUE(autoMix->bAutoMix());
  EXPECT_EQ(messageBox.shown.back().text,
            "Mixing Herbal Sachet... [0/3]\n\nGained 0 Herbal Sachet.");
  EXPECT_THAT(CombinesSent(), ElementsAre(kSachetUnit));
  autoMix->GainReward(kSachet, 1);
  // The first request went out on confirming, and this answer releases the second without any time
  // passing.
  EXPECT_EQ(CombinesSent().size(), 2u);  // at once: not a booster
  autoMix->GainReward(kSachet, 1);
  autoMix->GainReward(kSachet, 1);
  EXPECT_FALSE(autoMix->bAutoMix());
  EXPECT_EQ(CombinesSent().size(), 3u);
  EXPECT_EQ(messageBox.shown.back().text, "You have mixed 3 Herbal Sachet.");
  EXPECT_TRUE(messageBox.shown.back().confirm);
  // Time alone must not wake a finished run, so thirty seconds later there are still three
  // requests.
  Run(30);
  EXPECT_EQ(CombinesSent().size(), 3u);
}

TEST_F(AutoMixTest, ABoosterRunWaitsAfterAnAnswerOffItsAim) {
  Own({{kEssence, 10}, {kDew, 20}});
  StartRun(kBooster, 3);
  EXPECT_THAT(CombinesSent(), ElementsAre(kBoosterUnit));
  // Item 0 with 1500 stands for money instead of an item: it uses up a unit but is no booster
  // gained.
  autoMix->GainReward(0, 1500);
  EXPECT_EQ(messageBox.shown.back().text,
            "Mixing Sprout Booster... [1/3]\n\nGained 0 Sprout Booster, 1,500 DENs.");
  // The wait is five seconds: nothing at 4.9, and the next request by 5.1.
  Run(4.9);
  EXPECT_EQ(CombinesSent().size(), 1u);
  Run(0.2);
  EXPECT_EQ(CombinesSent().size(), 2u);
  autoMix->GainReward(kSeed, 1);
  EXPECT_EQ(messageBox.shown.back().text,
            "Mixing Sprout Booster... [2/3]\n\nGained 1 Seeds, 0 Sprout Booster, 1,500 DENs.");
  Run(5.1);
  EXPECT_EQ(CombinesSent().size(), 3u);
  // The third answer ends the run. One booster from three units gives 33%.
  autoMix->GainReward(kBooster, 1);
  EXPECT_EQ(messageBox.shown.back().text,
            "You have successfully mixed 1/3 Sprout Booster and received 1500 DENs.\nGrowth "
            "Supplement success rate is 33%.");
}

TEST_F(AutoMixTest, ALateAnswerToAResentUnitNeverMixesPastTheQuantity) {
  Own({{kEssence, 10}, {kDew, 20}});
  StartRun(kBooster, 2);
  // No answer came within the fail-safe time, so the first unit is sent again: two requests, but
  // no unit counted yet.
  Run(SecretAutoMixManager::kFailSafeSeconds + 0.1);
  EXPECT_THAT(CombinesSent(), ElementsAre(kBoosterUnit, kBoosterUnit));
  autoMix->GainReward(kBooster, 1);
  // One unit is counted and one request is still unanswered. Together they make up the quantity of
  // 2, so no third request may go out; the second answer then completes the run.
  Run(20);
  EXPECT_EQ(CombinesSent().size(), 2u);
  autoMix->GainReward(kBooster, 1);
  EXPECT_FALSE(autoMix->bAutoMix());
  Run(30);
  EXPECT_EQ(CombinesSent().size(), 2u);
}

TEST_F(AutoMixTest, ARunWhoseAnswersStopEndsWithAnOkButton) {
  Own({{kRosemary, 20}, {kPollen, 30}});
  StartRun(kSachet, 2);
  autoMix->GainReward(kSachet, 1);
  // One unit was answered and the second never is. Four fail-safe periods and a second later the
  // run has given up, with no third request, and reports 1/2.
  Run(4 * SecretAutoMixManager::kFailSafeSeconds + 1);
  EXPECT_FALSE(autoMix->bAutoMix());
  EXPECT_EQ(CombinesSent().size(), 2u);
  EXPECT_EQ(messageBox.shown.back().text,
            "The garden server has stopped answering. Mixing ended after 1/2.\n\nGained 1 Herbal "
            "Sachet.");
  EXPECT_TRUE(messageBox.shown.back().confirm);
}

TEST_F(AutoMixTest, ARefusedUnitOrClosedPanelEndsTheRunAndSendsNoMore) {
  Own({{kRosemary, 20}, {kPollen, 30}});
  for (const bool close : {false, true}) {
    SCOPED_TRACE(close ? "closed" : "refused");
    // Both passes share one fixture, so the recorded requests are cleared for the counts to start
    // from zero.
    requests.Clear();
    StartRun(kSachet, 3);
    autoMix->GainReward(kSachet, 1);
    ASSERT_EQ(CombinesSent().size(), 2u);
    if (close) {
      autoMix->CloseAutoMix();
      EXPECT_FALSE(autoMix->IsShowing());
    } else {
      autoMix->StopAutoMix();
    }
    EXPECT_FALSE(autoMix->bAutoMix());
    // An answer that arrives after the run has ended must not start it again, nor may the
    // fail-safe timer.
    autoMix->GainReward(kSachet, 1);
    Run(4 * SecretAutoMixManager::kFailSafeSeconds);
    EXPECT_EQ(CombinesSent().size(), 2u);
  }
}

TEST(AutoMixRate, RoundsHalfToEven) {
  const struct {
    std::int32_t part, whole, percent;
  } cases[] = {{1, 8, 12}, {3, 8, 38}, {1, 3, 33}, {2, 3, 67}, {0, 5, 0}, {5, 5, 100}, {1, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(SecretAutoMixManager::RatePercent(c.part, c.whole), c.percent)
        << c.part << "/" << c.whole;
  }
}

}  // namespace
}  // namespace bloomlet::secret_garden::testing
