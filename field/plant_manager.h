/*
 * Declares the manager that keeps the list of plants on screen and receives changes to them
 * through garden::IPlantManager. Callers name a plant by its FlowerID rather than by pointer, and
 * FindPlant resolves it afresh for each call. Plants enter through PlantSeed and leave through
 * RemovePlant or ResetGarden. A move is a sequence: AddHoldingPlant lifts the plant off its tiles,
 * then MovePlant sets it on new ones or RestoreHoldingPlant returns it.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/prefab.h"
#include "engine/ref.h"
#include "engine/singleton.h"
#include "field/plant.h"
#include "garden_protocol/i_plant_manager.h"

namespace bloomlet::field {

// The plants of the page on screen, made from the flower records, and the
// server's answers about them. Plants whose FlowerID is not on screen are
// left alone.
class PlantManager : public engine::Singleton<PlantManager>, public garden::IPlantManager {
 public:
  // In creation order.
  std::vector<engine::Ref<Plant>> plantList;
  // Picked up for moving, between the confirmed pick-up and the move answer.
  engine::Ref<Plant> holdingPlant;
  // Needs a Plant component that Plant::Of can find; without a template PlantSeed logs a warning
  // and makes nothing.
  engine::Prefab plantTemplate;

  // "Plant [Seed ID: 401, X: 3, Y: 5]".
  static std::string PlantNodeName(std::uint32_t seedSN, std::uint8_t x, std::uint8_t y);

  void ResetGarden();
  void LoadGardenPlants(int page);
  void PlantSeed(bool isNew, std::uint8_t byFlowerID, std::uint32_t dwSeedSN, std::uint8_t byXPos,
                 std::uint8_t byYPos, std::uint8_t byPage, std::uint8_t byGrowthLevel,
                 std::uint8_t byGrowthPoint, std::uint8_t byCleanState,
                 std::uint8_t byFertilizerState, std::uint8_t byWaterState, std::uint8_t byVitamin,
                 std::uint8_t byMoving, std::uint8_t byMovingGender) override;
  // Also accepts a plant that was never picked up.
  void MovePlant(std::uint8_t byFlowerID, std::uint8_t byXPos, std::uint8_t byYPos,
                 std::uint8_t page) override;
  void RemovePlant(std::uint8_t byFlowerID) override;
  void AddHoldingPlant(std::uint8_t byFlowerID) override;
  void RestoreHoldingPlant() override;
  void UpdateWaterPlant(std::uint8_t byFlowerID, std::uint8_t byWaterState,
                        std::uint8_t byGrowthLevel) override;
  void UpdateFertilizePlant(std::uint8_t byFlowerID, std::uint8_t byFertliizer,
                            std::uint8_t byGrowthLevel) override;
  void UpdateDustPlant(std::uint8_t byFlowerID, std::uint8_t byClean,
                       std::uint8_t byGrowthLevel) override;
  void UpdateStatusPlant(std::uint8_t byFlowerID, std::uint8_t byWaterState,
                         std::uint8_t byCleanState, std::uint8_t byFertilizeState,
                         std::uint8_t byVitamin) override;
  void ToggleMovePlant(bool bIsMoving, std::uint8_t byFlowerID) override;
  void SetHarvestCondition(bool active);
  void UpdateVitaminAllPlant(std::uint8_t byVitamin, std::uint8_t page) override;
  void UpdateGrowthAllPlant(std::uint8_t byLevel, std::uint8_t page) override;
  void UpdatePlantGrowth(std::uint8_t byFlowerID, std::uint8_t byGrowthLevel) override;

  Plant* FindPlant(std::uint8_t byFlowerID) const;

  // Start clears the field but loads nothing; LoadGardenPlants must be called to fill it with a
  // page.
  void Start() override;

 protected:
  void OnAwake() override;
  void OnDestroyed() override;

 private:
  // False means the plant was not put on the grid; PlantSeed then destroys its node.
  bool LinkPlant(Plant& plant);
  void UnlinkPlant(Plant& plant);
  void RefreshCondition(Plant& plant);
  // The body is in the source file, so it can be instantiated only there; its callers are the
  // three care updates.
  template <typename SetState>
  void UpdateCare(std::uint8_t byFlowerID, std::uint8_t byGrowthLevel, SetState&& setState);
};

}  // namespace bloomlet::field
