/*
 * Builds the plants of the displayed garden page from flower records and applies later changes to
 * them. PlantSeed creates a node from the template, fills its Plant and links it to the grid; a
 * plant enters plantList, which the update methods search by FlowerID, after all of this has
 * succeeded. While a plant is held for moving its tiles are unlinked, and holdingPlant tells the
 * other methods not to unlink them again. Where an update names a page, it is dropped unless that
 * page is on screen.
 */
#include "field/plant_manager.h"

#include <algorithm>
#include <string>

#include "base/log.h"
#include "data/components/plant_data.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "field/action_manager.h"
#include "field/field_context.h"
#include "field/field_sound.h"
#include "field/footprint.h"
#include "field/garden_grid_manager.h"
#include "garden_protocol/garden_server_manager.h"

namespace bloomlet::field {

std::string PlantManager::PlantNodeName(std::uint32_t seedSN, std::uint8_t x, std::uint8_t y) {
  return "Plant [Seed ID: " + std::to_string(seedSN) + ", X: " + std::to_string(x) +
         ", Y: " + std::to_string(y) + "]";
}

void PlantManager::OnAwake() {
  scene().Provide<garden::IPlantManager>(this);
}

void PlantManager::OnDestroyed() {
  scene().Withdraw<garden::IPlantManager>(this);
}

void PlantManager::Start() {
  ResetGarden();
}

// A linear search that returns the first match. Empty refs are skipped, and callers must handle
// null, which is the normal result for a flower that is not on the page shown.
Plant* PlantManager::FindPlant(std::uint8_t byFlowerID) const {
  for (const auto& plant : plantList) {
    if (plant && plant->FlowerID == byFlowerID) {
      return plant.get();
    }
  }
  return nullptr;
}

void PlantManager::ResetGarden() {
  // The refs are dropped before their nodes are destroyed, so no list entry is left for a plant
  // that is going away. Only children with the plant tag are removed; other children of this node
  // stay.
  plantList.clear();
  holdingPlant = nullptr;
  for (engine::Node* child : node().children()) {
    if (child->CompareTag(Tile::kPlantTag)) {
      scene().Destroy(*child);
    }
  }
}

void PlantManager::LoadGardenPlants(int page) {
  // The field is emptied first, so with no garden data it stays empty rather than keeping the
  // previous page's plants.
  ResetGarden();
  const auto* garden = garden::GardenServerManager::Instance(scene());
  if (garden == nullptr) {
    return;
  }
  // A copy: creating plants must not see the records change under it.
  const std::vector<garden::GardenFlowerInfo> flowers = garden->myFlowerData;
  for (const auto& f : flowers) {
    if (f.byGardenPage == page) {
      PlantSeed(false, f.byFlowerID, f.dwSeedSN, f.byXPos, f.byYPos, f.byGardenPage,
                f.byGrowthLevel, f.byGrowthPoint, f.byCleanState, f.byFertilizerState,
                f.byWaterState, f.byVitamin, f.byMoving, f.byMovingGender);
    }
  }
}

void PlantManager::PlantSeed(bool isNew, std::uint8_t byFlowerID, std::uint32_t dwSeedSN,
                             std::uint8_t byXPos, std::uint8_t byYPos, std::uint8_t byPage,
                             std::uint8_t byGrowthLevel, std::uint8_t byGrowthPoint,
                             std::uint8_t byCleanState, std::uint8_t byFertilizerState,
                             std::uint8_t byWaterState, std::uint8_t byVitamin,
                             std::uint8_t byMoving, std::uint8_t byMovingGender) {
  if (!IsPageOnScreen(scene(), byPage)) {
    return;
  }
  if (!plantTemplate) {
    Log::Warning("[Plant Manager] Plant Prefab is not setup!");
    return;
  }
  engine::Node& plantNode = plantTemplate.Instantiate(node());
  plantNode.SetName(PlantNodeName(dwSeedSN, byXPos, byYPos));
  plantNode.SetTag(Tile::kPlantTag);
  Plant* plant = Plant::Of(plantNode);
  const auto* plants = data::PlantData::Instance(scene());
  const auto* entry =
      plants != nullptr ? plants->GetPlantCSVData(static_cast<int>(dwSeedSN)) : nullptr;
  // The node already exists here, so each failure from this point on must destroy it; a bare
  // return would leave an unlinked plant on the field.
  if (entry == nullptr || plant == nullptr) {
    Log::Warning(entry == nullptr ? "[Plant] Plant CSV Data is not setup in Plant Data!"
                                  : "[Plant] Plant Component is not setup in Plant Prefab!");
    scene().Destroy(plantNode);
    return;
  }
  plant->Initialize();
  if (auto picture = scene().resources().LoadSprite("Sprites/Plants/" + entry->fileName)) {
    plant->SetLivePicture(std::move(picture));
  }
  if (entry->animator) {
    plant->UseOverrideAnimatorController(entry->animator);
  }
  if (isNew) {
    plant->TriggerPlantSeed();
  }
  plant->FlowerID = byFlowerID;
  plant->SeedSN = dwSeedSN;
  plant->XPos = byXPos;
  plant->YPos = byYPos;
  plant->SetGrowthLevel(byGrowthLevel);
  plant->GrowthPoint = byGrowthPoint;
  plant->SetCleanState(byCleanState);
  plant->SetFertilizerState(byFertilizerState);
  plant->SetWaterState(byWaterState);
  plant->SetVitamin(byVitamin);
  plant->Page = byPage;
  plant->Moving = byMoving;
  plant->MovingGender = byMovingGender;
  // LinkPlant reads XPos, YPos and SeedSN, so they must be set by now. The plant joins plantList
  // only after a successful link, which keeps failed plants out of FindPlant.
  if (!LinkPlant(*plant)) {
    scene().Destroy(plantNode);
    return;
  }
  plant->UpdateConditionBox();
  plantList.emplace_back(plant);
}

// Marks the tiles under the plant as taken by its node. Each check comes before LinkFootprint, so
// false means that no tile was changed.
bool PlantManager::LinkPlant(Plant& plant) {
  // The Plant component sits in a child, and the tiles link to the parent, the tagged plant node.
  engine::Node& plantNode = *plant.node().parent();
  GardenGridManager* grid = CoupleGrid(scene());
  Tile* anchor = grid != nullptr ? grid->GetTile({plant.XPos, plant.YPos}) : nullptr;
  if (anchor == nullptr) {
    Log::Warning("[Plant Seed] Unable to locate Tile");
    return false;
  }
  const TileSize size = Tile::GetPlantTileSize(scene(), plant.SeedSN);
  if (size == TileSize{}) {
    Log::Warning("[Plant] Plant CSV Data is not setup in Plant Data!");
    return false;
  }
  if (anchor->node().GetComponent<engine::SpriteRenderer>() == nullptr) {
    Log::Warning("[Plant Seed] Unable to Get Tile Sprite Renderer Component!");
    return false;
  }
  LinkFootprint(*grid, *anchor, size, plantNode);
  const ActionState action = CurrentAction(scene());
  // A plant linked while transplanting or harvesting is under way gets the harvest sprite on its
  // active tiles at once, since no later step here would repaint them.
  if (action == ActionState::Transplant || action == ActionState::Harvest) {
    ForEachFootprintCoords(anchor->coords(), size, [&](GardenCoords c) {
      Tile* tile = grid->GetTile(c);
      if (tile != nullptr && tile->TileActive()) {
        tile->SetSpriteType(SpriteType::Harvest);
      }
    });
  }
  return true;
}

// Works from the plant's current XPos, YPos and SeedSN, so it must run before a move overwrites
// them. For an unknown tile or size it returns with the links as they were.
void PlantManager::UnlinkPlant(Plant& plant) {
  GardenGridManager* grid = CoupleGrid(scene());
  Tile* anchor = grid != nullptr ? grid->GetTile({plant.XPos, plant.YPos}) : nullptr;
  if (anchor == nullptr) {
    Log::Warning("[Remove Plant] Unable to locate Tile");
    return;
  }
  const TileSize size = Tile::GetPlantTileSize(scene(), plant.SeedSN);
  if (size == TileSize{}) {
    Log::Warning("[Plant] Plant CSV Data is not setup in Plant Data!");
    return;
  }
  UnlinkFootprint(*grid, *anchor, size, *plant.node().parent());
}

void PlantManager::MovePlant(std::uint8_t byFlowerID, std::uint8_t byXPos, std::uint8_t byYPos,
                             std::uint8_t page) {
  if (!IsPageOnScreen(scene(), page)) {
    return;
  }
  Plant* plant = FindPlant(byFlowerID);
  if (plant == nullptr) {
    return;
  }
  // AddHoldingPlant already unlinked a held plant, so only a plant moved without being picked up
  // is unlinked here, still at its old position.
  if (holdingPlant.get() == plant) {
    holdingPlant = nullptr;
  } else {
    UnlinkPlant(*plant);
  }
  plant->XPos = byXPos;
  plant->YPos = byYPos;
  LinkPlant(*plant);
  plant->node().parent()->SetName(PlantNodeName(plant->SeedSN, byXPos, byYPos));
}

void PlantManager::RemovePlant(std::uint8_t byFlowerID) {
  Plant* plant = FindPlant(byFlowerID);
  if (plant == nullptr) {
    return;
  }
  engine::Node& plantNode = *plant->node().parent();
  if (holdingPlant.get() == plant) {
    holdingPlant = nullptr;
    // The action manager is cleared only if it carries this very node; another object being
    // transplanted is left alone.
    if (auto* actions = ActionManager::Instance(scene());
        actions != nullptr && actions->transplantObj.get() == &plantNode) {
      actions->transplantObj = nullptr;
    }
  } else {
    UnlinkPlant(*plant);
  }
  std::erase_if(plantList, [plant](const engine::Ref<Plant>& p) { return p.get() == plant; });
  scene().Destroy(plantNode);
}

void PlantManager::AddHoldingPlant(std::uint8_t byFlowerID) {
  Plant* plant = FindPlant(byFlowerID);
  // A repeated pick-up of the held plant does nothing, so its footprint is not unlinked twice.
  if (plant == nullptr || holdingPlant.get() == plant) {
    return;
  }
  UnlinkPlant(*plant);
  holdingPlant = plant;
  if (auto* actions = ActionManager::Instance(scene())) {
    actions->transplantObj = plant->node().parent();
    actions->isMouseDown = true;
  }
  if (GardenGridManager* grid = CoupleGrid(scene())) {
    grid->SetDefaultTileActive(true);
    if (Tile* under = grid->GetTile(grid->updateCoords)) {
      const TileSize size = Tile::GetPlantTileSize(scene(), plant->SeedSN);
      under->SetTileSpriteRange(true, size.x, size.y);
    }
  }
}

// Picking up a plant leaves XPos and YPos alone, so LinkPlant puts it back on the tiles it came
// from. holdingPlant is cleared as well, so a second call does nothing.
void PlantManager::RestoreHoldingPlant() {
  Plant* plant = holdingPlant.get();
  if (plant == nullptr) {
    return;
  }
  holdingPlant = nullptr;
  engine::Node& plantNode = *plant->node().parent();
  if (auto* actions = ActionManager::Instance(scene());
      actions != nullptr && actions->transplantObj.get() == &plantNode) {
    actions->transplantObj = nullptr;
    actions->isMouseDown = false;
  }
  LinkPlant(*plant);
}

void PlantManager::RefreshCondition(Plant& plant) {
  plant.DisableConditionBox();
  plant.InvokeUpdateConditionBox();
  plant.PlayActionAnimation();
}

// Shared path of the water, fertilizer and dust answers; setState stores the one value that
// differs. The growth sound must be decided before SetGrowthLevel, because afterwards the old
// level is gone: from 2 to 3 it plays, from 3 to 3 it does not.
template <typename SetState>
void PlantManager::UpdateCare(std::uint8_t byFlowerID, std::uint8_t byGrowthLevel,
                              SetState&& setState) {
  Plant* plant = FindPlant(byFlowerID);
  if (plant == nullptr) {
    return;
  }
  if (byGrowthLevel > plant->GrowthLevel()) {
    PlayFieldSound(scene(), SoundEffect::FlowerChange);
  }
  setState(*plant);
  plant->SetGrowthLevel(byGrowthLevel);
  RefreshCondition(*plant);
}

void PlantManager::UpdateWaterPlant(std::uint8_t byFlowerID, std::uint8_t byWaterState,
                                    std::uint8_t byGrowthLevel) {
  UpdateCare(byFlowerID, byGrowthLevel, [=](Plant& p) { p.SetWaterState(byWaterState); });
}

void PlantManager::UpdateFertilizePlant(std::uint8_t byFlowerID, std::uint8_t byFertliizer,
                                        std::uint8_t byGrowthLevel) {
  UpdateCare(byFlowerID, byGrowthLevel, [=](Plant& p) { p.SetFertilizerState(byFertliizer); });
}

void PlantManager::UpdateDustPlant(std::uint8_t byFlowerID, std::uint8_t byClean,
                                   std::uint8_t byGrowthLevel) {
  UpdateCare(byFlowerID, byGrowthLevel, [=](Plant& p) { p.SetCleanState(byClean); });
}

// Sets all four values before a single refresh, so the box is updated from the complete new state.
// Growth is not part of this answer.
void PlantManager::UpdateStatusPlant(std::uint8_t byFlowerID, std::uint8_t byWaterState,
                                     std::uint8_t byCleanState, std::uint8_t byFertilizeState,
                                     std::uint8_t byVitamin) {
  Plant* plant = FindPlant(byFlowerID);
  if (plant == nullptr) {
    return;
  }
  plant->SetCleanState(byCleanState);
  plant->SetWaterState(byWaterState);
  plant->SetFertilizerState(byFertilizeState);
  plant->SetVitamin(byVitamin);
  RefreshCondition(*plant);
}

void PlantManager::ToggleMovePlant(bool bIsMoving, std::uint8_t byFlowerID) {
  if (Plant* plant = FindPlant(byFlowerID)) {
    plant->ToggleMoveEffect(bIsMoving);
  }
}

void PlantManager::SetHarvestCondition(bool active) {
  for (const auto& ref : plantList) {
    Plant* plant = ref.get();
    if (plant == nullptr) {
      continue;
    }
    HarvestCondition condition = HarvestCondition::Null;
    if (active) {
      // Death is tested first, so a dead plant at level 5 gets the dead mark and not the harvest
      // mark.
      if (plant->IsPlantDead()) {
        condition = HarvestCondition::Dead;
      } else if (plant->GrowthLevel() == 5) {
        condition = HarvestCondition::Harvest;
      }
    }
    plant->LoadHarvestConditionBox(condition);
  }
}

void PlantManager::UpdateVitaminAllPlant(std::uint8_t byVitamin, std::uint8_t page) {
  if (!IsPageOnScreen(scene(), page)) {
    return;
  }
  for (const auto& plant : plantList) {
    // Plants that already have a vitamin keep it: when 2 arrives, a plant at 0 is set to 2 and one
    // at 1 stays at 1.
    if (plant && plant->Vitamin() == 0) {
      plant->SetVitamin(byVitamin);
    }
  }
}

void PlantManager::UpdateGrowthAllPlant(std::uint8_t byLevel, std::uint8_t page) {
  if (!IsPageOnScreen(scene(), page)) {
    return;
  }
  for (const auto& plant : plantList) {
    if (plant) {
      // The sum is formed as int, so it can't wrap in a byte, and is capped at level 5: 4 plus 3
      // gives 5.
      plant->SetGrowthLevel(static_cast<std::uint8_t>(std::min(plant->GrowthLevel() + byLevel, 5)));
    }
  }
}

void PlantManager::UpdatePlantGrowth(std::uint8_t byFlowerID, std::uint8_t byGrowthLevel) {
  if (Plant* plant = FindPlant(byFlowerID)) {
    // Unlike UpdateCare, this plays the sound without comparing levels, and it does not refresh
    // the condition box.
    PlayFieldSound(scene(), SoundEffect::FlowerChange);
    plant->SetGrowthLevel(byGrowthLevel);
  }
}

}  // namespace bloomlet::field
