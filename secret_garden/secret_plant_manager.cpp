/*
 * Builds the herbs on the field from garden records and applies later changes to them by flower
 * id. The scene hands this object out under two interfaces from OnAwake to OnDestroyed. PlantSeed
 * instantiates the prefab, dresses it from the plant catalogue, links it to a tile and only then
 * adds it to plantList, which the update methods search through FindPlant. The water, fertiliser
 * and status updates set their values first and then go through RefreshCondition; RemovePlant
 * undoes the tile link before the node goes.
 */
#include "secret_garden/secret_plant_manager.h"

#include <algorithm>

#include "base/log.h"
#include "data/components/plant_data.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/i_sound_service.h"
#include "ui/i_secret_plant.h"
#include "ui/i_secret_tiles.h"

namespace bloomlet::secret_garden {

namespace {
constexpr const char* kNoCatalogue = "[Secret Plant] Plant CSV Data is not setup in Plant Data!";
constexpr const char* kPlantTag = "SG Plant";
}  // namespace

std::string SecretPlantManager::PlantNodeName(std::uint32_t seedSN, std::uint8_t x,
                                              std::uint8_t y) {
  return "Secret Plant [Seed ID: " + std::to_string(seedSN) + ", X: " + std::to_string(x) +
         ", Y: " + std::to_string(y) + "]";
}

void SecretPlantManager::OnAwake() {
  scene().Provide<garden::ISecretPlantManager>(this);
  scene().Provide<ui::ISecretPlants>(this);
}

void SecretPlantManager::OnDestroyed() {
  scene().Withdraw<garden::ISecretPlantManager>(this);
  scene().Withdraw<ui::ISecretPlants>(this);
}

void SecretPlantManager::Start() {
  if (!plant) {
    Log::Warning("[Secret Plant Manager] Plant Prefab is not setup!");
  }
  // Clears whatever hangs under this node, so plants made before Start runs do not survive it.
  ResetGarden();
}

SecretPlant* SecretPlantManager::FindPlant(std::uint8_t byFlowerID) const {
  for (const auto& herb : plantList) {
    // Empty refs are skipped. If two herbs share an id, the one created earlier is found.
    if (herb && herb->FlowerID == byFlowerID) {
      return herb.get();
    }
  }
  return nullptr;
}

void SecretPlantManager::LoadGardenPlants() {
  ResetGarden();
  const auto* garden = garden::GardenServerManager::Instance(scene());
  if (garden == nullptr) {
    return;
  }
  // Works on a copy, so a change to the server data during planting cannot upset the loop.
  const std::vector<garden::SecretGardenFlowerInfo> herbs = garden->mySecretFlowerData;
  for (const auto& h : herbs) {
    // Growth, fertiliser and water go in that order; all three are bytes, so the compiler would
    // not notice a swap.
    PlantSeed(false, h.byFlowerID, h.dwSeedSN, h.byXPos, h.byYPos, h.byGrowthLevel,
              h.byFertilizeState, h.byWaterState);
  }
}

void SecretPlantManager::ResetGarden() {
  plantList.clear();
  for (engine::Node* child : node().children()) {
    scene().Destroy(*child);
  }
}

void SecretPlantManager::PlantSeed(bool isNew, std::uint8_t byFlowerID, std::uint32_t dwSeedSN,
                                   std::uint8_t byXPos, std::uint8_t byYPos,
                                   std::uint8_t byGrowthLevel, std::uint8_t byFertilizerState,
                                   std::uint8_t byWaterState) {
  if (!plant) {
    Log::Warning("[Secret Plant Manager] Plant Prefab is not setup!");
    return;
  }
  engine::Node& plantNode = plant.Instantiate(node());
  plantNode.SetName(PlantNodeName(dwSeedSN, byXPos, byYPos));
  plantNode.SetTag(kPlantTag);
  SecretPlant* herb = SecretPlant::Of(plantNode);
  const auto* plants = data::PlantData::Instance(scene());
  const auto* entry =
      plants != nullptr ? plants->GetPlantCSVData(static_cast<int>(dwSeedSN)) : nullptr;
  // Without a catalogue entry or a SecretPlant on the first child, the fresh node is destroyed
  // again, so no half-made plant stays on the field.
  if (entry == nullptr || herb == nullptr) {
    Log::Warning(entry == nullptr ? kNoCatalogue
                                  : "[Secret Plant] Plant Component is not setup in Plant Prefab!");
    scene().Destroy(plantNode);
    return;
  }
  // Initialize comes first: without animator_ the controller, the level and the "New" flag below
  // would be skipped, and a later call would overwrite the living picture set next.
  herb->Initialize();
  if (auto picture = scene().resources().LoadSprite("Sprites/Plants/" + entry->fileName)) {
    herb->SetLivePicture(std::move(picture));
  }
  if (entry->animator) {
    herb->UseOverrideAnimatorController(entry->animator);
  }
  if (!entry->flowerDead.empty()) {
    herb->SetDeadPicture(entry->flowerDead.front());
  }
  if (isNew) {
    herb->TriggerPlantSeed();
  }
  herb->FlowerID = byFlowerID;
  herb->SeedSN = dwSeedSN;
  herb->XPos = byXPos;
  herb->YPos = byYPos;
  // Growth goes first because it starts at 0: setting fertiliser or water before it would draw the
  // herb as dead in between.
  herb->SetGrowthLevel(byGrowthLevel);
  herb->SetFertilizerState(byFertilizerState);
  herb->SetWaterState(byWaterState);
  // Linking reads SeedSN, XPos and YPos, so they must be set by now. On failure the node goes and
  // the herb never enters plantList.
  if (!LinkPlantToTile(*herb)) {
    scene().Destroy(plantNode);
    return;
  }
  herb->UpdateConditionBox();
  plantList.emplace_back(herb);
}

bool SecretPlantManager::LinkPlantToTile(SecretPlant& herb) {
  ui::ISecretTiles* tiles = scene().Find<ui::ISecretTiles>();
  if (tiles == nullptr) {
    Log::Warning("[Plant Seed] Unable to locate Tile");
    return false;
  }
  return tiles->LinkPlantToTile(*herb.node().parent(), herb.SeedSN, herb.XPos, herb.YPos);
}

void SecretPlantManager::UnlinkPlantFromTile(SecretPlant& herb) {
  scene().Use<ui::ISecretTiles>([&herb](ui::ISecretTiles& tiles) {
    tiles.UnlinkPlantFromTile(*herb.node().parent(), herb.SeedSN, herb.XPos, herb.YPos);
  });
}

void SecretPlantManager::RemovePlant(std::uint8_t byFlowerID) {
  SecretPlant* herb = FindPlant(byFlowerID);
  if (herb == nullptr) {
    return;
  }
  // Unlinking needs the herb's parent node and position, so it happens before the node is
  // destroyed.
  UnlinkPlantFromTile(*herb);
  std::erase_if(plantList, [herb](const engine::Ref<SecretPlant>& p) { return p.get() == herb; });
  scene().Destroy(*herb->node().parent());
}

void SecretPlantManager::RefreshCondition(SecretPlant& herb) {
  // The old sign goes at once; the next one is worked out a second later from the values held
  // then, not from those of this call.
  herb.DisableConditionBox();
  herb.InvokeUpdateConditionBox();
  herb.PlayActionAnimation();
}

void SecretPlantManager::UpdateWaterPlant(std::uint8_t byFlowerID, std::uint8_t byWaterState) {
  if (SecretPlant* herb = FindPlant(byFlowerID)) {
    herb->SetWaterState(byWaterState);
    RefreshCondition(*herb);
  }
}

void SecretPlantManager::UpdateFertilizePlant(std::uint8_t byFlowerID, std::uint8_t byFertliizer,
                                              std::uint8_t byGrowthLevel) {
  if (SecretPlant* herb = FindPlant(byFlowerID)) {
    herb->SetFertilizerState(byFertliizer);
    herb->SetGrowthLevel(byGrowthLevel);
    RefreshCondition(*herb);
  }
}

void SecretPlantManager::UpdateStatusPlant(std::uint8_t byFlowerID, std::uint8_t byWaterState,
                                           std::uint8_t byFertilizeState,
                                           std::uint8_t byGrowthlevel) {
  if (SecretPlant* herb = FindPlant(byFlowerID)) {
    herb->SetWaterState(byWaterState);
    herb->SetFertilizerState(byFertilizeState);
    herb->SetGrowthLevel(byGrowthlevel);
    RefreshCondition(*herb);
  }
}

void SecretPlantManager::UpdatePlantGrowth(std::uint8_t byFlowerID, std::uint8_t byGrowthLevel) {
  if (SecretPlant* herb = FindPlant(byFlowerID)) {
    scene().Use<garden::ISoundService>(
        [](garden::ISoundService& s) { s.PlaySound(garden::SoundEffect::FlowerChange); });
    // Only the look changes here; the condition sign is left as it is.
    herb->SetGrowthLevel(byGrowthLevel);
  }
}

void SecretPlantManager::SetHarvestCondition(bool active) {
  for (const auto& ref : plantList) {
    SecretPlant* herb = ref.get();
    if (herb == nullptr) {
      continue;
    }
    SecretPlant::HarvestCondition condition = SecretPlant::HarvestCondition::Null;
    // Level 3 gives Harvest, 0 gives Dead, and 1 or 2 give Null, which hides the box. With active
    // false every herb gets Null, so the same loop also clears the boxes.
    if (active && herb->byGrowthLevel() == SecretPlant::kRipe) {
      condition = SecretPlant::HarvestCondition::Harvest;
    } else if (active && herb->IsPlantDead()) {
      condition = SecretPlant::HarvestCondition::Dead;
    }
    herb->LoadHarvestConditionBox(condition);
  }
}

}  // namespace bloomlet::secret_garden
