/*
 * Places, moves, loads and removes accessories on the test field, then reads the result back from
 * the tiles, the manager's list and the scene nodes. Every placement passes through the
 * accessories manager, either by the fixture's AddAccessory or by a direct call when the page or
 * item matters. An accessory placed at row y is looked up on tile row y + 1, so the tile
 * coordinates in the checks are one row above those in the calls.
 */
#include <gmock/gmock.h>

#include "base/log_capture.h"
#include "engine/animator.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/sprite_renderer.h"
#include "field/accessories.h"
#include "field/accessories_manager.h"
#include "field/tile.h"
#include "field_fixture.h"

namespace bloomlet::field {
namespace {

using testing::FieldTest;
using testing::kAccessory1x1;
using testing::kAccessory1x2;
using testing::kAccessory2x1;
using testing::kAccessoryAnimated;

using AccessoriesTest = FieldTest;

TEST_F(AccessoriesTest, MovedAccessoryStandsOnItsNewRow) {
  AddAccessory(1, kAccessory1x1, 4, 6);
  // A 1x1 accessory placed at (4, 6) takes the single tile (4, 7), which links to itself.
  EXPECT_EQ(TileAt(4, 7).LinkTile(), &TileAt(4, 7));
  field.accessories->MoveAccessory(1, 4, 2, 0);
  // The move to (4, 2) must do both halves: free the old tile (4, 7) and take (4, 3).
  EXPECT_EQ(TileAt(4, 7).LinkTile(), nullptr);
  EXPECT_EQ(TileAt(4, 3).linkItem, LinkItem::Accessory);
  // The name carries the placement row 2, not the tile row 3, and has to be rebuilt by the move.
  EXPECT_EQ(field.accessories->FindAccessory(1)->node().parent()->name(),
            "Accessory [ID: 1, Item ID: 314, X: 4, Y: 2]");
}

TEST_F(AccessoriesTest, PartnerMovesShowTheEffectOfTheSize) {
  const Accessories& small = AddAccessory(1, kAccessory1x1, 4, 6);
  const Accessories& wide = AddAccessory(2, kAccessory2x1, 8, 6);
  field.accessories->ToggleMoveAccessory(true, 1);
  field.accessories->ToggleMoveAccessory(true, 2);
  // Exactly one of the two effects may be on: the 1x1 uses the small one, the 2x1 the other.
  EXPECT_TRUE(small.moveEffectSmall->activeSelf());
  EXPECT_FALSE(small.moveEffect->activeSelf());
  EXPECT_TRUE(wide.moveEffect->activeSelf());
  EXPECT_FALSE(wide.moveEffectSmall->activeSelf());
  field.accessories->ToggleMoveAccessory(false, 2);
  EXPECT_FALSE(wide.moveEffect->activeSelf());
}

TEST_F(AccessoriesTest, StillAccessoryWithoutPictureKeepsItsOwn) {
  const Accessories& still = AddAccessory(1, kAccessory1x2, 4, 6);
  EXPECT_FALSE(still.animator->enabled());
  EXPECT_EQ(still.picture->sprite(), nullptr);
  const Accessories& animated = AddAccessory(2, kAccessoryAnimated, 8, 6);
  EXPECT_TRUE(animated.animator->enabled());
  EXPECT_NE(animated.animator->controller(), nullptr);
}

TEST_F(AccessoriesTest, PlacementForAnotherPageCreatesNothing) {
  // The last argument is the page. Page 1 is not on screen, so neither a list entry nor a tile
  // link may appear.
  field.accessories->AddAccessory(1, kAccessory1x1, 4, 6, 0, 0, 1);
  EXPECT_TRUE(field.accessories->accessoriesList.empty());
  EXPECT_EQ(TileAt(4, 7).LinkTile(), nullptr);
}

TEST_F(AccessoriesTest, LoadRebuildsThePageAndRemoveFreesTheTiles) {
  garden::GardenAccessoryInfo a;
  a.dwItemSN = kAccessory2x1;
  a.byFieldItemID = 5;
  a.byXPos = 10;
  a.byYPos = 7;
  // The copy shares item and position with the first entry; only its id and page differ, so
  // loading page 0 must leave exactly one accessory.
  garden::GardenAccessoryInfo b = a;
  b.byFieldItemID = 6;
  b.byGardenPage = 1;
  garden->myAccessoriesData = {a, b};
  field.accessories->LoadGardenAccessories(0);
  ASSERT_EQ(field.accessories->accessoriesList.size(), 1u);
  // Two tiles wide from (10, 8): the second column links back to the first tile rather than to
  // itself.
  EXPECT_EQ(TileAt(11, 8).LinkTile(), &TileAt(10, 8));
  field.accessories->RemoveAccessory(5);
  // The checks wait one frame, so they do not claim that the node is gone as soon as
  // RemoveAccessory returns.
  Frame();
  EXPECT_EQ(TileAt(11, 8).LinkTile(), nullptr);
  EXPECT_TRUE(scene.FindAllWithTag("Accessory").empty());
}

TEST_F(AccessoriesTest, UnknownItemIsLoggedAndDropped) {
  // The capture has to exist before the call, or the two messages would be missed.
  LogCapture log;
  field.accessories->AddAccessory(1, 9999, 4, 6, 0, 0, 0);
  EXPECT_TRUE(log.Contains("Accessories Data cannot be found!"));
  EXPECT_TRUE(log.Contains("[Accessory] Accessories CSV Data is not setup in Accessory Data!"));
  EXPECT_TRUE(field.accessories->accessoriesList.empty());
}

}  // namespace
}  // namespace bloomlet::field
