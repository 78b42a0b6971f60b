/*
 * Plays a user's pointer and touch input against the field and checks the requests sent, the tile
 * highlights and the carried object. Apart from the one-touch case, the tests enter an action
 * through Choose and then hover, press and release. Requests are only recorded and get no reply,
 * so where the server's answer matters a test supplies it by calling AddHoldingPlant,
 * AddHoldingAccessory or MovePlant itself. Recorded requests pile up until they are cleared, which
 * is why several tests clear them just before the step they check.
 */
#include <gmock/gmock.h>

#include "engine/application.h"
#include "engine/input.h"
#include "engine/node.h"
#include "field/accessories_manager.h"
#include "field/action_manager.h"
#include "field/garden_grid_manager.h"
#include "field/plant.h"
#include "field/plant_manager.h"
#include "field/tile.h"
#include "field_fixture.h"

namespace bloomlet::field {
namespace {

using ::testing::ElementsAre;
using testing::FieldTest;
using ::testing::IsEmpty;
using testing::kAccessory1x1;
using testing::kAccessory1x2;
using testing::kSeed1x1;
using testing::kSeed2x2;

class InteractionTest : public FieldTest {
 protected:
  ActionManager& actions() { return *field.actions; }

  // Enters an action and lets nine frames pass before clearing the recorder, so later checks see
  // only what the following input caused. It also discards requests from an earlier action in the
  // same test.
  void Choose(ActionState state) {
    actions().SetActionState(state, ActionStateName(state), nullptr);
    Run(0.45);
    requests.Clear();
  }
};

// The 2x2 footprint from (5, 6) reaches (6, 7), where a plant already stands, so one covered tile
// out of four is enough to refuse the sowing.
TEST_F(InteractionTest, SowingStopsAtTheFirstCoveredTile) {
  AddPlant(1, kSeed1x1, 6, 7);
  actions().plantSeedId = kSeed2x2;
  Choose(ActionState::Sow);
  Hover(5, 6);
  EXPECT_EQ(TileAt(5, 6).spriteType(), SpriteType::Enabled);
  EXPECT_EQ(TileAt(6, 7).spriteType(), SpriteType::Disabled);
  Press();
  Release();
  EXPECT_THAT(requests.calls(), IsEmpty());
  // After the refused press the three free tiles are still highlighted.
  for (const GardenCoords c : {GardenCoords{5, 6}, {5, 7}, {6, 6}}) {
    EXPECT_EQ(TileAt(c.x, c.y).spriteType(), SpriteType::Enabled);
  }
  Click(9, 6);
  EXPECT_THAT(requests.calls(), ElementsAre("SendPlantSeed(501, 9, 6, 0)"));
  // A sowing that is sent clears its highlight, here checked on the far corner of the footprint
  // from (9, 6).
  EXPECT_EQ(TileAt(10, 7).spriteType(), SpriteType::Normal);
}

// The first click fails on the expansion level and the second on a seed id of 0, on an otherwise
// usable tile. The last repeats the first click at level 1, which shows that the level was what
// stopped it.
TEST_F(InteractionTest, SowingOnALockedRowOrWithoutASeedSendsNothing) {
  actions().plantSeedId = kSeed1x1;
  Choose(ActionState::Sow);
  Click(5, 2);  // expansion level 1
  actions().plantSeedId = 0;
  Click(5, 6);
  EXPECT_THAT(requests.calls(), IsEmpty());
  garden->gardenInfo.byExpandLevel = 1;
  actions().plantSeedId = kSeed1x1;
  Click(5, 2);
  EXPECT_THAT(requests.calls(), ElementsAre("SendPlantSeed(401, 5, 2, 0)"));
}

// Both clicks are on row 4, but the one-high accessory is sent as row 3 and the two-high one as
// row 4. Changing accessoryId is enough between clicks; the action goes on.
TEST_F(InteractionTest, PlacingAnAccessorySendsItsStoredRow) {
  actions().accessoryId = kAccessory1x1;
  Choose(ActionState::Settings);
  Click(8, 4);
  actions().accessoryId = kAccessory1x2;
  Click(12, 4);
  EXPECT_THAT(requests.calls(),
              ElementsAre("SendAddAccessory(314, 8, 3, 0)", "SendAddAccessory(311, 12, 4, 0)"));
}

TEST_F(InteractionTest, PickUpWaitsForTheServerThenDropsWhereThePointerIs) {
  AddPlant(1, kSeed2x2, 5, 6);
  Choose(ActionState::Transplant);
  // Not the anchor: pressing any covered tile picks up the plant it links to, here the one
  // anchored at (5, 6).
  Hover(6, 7);
  Press();
  EXPECT_THAT(requests.calls(), ElementsAre("SendUserAction(1, 0, 1)"));
  EXPECT_EQ(TileAt(5, 6).LinkTile(), &TileAt(5, 6));  // not lifted yet
  // Plays the server's confirmation. Only now are the old tiles freed and the plant's parent node
  // carried.
  field.plants->AddHoldingPlant(1);
  EXPECT_EQ(TileAt(5, 6).LinkTile(), nullptr);
  EXPECT_EQ(actions().transplantObj.get(), field.plants->FindPlant(1)->node().parent());
  Hover(22, 10);  // level 3: refused
  Hover(22, 16);  // the footprint runs off the grid but its tiles are free
  EXPECT_NEAR(actions().transplantObj->position().x, TileWorld(22, 16).x, 1e-4);
  requests.Clear();
  // Raised after the hover and before the release, so the drop is accepted at the new level.
  garden->gardenInfo.byExpandLevel = 3;
  Release();
  // The move is sent before the hold is given up. The first argument of SendUserAction is 1 on
  // picking up and 0 on letting go.
  EXPECT_THAT(requests.calls(),
              ElementsAre("SendMovePlant(1, 22, 16, 0)", "SendUserAction(0, 0, 1)"));
  EXPECT_FALSE(actions().transplantObj);
  // Plays the server's answer to the move, after which the new tiles are linked to the anchor at
  // (22, 16).
  field.plants->MovePlant(1, 22, 16, 0);
  EXPECT_EQ(TileAt(23, 16).LinkTile(), &TileAt(22, 16));
}

TEST_F(InteractionTest, DroppingOnACoveredTilePutsThePlantBack) {
  AddPlant(1, kSeed1x1, 5, 6);
  AddAccessory(2, kAccessory1x1, 9, 5);
  Choose(ActionState::Transplant);
  Hover(5, 6);
  Press();
  field.plants->AddHoldingPlant(1);
  // The accessory stored at row 5 is one high and so covers tile row 6, which makes this drop
  // place taken.
  Hover(9, 6);
  requests.Clear();
  Release();
  // No move is sent, and the plant is linked to its old tile again without waiting for an answer.
  EXPECT_THAT(requests.calls(), ElementsAre("SendUserAction(0, 0, 1)"));
  EXPECT_EQ(TileAt(5, 6).LinkTile(), &TileAt(5, 6));
  EXPECT_FALSE(field.plants->holdingPlant);
  EXPECT_FALSE(actions().transplantObj);
}

// The button is already up when the confirmation comes, so there is nothing to carry: the hold is
// given up and the accessory stays anchored at (9, 5).
TEST_F(InteractionTest, ReleasedBeforeTheConfirmationPutsBackWhenItArrives) {
  AddAccessory(2, kAccessory1x2, 9, 5);
  Choose(ActionState::Transplant);
  Hover(9, 6);
  Press();
  Release();
  EXPECT_THAT(requests.calls(), ElementsAre("SendUserAction(1, 2, 2)"));
  requests.Clear();
  field.accessories->AddHoldingAccessory(2);
  // The put-back is checked after a frame, so the field has had an update since the confirmation.
  Frame();
  EXPECT_THAT(requests.calls(), ElementsAre("SendUserAction(0, 2, 2)"));
  EXPECT_EQ(TileAt(9, 6).LinkTile(), &TileAt(9, 5));
  EXPECT_FALSE(actions().transplantObj);
}

TEST_F(InteractionTest, OnAPhoneTheCarriedPlantFollowsTheFirstTouch) {
  scene.application().SetPlatform(engine::Platform::Android);
  AddPlant(1, kSeed1x1, 5, 6);
  Choose(ActionState::Transplant);
  scene.input().TouchBeginWorld(0, TileWorld(5, 6));
  Frame();
  EXPECT_THAT(requests.calls(), ElementsAre("SendUserAction(1, 0, 1)"));
  field.plants->AddHoldingPlant(1);
  // The same touch id as at the start, so this is the carrying finger moving on.
  scene.input().TouchMoveWorld(0, TileWorld(12, 9));
  Frame();
  EXPECT_NEAR(actions().transplantObj->position().y, TileWorld(12, 9).y, 1e-4);
  requests.Clear();
  scene.input().TouchCancel(0);
  Frame();
  // A cancelled touch ends carrying as a release does: the drop goes to (12, 9).
  EXPECT_FALSE(actions().transplantObj);
  EXPECT_THAT(requests.calls(),
              ElementsAre("SendMovePlant(1, 12, 9, 0)", "SendUserAction(0, 0, 1)"));
}

TEST_F(InteractionTest, EndingTheActionWhileCarryingPutsTheObjectBack) {
  AddPlant(1, kSeed1x1, 5, 6);
  Choose(ActionState::Transplant);
  Hover(5, 6);
  Press();
  field.plants->AddHoldingPlant(1);
  Hover(9, 9);
  requests.Clear();
  actions().ResetActionState();
  // The hold is given up before the cancel is sent, and the plant is back on its tile at once.
  EXPECT_THAT(requests.calls(), ElementsAre("SendUserAction(0, 0, 1)", "SendCancelIcon()"));
  EXPECT_FALSE(actions().transplantObj);
  EXPECT_EQ(TileAt(5, 6).LinkTile(), &TileAt(5, 6));
  // The button was still down from the pick-up, so this release must not be taken for a drop; the
  // count stays at two.
  Release();  // no drop follows
  EXPECT_EQ(requests.calls().size(), 2u);
}

// Between the drop and the answer the old tile is free, so something else may be placed there.
// MovePlant must then leave a link alone if it no longer belongs to the moved plant.
TEST_F(InteractionTest, AMoveAnswerDoesNotUnlinkWhatNowStandsOnTheOldPlace) {
  AddPlant(1, kSeed1x1, 5, 6);
  Choose(ActionState::Transplant);
  Hover(5, 6);
  Press();
  field.plants->AddHoldingPlant(1);
  Hover(9, 9);
  Release();
  // The partner's accessory takes the old place before the answer comes.
  AddAccessory(4, kAccessory1x1, 5, 5);
  field.plants->MovePlant(1, 9, 9, 0);
  EXPECT_EQ(TileAt(5, 6).linkItem, LinkItem::Accessory);
  EXPECT_EQ(TileAt(9, 9).linkItem, LinkItem::Plant);
}

// Only the action that matches the plant's present need is sent: with clean at 3 and the others at
// 5, a water click does nothing and a dust click goes through.
TEST_F(InteractionTest, CareClicksFollowTheConditionBox) {
  Plant& plant = AddPlant(1, kSeed1x1, 5, 6, 5, 3, 5);  // needs dust
  ASSERT_EQ(plant.plantActionState, PlantActionState::Dust);
  Choose(ActionState::Water);
  Click(5, 6);
  EXPECT_THAT(requests.calls(), IsEmpty());
  Choose(ActionState::Dust);
  // The pointer is still over (5, 6) from the last click. Leaving and coming back makes it enter
  // the tile anew under the Dust action.
  Hover(8, 8);
  Hover(5, 6);
  EXPECT_EQ(TileAt(5, 6).spriteType(), SpriteType::Enabled);
  Press();
  Release();
  EXPECT_THAT(requests.calls(), ElementsAre("SendDust(1, 5, 6, 0)"));
  EXPECT_TRUE(plant.isBusy);
  EXPECT_TRUE(plant.effectDust->activeSelf());
  Press();
  Release();  // busy: within 0.8 seconds
  EXPECT_EQ(requests.calls().size(), 1u);
}

// SetActionState is called directly, so requests sent on entering the action are kept.
TEST_F(InteractionTest, ManualCareIsOffWhileOneTouchRunsForIt) {
  AddPlant(1, kSeed1x1, 5, 6, 3, 5, 5);
  actions().EnableOneTouch(true);
  actions().isOneTouchWater = true;
  actions().SetActionState(ActionState::Water, "Water", nullptr);
  Run(0.45);
  Click(5, 6);
  // One-touch may send water requests of its own, so any number of them passes. The inactive water
  // effect is what shows that the click itself did nothing.
  for (const auto& call : requests.calls()) {
    EXPECT_EQ(call, "SendWaterFlower(1, 5, 6, 0)");
  }
  EXPECT_FALSE(field.plants->FindPlant(1)->effectWater->activeSelf());
}

// At growth 5 the effect still plays and the plant becomes busy, but an error message takes the
// place of the request. The second plant, at growth 3, gets its booster request and the second
// booster effect.
TEST_F(InteractionTest, NutrientsOnAFullGrownPlantOnlyShowTheMessage) {
  Plant& plant = AddPlant(1, kSeed1x1, 5, 6, 5, 5, 5, 5);
  Choose(ActionState::Nutrients);
  Click(5, 6);
  EXPECT_THAT(requests.calls(), IsEmpty());
  EXPECT_TRUE(plant.isBusy);
  EXPECT_TRUE(plant.effectNutrients->activeSelf());
  EXPECT_THAT(messageBox.shown, ElementsAre("Error: Flower is already at maximum growth!"));
  AddPlant(2, kSeed1x1, 8, 6, 5, 5, 5, 3);
  actions().boosterId = 93;
  Click(8, 6);
  EXPECT_THAT(requests.calls(), ElementsAre("SendBoostFlower(2, 93)"));
  EXPECT_TRUE(field.plants->FindPlant(2)->effectBooster[1]->activeSelf());
}

TEST_F(InteractionTest, HarvestRevivalAndDeleteSendTheirRequests) {
  AddPlant(1, kSeed1x1, 5, 6, 5, 5, 5, 5);
  // Water, clean and fertilizer are all 0, which makes this the dead plant that Revival accepts.
  AddPlant(2, kSeed1x1, 7, 6, 0, 0, 0, 2);
  AddAccessory(3, kAccessory1x1, 9, 5);
  Choose(ActionState::Harvest);
  // No answer to the harvest is played, so the plant is still standing for the later clicks on (5,
  // 6).
  Click(5, 6);
  EXPECT_THAT(requests.calls(), ElementsAre("SendHarvestPlant(1, 5, 6, 0, 0)"));
  Choose(ActionState::Revival);
  Click(5, 6);  // alive: nothing
  Click(7, 6);
  EXPECT_THAT(requests.calls(), ElementsAre("SendRevival(2)"));
  Choose(ActionState::Delete);
  Click(5, 6);  // a plant: nothing
  Click(9, 6);
  EXPECT_THAT(requests.calls(), ElementsAre("SendDeleteAccessory(3, 0)"));
}

// The plant is fully grown and would be harvested otherwise, so each click is stopped by its own
// condition. The window is closed again before the page changes, to test the page alone.
TEST_F(InteractionTest, TouchesAreIgnoredWhileAWindowIsOpenOrThePageIsLocked) {
  AddPlant(1, kSeed1x1, 5, 6, 5, 5, 5, 5);
  Choose(ActionState::Harvest);
  view.windowOpen = true;
  Click(5, 6);
  view.windowOpen = false;
  view.page = 1;
  Click(5, 6);
  EXPECT_THAT(requests.calls(), IsEmpty());
}

TEST_F(InteractionTest, ExpandingASecretTileSendsTheRowAbove) {
  // Set before Choose, so the action starts in the secret garden.
  view.mode = GardenMode::SecretGarden;
  Choose(ActionState::Expansion);
  Hover(7, 3);
  // Expansion aims at closed tiles, so a tile not yet opened shows as Enabled.
  EXPECT_EQ(TileAt(7, 3).spriteType(), SpriteType::Enabled);
  Press();
  Release();
  // Tile row 3 is sent as row 2. One expansion also ends the action, which is why a cancel follows
  // and the state returns to Null.
  EXPECT_THAT(requests.calls(),
              ElementsAre("SendExpandSecretGarden(7, 2)", "SendSecretCancelIcon()"));
  EXPECT_EQ(actions().actionState, ActionState::Null);
}

}  // namespace
}  // namespace bloomlet::field
