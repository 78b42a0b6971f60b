/*
 * Checks how a plant turns its care levels, growth and vitamin into what the player sees, and how
 * the plant manager places, updates, moves and removes plants. Most tests create plants through
 * the fixture's AddPlant, change them through field.plants and read the Plant's state directly.
 * Timed behaviour is driven by Run, with one check shortly before the expected moment and one
 * shortly after. Manager calls that name a page must affect plants on the displayed page and leave
 * it alone otherwise.
 */
#include <gmock/gmock.h>

#include "base/log_capture.h"
#include "engine/animator.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/sprite_renderer.h"
#include "field/action_effect.h"
#include "field/master_animator.h"
#include "field/plant.h"
#include "field/plant_manager.h"
#include "field_fixture.h"

namespace bloomlet::field {
namespace {

using testing::FieldTest;
using testing::kSeed1x1;
using testing::kSeed2x2;

using PlantTest = FieldTest;

// The three levels go to AddPlant in this order; the flags are the expected look.
struct LookCase {
  std::uint8_t w, c, f;
  bool good, goodEffect, badEffect, dimmed;
};

class PlantLookTest : public FieldTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(PlantLookTest, ConditionDrivesTheLook) {
  const LookCase& look = GetParam();
  Plant& plant = AddPlant(1, kSeed1x1, 5, 6, look.w, look.c, look.f, 3);
  EXPECT_EQ(plant.animator()->GetBool("Good"), look.good);
  EXPECT_EQ(plant.goodEffect->activeSelf(), look.goodEffect);
  EXPECT_EQ(plant.badEffect->activeSelf(), look.badEffect);
  EXPECT_EQ(plant.isDimmed(), look.dimmed);
  // A dimmed picture has alpha 175/255, about 0.69; otherwise it is fully opaque.
  const float channel = look.dimmed ? 175 / 255.0F : 1.0F;
  EXPECT_FLOAT_EQ(plant.picture()->color().a, channel);
  EXPECT_TRUE(plant.animator()->enabled());
}

// In these rows the look follows the lowest level: 5 gives Good and the good effect, 4 the effect
// alone, 3 neither, 2 dims the picture, and 1 or 0 adds the bad effect. The total does not decide
// it: (1, 5, 5) and (3, 5, 3) both add up to 11 but look different.
INSTANTIATE_TEST_SUITE_P(Looks, PlantLookTest,
                         ::testing::Values(LookCase{5, 5, 5, true, true, false, false},
                                           LookCase{5, 5, 4, false, true, false, false},
                                           LookCase{3, 2, 5, false, false, false, true},
                                           LookCase{1, 5, 5, false, false, true, true},
                                           LookCase{0, 5, 5, false, false, true, true},
                                           LookCase{3, 5, 3, false, false, false, false}));

TEST_F(PlantTest, DeadPlantShowsItsStagePictureWithoutRingOrBox) {
  // All three levels are 0 here. A single 0, as in the look case (0, 5, 5), leaves the animator
  // running. The picture name takes its 3 from the growth level, and the vitamin level of 2 shows
  // no ring on a dead plant.
  Plant& plant = AddPlant(1, kSeed1x1, 5, 6, 0, 0, 0, 3, 2);
  EXPECT_TRUE(plant.IsPlantDead());
  EXPECT_FALSE(plant.animator()->enabled());
  EXPECT_EQ(plant.picture()->sprite()->name, "dead_3");
  EXPECT_EQ(plant.ringLevel(), 0);
  EXPECT_FALSE(plant.conditionBox->activeSelf());
  EXPECT_EQ(plant.plantActionState, PlantActionState::Null);
  // Revived, it shows its own picture again.
  field.plants->UpdateStatusPlant(1, 1, 1, 1, 0);
  EXPECT_NE(plant.picture()->sprite()->name, "dead_3");
  EXPECT_TRUE(plant.animator()->enabled());
}

TEST_F(PlantTest, NutrientRingFollowsTheVitaminLevel) {
  Plant& plant = AddPlant(1, kSeed1x1, 5, 6, 5, 5, 5, 1, 2);
  EXPECT_EQ(plant.ringLevel(), 2);
  // Ring levels start at 1 and sprites at index 0, so level 2 uses ringSprites[1]. Level 0 means
  // no ring.
  EXPECT_EQ(plant.nutrientRingRenderer->sprite(), plant.ringSprites[1]);
  plant.SetVitamin(0);
  EXPECT_EQ(plant.ringLevel(), 0);
}

TEST_F(PlantTest, ConditionBoxShowsOneNeedOnly) {
  Plant& cared = AddPlant(1, kSeed1x1, 5, 6, 5, 5, 5);
  EXPECT_FALSE(cared.conditionBox->activeSelf());
  // Level 4 already counts as a need, and water is the one level below 5. Repeating this for ids
  // 10 to 29 on X 2 to 21 makes it unlikely that an icon chosen without regard to the levels would
  // pass.
  for (int i = 0; i < 20; ++i) {
    Plant& thirsty = AddPlant(static_cast<std::uint8_t>(10 + i), kSeed1x1,
                              static_cast<std::uint8_t>(2 + i), 8, 4, 5, 5);
    EXPECT_EQ(thirsty.plantActionState, PlantActionState::Water);
    EXPECT_TRUE(thirsty.conditionIcons[0]->activeSelf());
    EXPECT_FALSE(thirsty.conditionIcons[1]->activeSelf());
  }
}

TEST_F(PlantTest, CareResultRefreshesTheBoxOneSecondLater) {
  Plant& plant = AddPlant(1, kSeed1x1, 5, 6, 3, 5, 5, 2);
  ASSERT_EQ(plant.plantActionState, PlantActionState::Water);
  // The new water level, 4, is still below 5, so the need has to come back. Until then the box is
  // cleared and the care effect plays.
  field.plants->UpdateWaterPlant(1, 4, 3);
  EXPECT_EQ(plant.WaterState(), 4);
  EXPECT_EQ(plant.GrowthLevel(), 3);
  EXPECT_EQ(plant.animator()->GetInteger("Level"), 3);
  EXPECT_EQ(plant.plantActionState, PlantActionState::Null);
  EXPECT_TRUE(plant.effectAction->activeSelf());
  // 0.9 and then 1.1 seconds after the answer lie on either side of the one-second refresh, so the
  // test does not depend on the exact frame.
  Run(0.9);
  EXPECT_EQ(plant.plantActionState, PlantActionState::Null);
  Run(0.2);
  EXPECT_EQ(plant.plantActionState, PlantActionState::Water);
  EXPECT_FALSE(plant.effectAction->activeSelf());
}

TEST_F(PlantTest, BoostersChangeEveryPlantOfThePage) {
  const std::array<std::uint8_t, 4> levels = {1, 3, 4, 5};
  for (std::uint8_t i = 0; i < levels.size(); ++i) {
    AddPlant(static_cast<std::uint8_t>(i + 1), kSeed1x1, static_cast<std::uint8_t>(3 + i), 6, 5, 5,
             5, levels[i], i == 0 ? 1 : 0);
  }
  // Growth stops at 5: with 2 added, 1 becomes 3, 3 becomes 5, and 4 and 5 stay within the limit.
  // The vitamin booster fills plants at 0 but does not replace a level already there, so the first
  // plant keeps its 1.
  field.plants->UpdateGrowthAllPlant(2, 0);
  field.plants->UpdateVitaminAllPlant(3, 0);
  const std::array<std::uint8_t, 4> grown = {3, 5, 5, 5};
  for (std::uint8_t i = 0; i < grown.size(); ++i) {
    const Plant& plant = *field.plants->FindPlant(static_cast<std::uint8_t>(i + 1));
    EXPECT_EQ(plant.GrowthLevel(), grown[i]);
    EXPECT_EQ(plant.Vitamin(), i == 0 ? 1 : 3);
  }
}

TEST_F(PlantTest, BoostersOfAnotherPageLeaveThePlantsOnScreenAlone) {
  const Plant& plant = AddPlant(1, kSeed1x1, 3, 6, 5, 5, 5, 2, 0);
  // The second argument is the page. Applied here by mistake, these calls would give growth 4 and
  // vitamin 3.
  field.plants->UpdateGrowthAllPlant(2, 1);
  field.plants->UpdateVitaminAllPlant(3, 1);
  EXPECT_EQ(plant.GrowthLevel(), 2);
  EXPECT_EQ(plant.Vitamin(), 0);
}

TEST_F(PlantTest, PlantsOfAnotherPageAreNotPlaced) {
  // The sixth argument is the page, followed by the growth level. PlantSeed takes the water level
  // last of the three care levels, whereas AddPlant takes it first.
  field.plants->PlantSeed(true, 1, kSeed1x1, 5, 6, 1, 1, 0, 5, 5, 5, 0, 0, 0);
  EXPECT_TRUE(field.plants->plantList.empty());
  EXPECT_EQ(TileAt(5, 6).LinkTile(), nullptr);
}

TEST_F(PlantTest, HarvestMarksPreferDeadOverFullGrown) {
  // This plant is both dead and at full growth 5, so it shows which mark wins. The young one at
  // growth 4 gets none.
  const Plant& dead = AddPlant(1, kSeed1x1, 3, 6, 0, 0, 0, 5);
  const Plant& ripe = AddPlant(2, kSeed1x1, 4, 6, 5, 5, 5, 5);
  const Plant& young = AddPlant(3, kSeed1x1, 5, 6, 5, 5, 5, 4);
  field.plants->SetHarvestCondition(true);
  EXPECT_EQ(dead.harvestCondition(), HarvestCondition::Dead);
  EXPECT_EQ(ripe.harvestCondition(), HarvestCondition::Harvest);
  EXPECT_EQ(young.harvestCondition(), HarvestCondition::Null);
  EXPECT_EQ(dead.harvestConditionBox->GetChild(0).GetComponent<engine::SpriteRenderer>()->sprite(),
            dead.deadSprite);
  field.plants->SetHarvestCondition(false);
  EXPECT_FALSE(ripe.harvestConditionBox->activeSelf());
}

TEST_F(PlantTest, BusyForEightTenthsOfASecond) {
  Plant& plant = AddPlant(1, kSeed1x1, 5, 6);
  plant.SetBusyState();
  // 0.75 and 0.85 seconds lie on either side of the 0.8 second limit.
  Run(0.75);
  EXPECT_TRUE(plant.isBusy);
  Run(0.1);
  EXPECT_FALSE(plant.isBusy);
}

TEST_F(PlantTest, LoadRebuildsThePageFromTheRecords) {
  garden::GardenFlowerInfo a;
  a.byFlowerID = 1;
  a.dwSeedSN = kSeed2x2;
  a.byXPos = 5;
  a.byYPos = 6;
  a.byWaterState = a.byCleanState = a.byFertilizerState = 5;
  a.byGrowthLevel = 2;
  // The copy keeps the same tile, (5, 6), so the page number is what keeps the second plant off
  // the field.
  garden::GardenFlowerInfo b = a;
  b.byFlowerID = 2;
  b.byGardenPage = 1;
  garden->myFlowerData = {a, b};
  // Plant 9 has no record, so the load must drop it and not merely add to the list.
  AddPlant(9, kSeed1x1, 10, 10);
  field.plants->LoadGardenPlants(0);
  // A frame passes before the nodes are counted, so that a removal finished at the end of the
  // frame is not mistaken for a leftover. The tag count would reveal a node that had left
  // plantList but stayed in the scene.
  Frame();
  ASSERT_EQ(field.plants->plantList.size(), 1u);
  const Plant& plant = *field.plants->plantList[0];
  EXPECT_EQ(plant.FlowerID, 1);
  EXPECT_EQ(plant.node().parent()->name(), "Plant [Seed ID: 501, X: 5, Y: 6]");
  EXPECT_TRUE(plant.node().parent()->CompareTag("Plant"));
  EXPECT_EQ(scene.FindAllWithTag("Plant").size(), 1u);
}

TEST_F(PlantTest, MoveAndRemoveRelinkTheTiles) {
  AddPlant(1, kSeed2x2, 5, 6);
  field.plants->MovePlant(1, 9, 9, 0);
  EXPECT_EQ(TileAt(5, 6).LinkTile(), nullptr);
  // A 2x2 plant anchored at (9, 9) reaches (10, 10), and the tiles it covers link back to the
  // anchor tile. A free tile links to nullptr.
  EXPECT_EQ(TileAt(10, 10).LinkTile(), &TileAt(9, 9));
  EXPECT_EQ(field.plants->FindPlant(1)->node().parent()->name(),
            "Plant [Seed ID: 501, X: 9, Y: 9]");
  field.plants->MovePlant(1, 3, 3, 1);  // another page: not on screen
  EXPECT_EQ(field.plants->FindPlant(1)->XPos, 9);
  field.plants->RemovePlant(1);
  EXPECT_EQ(TileAt(10, 10).LinkTile(), nullptr);
  EXPECT_TRUE(field.plants->plantList.empty());
  field.plants->RemovePlant(1);  // unknown id: nothing
}

TEST_F(PlantTest, MasterAnimationGivesThePlantsTheirPhase) {
  const auto* master = scene.Shared<ui::MasterAnimations>().Get(ui::RefreshItem::plant);
  ASSERT_EQ(master, field.plantMaster);
  const float before = master->GetMasterAnimationTime();
  Run(0.25);
  EXPECT_GT(master->GetMasterAnimationTime(), before);
  // With no animator to read, the master must report time 0 rather than dereference the null
  // pointer.
  field.plantMaster->animator = nullptr;
  EXPECT_EQ(master->GetMasterAnimationTime(), 0.0F);
}

TEST_F(PlantTest, EffectWithoutOverrideLastsItsAnimation) {
  LogCapture log;
  engine::Node& node = scene.CreateNode("Effect");
  // The node is inactive while the component is added, so the effect starts with SetActive(true).
  // The log capture already exists by then and catches the message.
  node.SetActive(false);
  node.AddComponent<ActionEffect>();
  node.SetActive(true);
  EXPECT_TRUE(log.Contains("Action Animation is Null!"));
  Run(0.95);
  EXPECT_TRUE(node.activeSelf());
  Run(0.1);
  EXPECT_FALSE(node.activeSelf());
}

TEST_F(PlantTest, UnknownSeedOrMissingTemplateIsLoggedAndSkipped) {
  LogCapture log;
  // The page is 0 in these calls, so the page check is not what stops them. Each call gets past
  // the previous fault: an unknown seed, then a known seed at X 200 off the grid, then a valid
  // tile with no template. The template is cleared last because it stays empty for later calls.
  field.plants->PlantSeed(false, 1, 9999, 5, 6, 0, 1, 0, 5, 5, 5, 0, 0, 0);
  EXPECT_TRUE(log.Contains("[Plant] Plant CSV Data is not setup in Plant Data!"));
  field.plants->PlantSeed(false, 2, kSeed1x1, 200, 6, 0, 1, 0, 5, 5, 5, 0, 0, 0);
  EXPECT_TRUE(log.Contains("[Plant Seed] Unable to locate Tile"));
  field.plants->plantTemplate = {};
  field.plants->PlantSeed(false, 3, kSeed1x1, 5, 6, 0, 1, 0, 5, 5, 5, 0, 0, 0);
  EXPECT_TRUE(log.Contains("[Plant Manager] Plant Prefab is not setup!"));
  Frame();
  EXPECT_TRUE(field.plants->plantList.empty());
  EXPECT_TRUE(scene.FindAllWithTag("Plant").empty());
}

}  // namespace
}  // namespace bloomlet::field
