/*
 * Drives the action manager through choosing, switching, cancelling and one-touch runs, and judges
 * it by the recorded requests, their send times and the tiles. A button press reports the choice
 * at once, while the action itself opens over about 0.4 seconds of scene time, so tests call Run
 * before they look at the state. One-touch has to be enabled before the action is chosen; the run
 * then sends its requests by itself until it finds nothing to do or another action replaces it.
 * ResetActionState ends an action with a cancel notice, ResetActionState2(false) without one.
 */
#include <gmock/gmock.h>

#include "engine/button.h"
#include "engine/clock.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "field/action_controller.h"
#include "field/action_manager.h"
#include "field/garden_grid_manager.h"
#include "field/one_touch_toggle.h"
#include "field/plant.h"
#include "field/plant_manager.h"
#include "field/tile.h"
#include "field_fixture.h"
#include "ui/market_openers.h"

namespace bloomlet::field {
namespace {

using ::testing::ElementsAre;
using testing::FieldTest;
using testing::kAccessory1x1;
using testing::kSeed1x1;

class ActionTest : public FieldTest {
 protected:
  ActionManager& actions() { return *field.actions; }

  // An action bar button for `state`.
  ActionController& Button(ActionState state, ActionMode mode = ActionMode::Action) {
    // `btnAction` is not assigned here: the controller finds the Button on its own node, at the
    // latest during the Frame below. Joining `actionList` lets the manager reach the controller,
    // for instance to swap its one-touch buttons.
    engine::Node& node = scene.CreateNode(ActionStateName(state));
    node.AddComponent<engine::Button>();
    auto& controller = node.AddComponent<ActionController>();
    controller.actionState = state;
    controller.actionMode = mode;
    Frame();
    actions().actionList.emplace_back(&controller);
    return controller;
  }

  // Sent times relative to `start` for the calls named `name`.
  std::vector<double> TimesOf(const std::string& prefix, double start) const {
    std::vector<double> times;
    for (const auto& s : requests.sent) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test
      // and the arguments in the call text do not matter.
      if (s.call.rfind(prefix, 0) == 0) {
        times.push_back(s.time - start);
      }
    }
    return times;
  }
};

TEST_F(ActionTest, OneTouchWaterServesPlantsRowByRow) {
  // The first of the three numbers is 4 on each plant, which leaves each one in need of water.
  AddPlant(1, kSeed1x1, 3, 6, 4, 5, 5);  // A
  AddPlant(2, kSeed1x1, 2, 6, 4, 5, 5);  // B
  AddPlant(3, kSeed1x1, 9, 5, 4, 5, 5);  // C
  actions().EnableOneTouch(true);
  const double start = scene.clock().time();
  actions().SetActionState(ActionState::Water, "Water", nullptr);
  // 0.4 for the opening steps, 0.3 before the run gets going and three rounds of 0.35 make 1.75
  // seconds.
  Run(0.4 + 0.3 + 0.35 * 3);
  const auto calls = requests.calls();
  ASSERT_GE(calls.size(), 3u);
  // Row 5 comes before row 6, and within row 6 column 2 before column 3. The ids come out as 3, 2,
  // 1, so neither id nor order of adding can explain the result.
  EXPECT_EQ(calls[0], "SendWaterFlower(3, 9, 5, 0)");
  EXPECT_EQ(calls[1], "SendWaterFlower(2, 2, 6, 0)");
  EXPECT_EQ(calls[2], "SendWaterFlower(1, 3, 6, 0)");
  const auto times = TimesOf("SendWaterFlower", start);
  // Requests leave on whole frames, so the gap may be off by a little.
  EXPECT_NEAR(times[1] - times[0], 0.35, 0.051);
  EXPECT_NEAR(times[2] - times[1], 0.35, 0.051);
  EXPECT_TRUE(field.plants->FindPlant(3)->effectWaterOneTouch->activeSelf());
}

TEST_F(ActionTest, OneTouchWithNothingToDoEndsAfterFourIdleRounds) {
  // With all its numbers at 5 the plant needs no dusting, and each round stays idle.
  AddPlant(1, kSeed1x1, 3, 6, 5, 5, 5);
  actions().EnableOneTouch(true);
  actions().SetActionState(ActionState::Dust, "Dust", nullptr);
  Run(0.4);  // the opening steps
  EXPECT_EQ(actions().actionState, ActionState::Dust);
  // Taken after the opening steps, so the 4.3 seconds checked below cover the idle rounds alone.
  const double prepared = scene.clock().time();
  // Still running after 4.2 seconds and over by 4.4, which pins the end from both sides.
  Run(4.2);
  EXPECT_EQ(actions().actionState, ActionState::Dust);
  Run(0.2);
  EXPECT_EQ(actions().actionState, ActionState::Null);
  EXPECT_THAT(requests.calls(), ElementsAre("SendCancelIcon()"));
  EXPECT_NEAR(requests.sent[0].time - prepared, 4.3, 0.051);
}

TEST_F(ActionTest, SwitchingActionsSkipsTheOpeningWaitsAndStopsOneTouch) {
  AddPlant(1, kSeed1x1, 3, 6, 4, 5, 5);
  actions().EnableOneTouch(true);
  actions().SetActionState(ActionState::Water, "Water", nullptr);
  Run(0.45);
  ASSERT_EQ(actions().actionState, ActionState::Water);
  actions().SetActionState(ActionState::Harvest, "Harvest", nullptr);
  // Checked without any Run in between: the 0.4 second opening applies only when no action is in
  // hand.
  EXPECT_EQ(actions().actionState, ActionState::Harvest);
  EXPECT_TRUE(TileAt(3, 6).rendererActive());
  EXPECT_EQ(TileAt(3, 6).spriteType(), SpriteType::Harvest);
  // The plant still wants water, so a one-touch run that outlived the switch would send a request
  // within these 2 seconds.
  Run(2);
  EXPECT_TRUE(requests.calls().empty());
}

TEST_F(ActionTest, OneTouchOnALockedPageEndsAtOnce) {
  AddPlant(1, kSeed1x1, 3, 6, 4, 5, 5);
  // The second page has not been unlocked in `gardenInfo`, so the run must end with the cancel
  // notice and without any care request.
  view.page = 1;
  actions().EnableOneTouch(true);
  actions().SetActionState(ActionState::Fertilize, "Fertilize", nullptr);
  Run(0.4 + 0.35);
  EXPECT_EQ(actions().actionState, ActionState::Null);
  EXPECT_THAT(requests.calls(), ElementsAre("SendCancelIcon()"));
}

TEST_F(ActionTest, CanActionByGardenAndPage) {
  EXPECT_TRUE(actions().CanAction());
  view.page = 1;
  EXPECT_FALSE(actions().CanAction());
  // Unlocking the second page opens page index 1 only; index 2 stays closed on the couple field,
  // yet is allowed in the secret garden.
  garden->gardenInfo.bySecondPage = 1;
  EXPECT_TRUE(actions().CanAction());
  view.page = 2;
  EXPECT_FALSE(actions().CanAction());
  view.mode = GardenMode::SecretGarden;
  EXPECT_TRUE(actions().CanAction());
}

TEST_F(ActionTest, ButtonChoosesOnceAndTellsThePartner) {
  ActionController& water = Button(ActionState::Water);
  water.btnAction->Press();
  EXPECT_TRUE(water.isAction);
  EXPECT_FALSE(water.btnAction->IsInteractable());
  // Calls the handler directly, past the button that no longer accepts presses, so the handler
  // itself has to ignore the repeat. Otherwise a second request and a second menu close would show
  // up.
  water.OnActionPressed();  // already chosen
  EXPECT_THAT(requests.calls(), ElementsAre("SendUserAction(1, 1, 4)"));
  EXPECT_EQ(view.menuCloses, 1);
  Run(0.45);
  EXPECT_EQ(actions().actionState, ActionState::Water);
  EXPECT_TRUE(actions().btnClose == nullptr || actions().btnClose->activeSelf());
}

TEST_F(ActionTest, TheCancelInputPutsTheToolDownAndTellsThePartner) {
  ActionController& water = Button(ActionState::Water);
  // Nothing in hand: nothing to put down, nothing sent.
  scene.input().Cancel();
  Run(0.1);
  EXPECT_TRUE(requests.calls().empty());
  // Right after the press, while the action opens, and once it is open.
  for (const double opened : {0.1, 0.45}) {
    requests.sent.clear();
    water.btnAction->Press();
    Run(opened);
    scene.input().Cancel();
    Run(0.3);
    EXPECT_EQ(actions().actionState, ActionState::Null) << opened;
    EXPECT_FALSE(water.isAction) << opened;
    EXPECT_TRUE(water.btnAction->IsInteractable()) << opened;
    EXPECT_THAT(requests.calls(), ElementsAre("SendUserAction(1, 1, 4)", "SendCancelIcon()"))
        << opened;
  }
}

TEST_F(ActionTest, SecretGardenButtonsSendTheSecretIds) {
  view.mode = GardenMode::SecretGarden;
  // These ids differ from the ones on the couple field: Water is sent as 4 there and as 3 here.
  const std::vector<std::pair<ActionState, int>> cases = {{ActionState::Harvest, 2},
                                                          {ActionState::Water, 3},
                                                          {ActionState::Fertilize, 4},
                                                          {ActionState::Revival, 5},
                                                          {ActionState::Expansion, 12}};
  for (const auto& [state, id] : cases) {
    requests.Clear();
    Button(state).OnActionPressed();
    // Stops the test before `back()` is called on an empty list.
    ASSERT_FALSE(requests.calls().empty());
    EXPECT_EQ(requests.calls().back(), "SendSecretUserAction(1, " + std::to_string(id) + ")");
  }
}

TEST_F(ActionTest, TheSecretFieldsSwitchesFollowTheAction) {
  view.mode = GardenMode::SecretGarden;
  Button(ActionState::Harvest).OnActionPressed();
  Run(1.0);
  // Order matters: coupon collection goes off first, then old marks are cleared, and only then are
  // the new ones shown.
  EXPECT_EQ(screens.Calls("SetSecret"), (std::vector<std::string>{"SetSecretCouponCollection(0)",
                                                                  "SetSecretHarvestCondition(0)",
                                                                  "SetSecretHarvestCondition(1)"}));
  // Leaves only the calls made by the ending for the second comparison.
  screens.calls.clear();
  field.actions->ResetActionState();
  EXPECT_EQ(screens.Calls("SetSecret"), (std::vector<std::string>{"SetSecretCouponCollection(1)",
                                                                  "SetSecretHarvestCondition(0)"}));
}

// Records the tabs asked for, in order, in place of a real market.
class FakeMarket final : public ui::ICoupleMarketOpener {
 public:
  std::vector<int> tabs;
  void ShowOwnItems(int tab) override { tabs.push_back(tab); }
};

TEST_F(ActionTest, ItemButtonsOpenTheMarketTab) {
  FakeMarket market;
  scene.Provide<ui::ICoupleMarketOpener>(&market);
  Button(ActionState::Sow, ActionMode::Items).OnActionPressed();
  Button(ActionState::Settings, ActionMode::Items).OnActionPressed();
  // Sow opens tab 1 and Settings tab 2; Water in items mode must open nothing, so only two entries
  // are expected.
  Button(ActionState::Water, ActionMode::Items).OnActionPressed();  // not an items button
  EXPECT_THAT(market.tabs, ElementsAre(1, 2));
  // The market is local to this test while the scene outlives it, so it must be withdrawn before
  // it goes out of scope.
  scene.Withdraw<ui::ICoupleMarketOpener>(&market);
}

TEST_F(ActionTest, EndingWithoutNoticeSendsNothing) {
  actions().SetActionState(ActionState::Sow, "Sow", nullptr);
  Run(0.45);
  EXPECT_TRUE(TileAt(5, 5).rendererActive());
  // Hides the tiles quietly; the later ResetActionState still sends its notice although no action
  // is in hand any more.
  actions().ResetActionState2(false);
  EXPECT_TRUE(requests.calls().empty());
  EXPECT_FALSE(TileAt(5, 5).rendererActive());
  actions().ResetActionState();
  EXPECT_THAT(requests.calls(), ElementsAre("SendCancelIcon()"));
}

TEST_F(ActionTest, DeletePaintsOnlyAccessoryTiles) {
  AddPlant(1, kSeed1x1, 3, 6);
  AddAccessory(2, kAccessory1x1, 8, 5);
  actions().SetActionState(ActionState::Delete, "Delete", nullptr);
  Run(0.45);
  // The accessory placed at (8, 5) is marked on tile row 6, with the same sprite that harvesting
  // uses. The plant's tile is in that row too and must stay Normal.
  EXPECT_EQ(TileAt(8, 6).spriteType(), SpriteType::Harvest);
  EXPECT_EQ(TileAt(3, 6).spriteType(), SpriteType::Normal);
}

TEST_F(ActionTest, OneTouchTogglesSwapAndFlipTheFlag) {
  ActionController& dust = Button(ActionState::Dust);
  engine::Node& on = scene.CreateNode("On");
  engine::Node& off = scene.CreateNode("Off");
  dust.btnOneTouchOn = &on;
  dust.btnOneTouchOff = &off;
  auto& toggle = on.AddComponent<OneTouchToggle>();
  on.AddComponent<engine::Button>();
  toggle.actionState = ActionState::Dust;
  toggle.btnOther = &off;
  // Reaches the two nodes through the controller in `actionList`, which is why they are attached
  // to it first.
  actions().EnableOneTouch(true);
  EXPECT_TRUE(on.activeSelf());
  EXPECT_FALSE(off.activeSelf());
  // One press has to do three things: clear the Dust flag, hide its own node and show the other.
  toggle.OnTogglePressed();
  EXPECT_FALSE(actions().isOneTouchDust);
  EXPECT_FALSE(on.activeSelf());
  EXPECT_TRUE(off.activeSelf());
}

}  // namespace
}  // namespace bloomlet::field
