/*
 * Tests the manual mixing panel through the fixture's recorders: its lists, quantities, shortages
 * and popup, and the timed sequence that mixes boosters one unit at a time. A mode 1 recipe goes
 * out as one request for the whole quantity, while an optimized booster run sends a unit, waits
 * for its answer and pauses before the next. Tests play the server by calling GainReward on the
 * panel, with an SN for a product or 0 for dens. Since nothing answers by itself, silence is
 * simulated by just running time on.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/node.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "mix_fixture.h"

namespace bloomlet::secret_garden::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One booster as recorded: mode 2, product 92, quantity 1, then essence 87 times 1, dew 83 times 2
// and an empty third ingredient.
constexpr const char* kBoosterUnit = "SendSecretCombine(2, 92, 1, 87, 1, 83, 2, 0, 0)";

// Adds shortcuts for opening the panel, choosing a target and starting a booster run. Choose acts
// as a toggle: a second call with the same SN clears the target.
class MixPanelTest : public MixTest {
 protected:
  void Open() { mix->LoadMixUI(true); }
  void Choose(std::uint32_t sn) { mix->SelectCraftItem(sn, false); }
  int InsufficientAlerts() const {
    int alerts = 0;
    for (const std::string& text : messageBox.Texts()) {
      // Compares the whole text, so error messages, recorded with an "Error: " prefix, are not
      // counted.
      alerts += text == SecretMixManager::kInsufficient ? 1 : 0;
    }
    return alerts;
  }
  // An optimized booster run of `count`, its first request sent.
  void StartBoosterRun(std::int32_t count) {
    // Enough for 20 boosters at 1 essence and 2 dew each, so materials never limit the short runs
    // in these tests.
    Own({{kEssence, 20}, {kDew, 40}});
    Open();
    Choose(kBooster);
    mix->SetTargetCount(count);
    // For a booster this only opens the popup. MixAndAnimate then confirms it and runs the
    // animation, after which the first request is out.
    mix->SecretMix();
    MixAndAnimate();
  }
  // `done` counts answered units, while `mixed` and `dens` count what those answers brought. After
  // one booster and one failure worth 500 dens, the values are 2, 3, 1, 500.
  std::string Progress(std::int32_t done, std::int32_t total, std::int32_t mixed,
                       std::int32_t dens) const {
    return SecretMixManager::ProgressText("Sprout Booster", done, total, mixed, dens);
  }
};

TEST_F(MixPanelTest, TheListsShowRecipesInTableOrderAndOwnedMaterialsBySN) {
  // Dew is put in first so that the expected order, 80 before 83, can only come from sorting by
  // SN. The 1200 checks the thousands separator.
  Own({{kDew, 4}, {kRosemary, 1200}});
  Open();
  std::vector<std::string> rows;
  for (const auto& row : mix->itemList) {
    rows.push_back(row->itemName);
  }
  EXPECT_THAT(rows, ElementsAre("Verdant Essence", "Sprout Booster", "Herbal Sachet"));
  mix->LoadMaterials();
  rows.clear();
  for (const auto& row : mix->itemList) {
    rows.push_back(row->itemName + " " + row->txtCount->text());
  }
  EXPECT_THAT(rows, ElementsAre("Rosemary Sprig 1,200 piece(s)", "Morning Dew 4 piece(s)"));
}

TEST_F(MixPanelTest, AmountsAndShortagesFollowTheQuantityAndTheAlertShowsOnce) {
  Own({{kRosemary, 5}, {kDew, 10}});
  Open();
  Choose(kEssence);
  // The steps run in order on one panel, so alerts add up. With 5 rosemary at 2 per unit, quantity
  // 3 needs 6 and is 1 short, and quantity 4 needs 8 and is 3 short. Going from 3 to 4 must not
  // warn again. Dew, at 1 per unit, never runs short.
  const struct {
    std::int32_t quantity;
    const char* amount;
    const char* shortage;
    bool canMix;
    int alerts;
  } steps[] = {
      {2, "4", "-", true, 0},
      {3, "6", "1", false, 1},
      {4, "8", "3", false, 1},
      {2, "4", "-", true, 1},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.quantity);
    mix->SetTargetCount(step.quantity);
    EXPECT_EQ(Amount(0), step.amount);
    EXPECT_EQ(ShortageShown(0), step.shortage);
    EXPECT_EQ(Amount(1), std::to_string(step.quantity));
    EXPECT_EQ(ShortageShown(1), "-");
    EXPECT_EQ(Amount(2), "0");
    EXPECT_EQ(mix->btnMix->activeSelf(), step.canMix);
    EXPECT_EQ(mix->canMix->activeSelf(), step.canMix);
    EXPECT_EQ(InsufficientAlerts(), step.alerts);
  }
  // A new target may warn again.
  Choose(kSachet);
  // The sachet needs pollen and none is owned, so it is short at any quantity.
  EXPECT_EQ(InsufficientAlerts(), 2);
}

TEST_F(MixPanelTest, ChoosingTheTargetAgainClearsItsAmountsAndShortages) {
  Own({{kRosemary, 1}, {kDew, 1}});
  Open();
  Choose(kEssence);
  EXPECT_EQ(ShortageShown(0), "1");
  EXPECT_EQ(mix->targetName->text(), "Verdant Essence");
  Choose(kEssence);
  EXPECT_EQ(mix->targetSN, 0u);
  // A cleared amount stays visible and shows "0", whereas a cleared shortage hides its holder and
  // reads "-".
  EXPECT_EQ(Amount(0), "0");
  EXPECT_EQ(ShortageShown(0), "-");
  EXPECT_EQ(mix->targetName->text(), "");
  EXPECT_FALSE(mix->btnMix->activeSelf());
  EXPECT_FALSE(mix->slider->interactable());
  for (const auto& row : mix->itemList) {
    EXPECT_FALSE(row->isSelected);
  }
}

TEST_F(MixPanelTest, PlusStopsAtNinetyNineAndMinusAtOne) {
  // 99 units need 198 rosemary and 99 dew, so the stop at 99 comes from the panel's limit and not
  // from the materials.
  Own({{kRosemary, 1000}, {kDew, 1000}});
  Open();
  Choose(kEssence);
  for (int i = 0; i < 120; ++i) {
    mix->IncreaseQty();
  }
  EXPECT_EQ(mix->targetCount(), 99);
  EXPECT_EQ(mix->targetQuantity->text(), "99");
  EXPECT_EQ(mix->slider->value(), 99.0F);
  for (int i = 0; i < 120; ++i) {
    mix->DecreaseQty();
  }
  EXPECT_EQ(mix->targetCount(), 1);
  // The value is set silently and the handler called by hand, which tests SliderMixCount alone. 42
  // units at 2 rosemary each give the 84 below.
  mix->slider->SetValueWithoutNotify(42.0F);
  mix->SliderMixCount();
  EXPECT_EQ(mix->targetCount(), 42);
  EXPECT_EQ(Amount(0), "84");
}

TEST_F(MixPanelTest, AModeOneRecipeMixesTheWholeQuantityInOneRequestWithoutAPopup) {
  Own({{kRosemary, 10}, {kDew, 10}});
  Open();
  Choose(kEssence);
  mix->SetTargetCount(3);
  // Optimizing is on, so the single request below shows that mode 1 ignores it.
  ASSERT_TRUE(mix->bPotionOptimized);
  mix->SecretMix();
  EXPECT_FALSE(mix->IsPopupShowing());
  EXPECT_TRUE(mix->IsMixScreenShowing());
  EXPECT_THAT(CombinesSent(), IsEmpty());  // the animation plays first
  Run(kAnimationSeconds + kFrame);
  EXPECT_THAT(CombinesSent(), ElementsAre("SendSecretCombine(1, 87, 3, 80, 6, 83, 3, 0, 0)"));
  EXPECT_FALSE(mix->bAutoMix());
  mix->SecretMixDone();
  EXPECT_FALSE(mix->IsMixScreenShowing());
}

TEST_F(MixPanelTest, MaterialsSpentBeforeTheAnimationEndsStopTheMix) {
  Own({{kRosemary, 10}, {kDew, 10}});
  Open();
  Choose(kEssence);
  mix->SecretMix();
  // The rosemary disappears while the animation plays. Holdings are checked again when it ends, so
  // nothing is sent and the screen closes.
  Own({{kDew, 10}});
  Run(kAnimationSeconds + kFrame);
  EXPECT_THAT(CombinesSent(), IsEmpty());
  EXPECT_FALSE(mix->IsMixScreenShowing());
}

TEST_F(MixPanelTest, TheBoosterPopupSaysWhetherMixingIsOptimized) {
  Own({{kEssence, 2000}, {kDew, 4000}});
  Open();
  Choose(kBooster);
  mix->SetTargetCount(3);
  mix->SecretMix();
  EXPECT_TRUE(mix->IsPopupShowing());
  EXPECT_EQ(mix->confirmText->text(),
            "Optimizing Potions/Boosters is enabled.\n\nDue to the delay enforced by KRO's Garden "
            "Server, please note that it will take approximately 10 seconds to mix 1 "
            "booster/potion.\n\nConfirm to mix 3 Sprout Booster? ");
  // Dismisses the popup without mixing, so the same target and quantity can be tried with
  // optimizing switched off.
  mix->CancelMix();
  mix->TogglePotionOptimized();
  EXPECT_TRUE(mix->optimizedOff->activeSelf());
  mix->SecretMix();
  EXPECT_EQ(mix->confirmText->text(),
            "Optimizing Potions/Boosters is disabled. Mixing outcome will be similar to mixing on "
            "Danzora PC.\n\nConfirm to mix 3 Sprout Booster?");
  mix->TogglePotionOptimized();
  EXPECT_EQ(messageBox.shown.back().text, SecretMixManager::kOptimizedEnabled);
  // PopupText is called directly because the panel stops at 99 and could not reach a quantity that
  // needs a separator.
  EXPECT_TRUE(SecretMixManager::PopupText(true, 1200, "Sprout Booster")
                  .ends_with("Confirm to mix 1,200 Sprout Booster? "));
}

TEST_F(MixPanelTest, TheOptimizedSequenceWaitsAfterEachAnswerAndShowsWhatItGained) {
  StartBoosterRun(3);
  const double start = scene.clock().time();
  EXPECT_TRUE(mix->bAutoMix());
  EXPECT_THAT(CombinesSent(), ElementsAre(kBoosterUnit));
  EXPECT_EQ(messageBox.shown.back().text, Progress(0, 3, 0, 0));
  EXPECT_FALSE(messageBox.shown.back().confirm);

  // The answer arrives at `start`, and the pause counts from it: 9.5 s after a booster, 5 s after
  // dens. 9.4 s must therefore send nothing, and the next 0.1 s must send the second unit.
  mix->GainReward(kBooster, 1);
  EXPECT_EQ(messageBox.shown.back().text, Progress(1, 3, 1, 0));
  Run(9.4);
  EXPECT_EQ(CombinesSent().size(), 1u);
  Run(0.1);
  EXPECT_EQ(CombinesSent().size(), 2u);
  mix->GainReward(0, 500);
  EXPECT_EQ(messageBox.shown.back().text, Progress(2, 3, 1, 500));
  Run(5.0);
  ASSERT_EQ(CombinesSent().size(), 3u);
  const std::vector<double> times = CombineTimes();
  // The tolerance is one 0.05 s frame plus a little for rounding, since a request can only go out
  // on a frame.
  EXPECT_NEAR(times[1] - start, 9.5, 0.051);
  EXPECT_NEAR(times[2] - times[1], 5.0, 0.051);

  mix->GainReward(kBooster, 1);
  EXPECT_FALSE(mix->bAutoMix());
  EXPECT_EQ(messageBox.closes, 1);
  // The gains are held back until the run ends and then queued as totals, two boosters and 500
  // dens, instead of one entry per answer.
  EXPECT_THAT(rewards.queued,
              ElementsAre("GainReward(1, 0, 92, 2, 1)", "GainReward(1, 0, 0, 500, 1)"));
  EXPECT_FALSE(mix->IsMixScreenShowing());
  Run(30);
  EXPECT_EQ(CombinesSent().size(), 3u);
}

TEST_F(MixPanelTest, TheFailSafeResendsAUnitThatGotNoAnswerIn12Seconds) {
  StartBoosterRun(3);
  // 11.8 s and then 12.2 s lie on either side of the limit, with room for frame rounding.
  Run(11.8);
  EXPECT_EQ(CombinesSent().size(), 1u);
  Run(0.4);
  EXPECT_THAT(CombinesSent(), ElementsAre(kBoosterUnit, kBoosterUnit));
}

TEST_F(MixPanelTest, ALateAnswerToAResentUnitNeverMixesPastTheQuantity) {
  StartBoosterRun(2);
  Run(12.1);
  ASSERT_EQ(CombinesSent().size(), 2u);  // the resend
  EXPECT_EQ(mix->RequestsInFlight(), 2);
  // The first answer was only late: both come.
  mix->GainReward(kBooster, 1);
  // One unit is answered and one is still in flight, which already makes the quantity of 2.
  // Nothing more may be sent, however long the second answer takes.
  Run(20);
  EXPECT_EQ(CombinesSent().size(), 2u);
  mix->GainReward(kBooster, 1);
  EXPECT_FALSE(mix->bAutoMix());
  EXPECT_THAT(rewards.queued, ElementsAre("GainReward(1, 0, 92, 2, 1)"));
  Run(40);
  EXPECT_EQ(CombinesSent().size(), 2u);
}

TEST_F(MixPanelTest, AfterALateAnswerTheNextUnitWaitsForTheLastAnswer) {
  StartBoosterRun(3);
  Run(12.1);
  mix->GainReward(kBooster, 1);
  Run(3);
  mix->GainReward(0, 100);
  const double second = scene.clock().time();
  // Counted from the start of the run, the answers come at about 12.1 s and 15.1 s. The third unit
  // is due 5 s after the second, near 20.1 s; timed from the first it would wait 9.5 s, until
  // about 21.6 s, and this check would fail.
  Run(5.1);
  ASSERT_EQ(CombinesSent().size(), 3u);
  EXPECT_NEAR(CombineTimes()[2] - second, 5.0, 0.051);
  mix->GainReward(kBooster, 1);
  EXPECT_FALSE(mix->bAutoMix());
  Run(40);
  EXPECT_EQ(CombinesSent().size(), 3u);
}

TEST_F(MixPanelTest, ARunWhoseAnswersStopEndsWithWhatItMixedAndAnOkButton) {
  StartBoosterRun(3);
  mix->GainReward(kBooster, 1);
  // Three silent fail-safe periods are not enough to give up, but the fourth is. Sending stops
  // earlier: one answered unit plus two unanswered requests already make 3.
  Run(3 * SecretMixManager::kFailSafeSeconds);
  EXPECT_TRUE(mix->bAutoMix());
  Run(SecretMixManager::kFailSafeSeconds + 1);
  EXPECT_FALSE(mix->bAutoMix());
  // The next unit 9.5 s after the answer and one resend: three units, no more.
  EXPECT_EQ(CombinesSent().size(), 3u);
  EXPECT_EQ(messageBox.shown.back().text,
            "The garden server has stopped answering. Mixing ended after 1/3.\n\nGained 1 Sprout "
            "Booster.");
  EXPECT_TRUE(messageBox.shown.back().confirm);
  EXPECT_THAT(rewards.queued, ElementsAre("GainReward(1, 0, 92, 1, 1)"));
  Run(60);
  EXPECT_EQ(CombinesSent().size(), 3u);
}

TEST_F(MixPanelTest, ClosingThePanelsEndsTheSequenceAndItsMessage) {
  StartBoosterRun(3);
  mix->GainReward(kBooster, 1);
  // The second unit would be due 9.5 s after the answer, so the 30 s below would reveal a sequence
  // that outlived its panel.
  mix->CloseMixUI();
  EXPECT_FALSE(mix->bAutoMix());
  EXPECT_FALSE(mix->IsShowing());
  EXPECT_EQ(messageBox.closes, 1);
  Run(30);
  EXPECT_EQ(CombinesSent().size(), 1u);
}

TEST_F(MixPanelTest, ThePartnersMixRedrawsTheShortages) {
  Own({{kRosemary, 6}, {kDew, 10}});
  Open();
  Choose(kEssence);
  mix->SetTargetCount(3);
  EXPECT_EQ(ShortageShown(0), "-");
  Own({{kRosemary, 2}, {kDew, 10}});
  // Own only replaces the record and redraws nothing. The reset recounts for the same target and
  // quantity: 3 essences need 6 rosemary, and with 2 left the shortage is 4.
  mix->SecretMixReset();
  EXPECT_EQ(ShortageShown(0), "4");
  EXPECT_FALSE(mix->btnMix->activeSelf());
  EXPECT_EQ(mix->targetSN, kEssence);
}

}  // namespace
}  // namespace bloomlet::secret_garden::testing
