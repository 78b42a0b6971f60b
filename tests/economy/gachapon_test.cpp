/*
 * Drives the garden slot machine through its price rule, opening and closing, spins and recharge
 * popups. The fixture wires a manager to bare scene nodes, and each scene test sets counters in
 * the garden record through Info(), calls the manager or its animation events directly, and then
 * reads node states, shown messages and the recorded requests. The counters have to be set before
 * the call that uses them. Requests pile up across calls, so tests that care about one step clear
 * the list just before it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "data/components/auxiliary_data.h"
#include "economy/gachapon_anim_event.h"
#include "economy/gachapon_manager.h"
#include "economy_fixture.h"
#include "engine/button.h"
#include "engine/text.h"

namespace bloomlet::economy {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The slot machine with its panel, counters, buttons and popup, on the real
// recharge table.
class SlotMachine : public ::testing::Test, public testing::EconomyTest {
 protected:
  // The panel, both animations and the popup start inactive and the choice view starts active, so
  // a changed state later in a test comes from the manager's calls. One frame runs between the
  // wiring and the login.
  SlotMachine() {
    scene.CreateNode("GameData").AddComponent<data::GardenRechargeData>();
    machine = &scene.CreateNode("Gachapon").AddComponent<GachaponManager>();
    machine->gachaponPanel = &Node("Panel", false);
    machine->gachaponChoice = &Node("Choice", true);
    machine->gachaponAnim = &Node("Anim", false);
    machine->gachaponGoldenAnim = &Node("Golden", false);
    machine->rechargePopup = &Node("Recharge", false);
    machine->txtRechargeMessage = &Node("RechargeText", true).AddComponent<engine::Text>();
    machine->txtGachaCount = &Node("Count", true).AddComponent<engine::Text>();
    machine->btnGacha = &Node("Spin", true).AddComponent<engine::Button>();
    machine->btnGachaGold = &Node("GoldSpin", true).AddComponent<engine::Button>();
    // This one component on the plain animation node reports the end of both kinds of spin, so the
    // tests call FinishGoldenAnimation() on it as well.
    events = &machine->gachaponAnim->AddComponent<GachaponAnimEvent>();
    scene.Frame(0.05);
    LogInAsRomeo();
  }

  engine::Node& Node(const std::string& name, bool active) {
    engine::Node& node = scene.CreateNode(name);
    node.SetActive(active);
    return node;
  }

  // Returned by reference, so an assignment in a test changes the record itself and not a copy.
  garden::UserGardenInfo& Info() { return garden->gardenInfo; }

  GachaponManager* machine = nullptr;
  GachaponAnimEvent* events = nullptr;
};

struct PriceCase {
  std::uint32_t gardenPoint;
  std::uint8_t rechargesLeft;
  std::uint32_t dens;
};

class RechargePrice : public SlotMachine, public ::testing::WithParamInterface<PriceCase> {};

// The price follows k, the recharges already used: allowance minus those left. With 50000 points
// the allowance is 3, so 3 left gives k = 0 and 50,000 DENs, and 1 left gives k = 2 and 400,000.
// With 40000 points and 2 left, k = 1 costs 200,000.
TEST_P(RechargePrice, RisesWithTheRechargesUsed) {
  Info().dwGardenPoint = GetParam().gardenPoint;
  Info().byGachaRecharge = GetParam().rechargesLeft;
  EXPECT_EQ(machine->GetDenCost(), GetParam().dens);
}

// Allowances: above 0 points 1, above 19999 2, above 39999 3, … above 179999 7.
INSTANTIATE_TEST_SUITE_P(Table, RechargePrice,
                         ::testing::Values(PriceCase{50000, 3, 50000}, PriceCase{50000, 1, 400000},
                                           PriceCase{40000, 2, 200000},
                                           // Equal to a row's points stays below it.
                                           PriceCase{39999, 2, 50000},
                                           // More left than allowed: k is negative.
                                           PriceCase{340, 2, 5000000}, PriceCase{340, 1, 50000}));

// Column 7 still has a price of its own, while 10 lies past the end and takes the last one. That
// is also the amount a negative k gets above: 340 points allow 1, and with 2 left k is -1.
TEST(RechargeDens, KPastTheTableTakesTheLastColumn) {
  EXPECT_EQ(GachaponManager::RechargeDens(10, 1), 5000000u);
  EXPECT_EQ(GachaponManager::RechargeDens(7, 1), 4000000u);
}

TEST_F(SlotMachine, OpeningResetsTellsThePartnerAndAsksForCounters) {
  Info().byGachaCount = 2;
  machine->ShowGachapon(true);
  EXPECT_TRUE(machine->IsOpen());
  EXPECT_EQ(machine->txtGachaCount->text(), "2");
  EXPECT_TRUE(machine->btnGacha->interactable());
  EXPECT_FALSE(machine->btnGachaGold->interactable());
  // ElementsAre also checks the order: the partner is told first, then fresh counters are
  // requested.
  EXPECT_THAT(requests.calls(),
              ElementsAre("SendUserAction(1, 1, 12)", "SendRequestNewGardenInfo()"));
}

// Closing a machine that was never opened must stay silent, or a stray call would cancel an icon
// that was never set.
TEST_F(SlotMachine, ClosingTellsTheServerOnlyWhenOpen) {
  machine->ShowGachapon(false);
  EXPECT_THAT(requests.calls(), IsEmpty());
  machine->ShowGachapon(true);
  requests.Clear();
  machine->ShowGachapon(false);
  EXPECT_THAT(requests.calls(), ElementsAre("SendCancelIcon()"));
}

// No spin counter is set here, so both kinds are refused with the same message and the choice view
// stays up.
TEST_F(SlotMachine, SpinWithoutSpinsIsRefused) {
  machine->ShowGachapon(true);
  requests.Clear();
  machine->StartGacha();
  machine->StartGoldenGacha();
  EXPECT_THAT(messages.shown,
              ElementsAre("Insufficient Gacha Spins!", "Insufficient Gacha Spins!"));
  EXPECT_TRUE(machine->gachaponChoice->activeSelf());
}

// Starting only swaps the views; the request waits for the end of the animation. Each end event
// sends its own request, even the golden one here, which had no golden spin before it.
TEST_F(SlotMachine, ASpinAsksForItsResultWhenItsAnimationEnds) {
  Info().byGachaCount = 1;
  machine->ShowGachapon(true);
  requests.Clear();
  machine->StartGacha();
  EXPECT_FALSE(machine->gachaponChoice->activeSelf());
  EXPECT_TRUE(machine->gachaponAnim->activeSelf());
  EXPECT_THAT(requests.calls(), IsEmpty());
  events->FinishAnimation();
  events->FinishGoldenAnimation();
  EXPECT_THAT(requests.calls(), ElementsAre("SendGardenGacha()", "SendGachaGolden()"));
}

// Waiting begins with the request at the end of the animation, not with the spin, and ends through
// ResetGachapon() or through closing the machine.
TEST_F(SlotMachine, OnlyASpinWhoseResultWasAskedForAwaitsIt) {
  Info().byGachaCount = 1;
  machine->ShowGachapon(true);
  machine->StartGacha();
  EXPECT_FALSE(machine->AwaitsSpinResult()) << "still spinning";
  events->FinishAnimation();
  EXPECT_TRUE(machine->AwaitsSpinResult());
  machine->ResetGachapon();
  EXPECT_FALSE(machine->AwaitsSpinResult()) << "the answer came";
  events->FinishGoldenAnimation();
  machine->ShowGachapon(false);
  EXPECT_FALSE(machine->AwaitsSpinResult()) << "the machine was left";
}

// Both popups share one node and one text, so the second call overwrites the first message. With
// 50000 points and 3 left no recharge is used yet, hence 50,000 DENs. Confirming after the golden
// popup sends a single request and hides the popup.
TEST_F(SlotMachine, RechargePopupsQuoteTheirPrices) {
  Info().dwGardenPoint = 50000;
  Info().byGachaRecharge = 3;
  Info().byGachaGoldRecharge = 1;
  machine->ShowRechargeGachaPopup();
  EXPECT_EQ(machine->txtRechargeMessage->text(),
            "The Garden Slot Machine recharge cost 50,000 DENs.\nWould you like to recharge?\nYou "
            "still have 3 remaining charges.");
  machine->ShowRechargeGachaGoldenPopup();
  EXPECT_EQ(machine->txtRechargeMessage->text(),
            "The Garden Gold Slot Machine recharge cost 3,500 Cash.\nWould you like to "
            "recharge?\nYou still have 1 remaining charges.");
  machine->ConfirmRechargeGacha();
  EXPECT_FALSE(machine->rechargePopup->activeSelf());
  EXPECT_THAT(requests.calls(), ElementsAre("SendRefilGacha(1)"));
}

TEST_F(SlotMachine, RechargeWithoutRechargesLeftIsRefused) {
  machine->ShowRechargeGachaPopup();
  EXPECT_FALSE(machine->rechargePopup->activeSelf());
  EXPECT_THAT(messages.shown,
              ElementsAre("error: Error recharging. You have insufficient recharge."));
}

}  // namespace
}  // namespace bloomlet::economy
