#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/prefab.h"
#include "engine/ref.h"
#include "engine/singleton.h"
#include "garden_protocol/i_secret_plant_manager.h"
#include "secret_garden/secret_plant.h"
#include "ui/secret_field_switches.h"

namespace bloomlet::secret_garden {

// The herbs on the secret field, made from the herb records, and the
// server's answers about them. Ids that are not on the field are left alone.
class SecretPlantManager : public engine::Singleton<SecretPlantManager>,
                           public garden::ISecretPlantManager,
                           public ui::ISecretPlants {
 public:
  // In creation order.
  std::vector<engine::Ref<SecretPlant>> plantList;
  engine::Prefab plant;

  // "Secret Plant [Seed ID: 96, X: 3, Y: 5]".
  static std::string PlantNodeName(std::uint32_t seedSN, std::uint8_t x, std::uint8_t y);

  void LoadGardenPlants();
  void ResetGarden();
  void PlantSeed(bool isNew, std::uint8_t byFlowerID, std::uint32_t dwSeedSN, std::uint8_t byXPos,
                 std::uint8_t byYPos, std::uint8_t byGrowthLevel, std::uint8_t byFertilizerState,
                 std::uint8_t byWaterState) override;
  void RemovePlant(std::uint8_t byFlowerID) override;
  void UpdateWaterPlant(std::uint8_t byFlowerID, std::uint8_t byWaterState) override;
  void UpdateFertilizePlant(std::uint8_t byFlowerID, std::uint8_t byFertliizer,
                            std::uint8_t byGrowthLevel) override;
  void UpdateStatusPlant(std::uint8_t byFlowerID, std::uint8_t byWaterState,
                         std::uint8_t byFertilizeState, std::uint8_t byGrowthlevel) override;
  void UpdatePlantGrowth(std::uint8_t byFlowerID, std::uint8_t byGrowthLevel) override;
  void SetHarvestCondition(bool active) override;
  bool LinkPlantToTile(SecretPlant& herb);
  void UnlinkPlantFromTile(SecretPlant& herb);

  SecretPlant* FindPlant(std::uint8_t byFlowerID) const;

  void Start() override;

 protected:
  void OnAwake() override;
  void OnDestroyed() override;

 private:
  void RefreshCondition(SecretPlant& herb);
};

}  // namespace bloomlet::secret_garden
