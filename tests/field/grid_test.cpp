/*
 * Checks how the grids are built from their layouts and how tiles record what stands on them. The
 * tests place objects through the fixture's managers, call grid or tile methods directly, and then
 * read links, sprite types and renderer state without any pointer input. TileAt follows view.mode,
 * so the secret grid's tiles can be looked up only after the mode is switched. Expansion levels
 * decide which couple tiles are usable, while secret tiles are opened one by one.
 */
#include <gmock/gmock.h>

#include "base/log_capture.h"
#include "engine/sprite.h"
#include "engine/sprite_renderer.h"
#include "field/accessories_manager.h"
#include "field/action_manager.h"
#include "field/footprint.h"
#include "field/garden_grid.h"
#include "field/garden_grid_manager.h"
#include "field/plant_manager.h"
#include "field/tile.h"
#include "field/worm_location.h"
#include "field_fixture.h"

namespace bloomlet::field {
namespace {

using testing::FieldTest;
using testing::kAccessory1x1;
using testing::kAccessory1x2;
using testing::kSeed1x1;
using testing::kSeed2x2;

using GridTest = FieldTest;

// The couple grid has 24 columns and 16 rows. Rows count from 1 and x runs fastest, so the keys
// begin (0, 1), (1, 1).
TEST_F(GridTest, CoupleLayoutHoldsTheBugLanesInFileOrder) {
  const GardenGridManager& grid = *field.coupleGrid;
  ASSERT_EQ(grid.tileKey.size(), 24u * 16u);
  EXPECT_EQ(grid.tileKey.front(), (GardenCoords{0, 1}));
  EXPECT_EQ(grid.tileKey[1], (GardenCoords{1, 1}));
  const auto* lanes = scene.Find("Bug Manager")->GetComponent<WormLanes>();
  ASSERT_EQ(lanes->wormLocation.size(), 10u);
  EXPECT_EQ(lanes->wormLocation[4].byID, 4);
  EXPECT_EQ(lanes->wormLocation[4].startPoint->name(), "Tile [3, 9]");
  EXPECT_EQ(lanes->wormLocation[4].endPoint->name(), "Tile [11, 9]");
  for (const WormLocation& lane : lanes->wormLocation) {
    EXPECT_TRUE(lane.startPoint && lane.endPoint);
  }
  const Tile& tile = TileAt(3, 9);
  // Tiles are 0.64 apart and rows run downwards, so (3, 9) lies at x 1.92, y -5.76.
  EXPECT_EQ(tile.node().localPosition(), (engine::Vec3{3 * 0.64F, -9 * 0.64F, 0}));
  EXPECT_TRUE(tile.masterEnable);
  EXPECT_EQ(TileAt(0, 5).expansion, 3);
  EXPECT_EQ(TileAt(5, 16).expansion, 2);
  EXPECT_EQ(field.secretGrid->tileKey.size(), 80u);
}

// Uses a fresh grid, as the fixture's own is already built. The missing sprites are reported
// first, even though the layout path is valid.
TEST_F(GridTest, BuildingWithoutPicturesOrRowsOnlyLogs) {
  LogCapture log;
  engine::Node& node = scene.CreateNode("Grid");
  auto& grid = node.AddComponent<GardenGrid>();
  grid.BuildGrids(GardenGrid::kCoupleLayoutPath);
  EXPECT_TRUE(log.Contains("[Garden Grid] Please setup sprites for tiles!"));
  // With sprites loaded the second build gets past that check and reaches the missing layout.
  grid.LoadTileSprites();
  grid.BuildGrids("Grids/none");
  EXPECT_TRUE(
      log.Contains("[Garden Grid] Invalid or Empty CSV File! (Path: Resources/Grids/none)"));
  EXPECT_EQ(node.childCount(), 0u);
}

TEST_F(GridTest, TwoByTwoPlantLinksFourTilesToItsAnchor) {
  AddPlant(1, kSeed2x2, 5, 6);
  for (const GardenCoords c : {GardenCoords{5, 6}, {6, 6}, {5, 7}, {6, 7}}) {
    const Tile& tile = TileAt(c.x, c.y);
    EXPECT_EQ(tile.LinkTile(), &TileAt(5, 6));
    EXPECT_EQ(tile.linkItem, LinkItem::Plant);
    // Only the anchor tile holds the object itself; the other three just point to the anchor, so
    // the plant is found once and not four times.
    EXPECT_EQ(static_cast<bool>(tile.linkObject), (c == GardenCoords{5, 6}));
  }
  EXPECT_EQ(TileAt(7, 6).LinkTile(), nullptr);
  // The picture stands at the footprint's centre.
  const engine::Vec3 anchor = TileAt(5, 6).node().position();
  const engine::Vec3 plant = field.plants->FindPlant(1)->node().parent()->position();
  // A footprint two tiles wide has its centre half a tile, 0.32, right of the anchor's centre, and
  // likewise half a tile below it.
  EXPECT_FLOAT_EQ(plant.x, anchor.x + 0.32F);
  EXPECT_FLOAT_EQ(plant.y, anchor.y - 0.32F);
}

// One stored row, 4, gives two results: the one-high accessory stands on row 5, the two-high one
// is anchored on row 4 and also covers row 5. AccessoryStoredY goes the other way, from tile row
// to stored row.
TEST_F(GridTest, AccessoryStoredRowDependsOnItsHeight) {
  AddAccessory(1, kAccessory1x1, 4, 4);
  AddAccessory(2, kAccessory1x2, 8, 4);
  EXPECT_EQ(TileAt(4, 5).linkItem, LinkItem::Accessory);
  EXPECT_EQ(TileAt(4, 4).linkItem, LinkItem::Null);
  EXPECT_EQ(TileAt(8, 4).LinkTile(), &TileAt(8, 4));
  EXPECT_EQ(TileAt(8, 5).LinkTile(), &TileAt(8, 4));
  EXPECT_EQ(AccessoryStoredY(5, 1), 4);
  EXPECT_EQ(AccessoryStoredY(5, 2), 5);
}

TEST_F(GridTest, BlueTilesByLinkKind) {
  AddPlant(1, kSeed1x1, 5, 6);
  AddAccessory(2, kAccessory1x1, 9, 5);
  field.coupleGrid->SetBlueTile(LinkItem::Accessory);
  // The one-high accessory stored at row 5 is found on row 6. Blue is SpriteType::Harvest here,
  // and the plant stays Normal until both kinds are asked for.
  EXPECT_EQ(TileAt(9, 6).spriteType(), SpriteType::Harvest);
  EXPECT_EQ(TileAt(5, 6).spriteType(), SpriteType::Normal);
  field.coupleGrid->SetObjectBlueTile();
  EXPECT_EQ(TileAt(5, 6).spriteType(), SpriteType::Harvest);
  EXPECT_EQ(TileAt(6, 6).spriteType(), SpriteType::Normal);
}

// At expansion level 1, tiles of level 0 and 1 light up and level 2 stays dark.
TEST_F(GridTest, OnlyUsableCoupleTilesLightUp) {
  garden->gardenInfo.byExpandLevel = 1;
  Tile& usable = TileAt(5, 5);
  Tile& levelOne = TileAt(5, 2);
  Tile& levelTwo = TileAt(5, 1);
  Tile& invisible = TileAt(6, 5);
  invisible.invisibleGrid = true;
  field.coupleGrid->SetDefaultTileActive(true);
  EXPECT_TRUE(usable.rendererActive());
  EXPECT_TRUE(levelOne.rendererActive());
  EXPECT_FALSE(levelTwo.rendererActive());
  EXPECT_FALSE(invisible.rendererActive());
  // An invisible tile still counts as active; only its renderer is kept off.
  EXPECT_TRUE(invisible.TileActive());
  field.coupleGrid->SetDefaultTileActive(false);
  EXPECT_FALSE(usable.rendererActive());
}

TEST_F(GridTest, FootprintOffTheGridHighlightsExistingTilesInTheCoupleGardenOnly) {
  // The last tile of the last row, so three of the four footprint tiles do not exist. The couple
  // garden still highlights the one that does.
  Tile& corner = TileAt(23, 16);
  corner.SetTileSpriteRange(true, 2, 2);
  EXPECT_TRUE(corner.rendererActive());
  EXPECT_EQ(corner.sortingOrder(), 4);
  EXPECT_EQ(corner.spriteType(), SpriteType::Disabled);  // level 3 > 0

  view.mode = GardenMode::SecretGarden;
  Tile& edge = TileAt(9, 8);
  // Opened first, so the tile stays dark because the footprint runs past column 9 and not because
  // the tile is closed.
  edge.use = true;
  edge.SetTileSpriteRange(true, 2, 1);
  EXPECT_FALSE(edge.rendererActive());
  Tile& inside = TileAt(3, 3);
  inside.use = true;
  inside.SetTileSpriteRange(true, 2, 1);
  EXPECT_EQ(inside.spriteType(), SpriteType::Enabled);
  EXPECT_EQ(TileAt(4, 3).spriteType(), SpriteType::Disabled);  // not opened
}

TEST_F(GridTest, ResetGridClearsEveryLink) {
  AddPlant(1, kSeed2x2, 5, 6);
  AddAccessory(2, kAccessory1x2, 9, 5);
  // Six tiles are covered but two objects are returned, one for each anchor.
  EXPECT_EQ(field.coupleGrid->GetAllTileObject().size(), 2u);
  field.coupleGrid->ResetGrid();
  EXPECT_TRUE(field.coupleGrid->GetAllTileObject().empty());
  field.coupleGrid->ForEachTile([](const Tile& tile) {
    EXPECT_EQ(tile.LinkTile(), nullptr);
    EXPECT_EQ(tile.linkItem, LinkItem::Null);
  });
}

// The 80 bytes are read as ten columns by eight rows, and tile rows start at 1. Byte 79 is column
// 9 of the eighth row, which is tile (9, 8).
TEST_F(GridTest, SecretTilesOpenFromTheServerOneRowDown) {
  std::vector<std::uint8_t> bytes(80, 0);
  bytes[0] = 1;
  bytes[79] = 1;
  field.secretGrid->ProcessTile(bytes);
  view.mode = GardenMode::SecretGarden;
  EXPECT_TRUE(TileAt(0, 1).use);
  EXPECT_TRUE(TileAt(9, 8).use);
  EXPECT_FALSE(TileAt(1, 1).use);
  // Takes the server's row, so row 2 opens tile row 3; SecretExpansionPosition turns the tile back
  // into the server's position.
  field.secretGrid->SetTileToUse(true, 7, 2);
  EXPECT_TRUE(TileAt(7, 3).use);
  EXPECT_EQ(SecretExpansionPosition({7, 3}), (GardenCoords{7, 2}));
  // Opened tiles light for every action but Expansion, closed ones only for it.
  field.secretGrid->SetDefaultTileActive(true);
  EXPECT_TRUE(TileAt(7, 3).rendererActive());
  EXPECT_EQ(TileAt(7, 3).spriteType(), SpriteType::Disabled);
  EXPECT_FALSE(TileAt(1, 1).rendererActive());
  field.actions->actionState = ActionState::Expansion;
  // The action is consulted when tiles are lit, so the call is repeated after the state changes,
  // and the two groups swap.
  field.secretGrid->SetDefaultTileActive(true);
  EXPECT_FALSE(TileAt(7, 3).rendererActive());
  EXPECT_TRUE(TileAt(1, 1).rendererActive());
}

// Both catalogues are present in the scene, so it is the missing entry 9999 that leads to the
// message and the default size.
TEST_F(GridTest, UnknownCatalogueEntryGivesAnEmptyFootprint) {
  LogCapture log;
  EXPECT_EQ(Tile::GetPlantTileSize(scene, 9999), (TileSize{}));
  EXPECT_TRUE(log.Contains("[Tile] [Transplant] Plant CSV Component is NULL!"));
  EXPECT_EQ(Tile::GetAccessoriesTileSize(scene, 9999), (TileSize{}));
  EXPECT_TRUE(log.Contains("[Tile] [Transplant] Accessories CSV Component is NULL!"));
}

}  // namespace
}  // namespace bloomlet::field
