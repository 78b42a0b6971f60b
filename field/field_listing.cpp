/*
 * Describes the couple field as text lines. DescribeFieldPage walks the grid's objects, picks the
 * plant or accessory formatter by tag, and appends the carried objects at the end. The formatters
 * only read the components, apart from asking Tile for the size. The wording is the output format
 * of the command line client, so a changed word or field order changes what its users see.
 */
#include "field/field_listing.h"

#include <algorithm>

#include "engine/node.h"
#include "engine/scene.h"
#include "field/accessories_manager.h"
#include "field/field_context.h"
#include "field/garden_grid_manager.h"
#include "field/plant.h"
#include "field/plant_manager.h"
#include "field/tile.h"

namespace bloomlet::field {

namespace {

std::string Num(int v) {
  return std::to_string(v);
}

const char* NeedName(PlantActionState need) {
  switch (need) {
    case PlantActionState::Water:
      return "water";
    case PlantActionState::Dust:
      return "dust";
    case PlantActionState::Fertilize:
      return "fertilizer";
    case PlantActionState::Null:
      break;
  }
  return "none";
}

// An empty reference and an inactive effect both give "no".
const char* YesNo(const engine::Ref<engine::Node>& effect) {
  return effect && effect->activeSelf() ? "yes" : "no";
}

// SeedSN goes to std::to_string directly, because Num would convert it to int first. The size is
// not read from the plant but looked up by SeedSN in its scene.
std::string DescribePlant(const Plant& p) {
  const TileSize size = Tile::GetPlantTileSize(p.scene(), p.SeedSN);
  return "plant " + Num(p.FlowerID) + " seed " + std::to_string(p.SeedSN) + " at " + Num(p.XPos) +
         "," + Num(p.YPos) + " size " + Num(size.x) + "x" + Num(size.y) + " growth " +
         Num(p.GrowthLevel()) + " water " + Num(p.WaterState()) + " clean " + Num(p.CleanState()) +
         " fertilizer " + Num(p.FertilizerState()) + " vitamin " + Num(p.Vitamin()) + " look " +
         PlantLookName(p) + " need " + NeedName(p.plantActionState) + " ring " +
         Num(p.ringLevel()) + " moved-by-partner " + YesNo(p.moveEffect);
}

std::string DescribeAccessory(const Accessories& a) {
  const TileSize size = Tile::GetAccessoriesTileSize(a.scene(), a.ItemSN);
  // An accessory has two move effects, and either one being active counts as moved.
  const bool moving = (a.moveEffect && a.moveEffect->activeSelf()) ||
                      (a.moveEffectSmall && a.moveEffectSmall->activeSelf());
  return "accessory " + Num(a.FieldItemID) + " item " + std::to_string(a.ItemSN) + " at " +
         Num(a.XPos) + "," + Num(a.YPos) + " size " + Num(size.x) + "x" + Num(size.y) +
         " moved-by-partner " + (moving ? "yes" : "no");
}

}  // namespace

// Death is tested first and overrides the three levels. After that the lowest level decides: water
// 5, clean 5 and fertilizer 3 give a least of 3 and so "fair", however good the others are.
const char* PlantLookName(const Plant& plant) {
  if (plant.IsPlantDead()) {
    return "dead";
  }
  const int least = std::min({plant.WaterState(), plant.CleanState(), plant.FertilizerState()});
  if (plant.WaterState() == 5 && plant.CleanState() == 5 && plant.FertilizerState() == 5) {
    return "thriving";
  }
  if (least >= 4) {
    return "good";
  }
  if (least == 3) {
    return "fair";
  }
  // Reached only with a least below 3, so "suffering" covers 1, 0 and anything lower.
  return least == 2 ? "poor" : "suffering";
}

std::vector<std::string> DescribeFieldPage(engine::Scene& scene) {
  std::vector<std::string> lines;
  // Reads the couple grid, not ActiveGrid, so the secret garden is never listed, even while it is
  // on screen.
  if (const GardenGridManager* grid = CoupleGrid(scene)) {
    for (const engine::Node* object : grid->GetAllTileObject()) {
      if (object->CompareTag(Tile::kPlantTag)) {
        // An object whose tag promises a plant but which has no Plant component is skipped without
        // a line.
        if (const Plant* plant = Plant::Of(*object)) {
          lines.push_back(DescribePlant(*plant));
        }
      } else if (object->CompareTag(Tile::kAccessoryTag)) {
        if (const Accessories* accessory = Accessories::Of(*object)) {
          lines.push_back(DescribeAccessory(*accessory));
        }
      }
    }
  }
  // Carried objects are reported even when there is no couple grid, as these lookups do not depend
  // on it.
  if (const auto* plants = PlantManager::Instance(scene); plants && plants->holdingPlant) {
    lines.push_back("carried plant " + Num(plants->holdingPlant->FlowerID));
  }
  if (const auto* accessories = AccessoriesManager::Instance(scene);
      accessories && accessories->holdingAccessories) {
    lines.push_back("carried accessory " + Num(accessories->holdingAccessories->FieldItemID));
  }
  return lines;
}

}  // namespace bloomlet::field
