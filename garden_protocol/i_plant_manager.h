#pragma once

#include <cstdint>

namespace bloomlet::garden {

// What the plant care answers change on the plants of the page on screen.
// Main thread. An id that is not on screen does nothing.
class IPlantManager {
 public:
  virtual ~IPlantManager() = default;
  virtual void PlantSeed(bool isNew, std::uint8_t byFlowerID, std::uint32_t dwSeedSN,
                         std::uint8_t byXPos, std::uint8_t byYPos, std::uint8_t byPage,
                         std::uint8_t byGrowthLevel, std::uint8_t byGrowthPoint,
                         std::uint8_t byCleanState, std::uint8_t byFertilizerState,
                         std::uint8_t byWaterState, std::uint8_t byVitamin, std::uint8_t byMoving,
                         std::uint8_t byMovingGender) = 0;
  virtual void MovePlant(std::uint8_t byFlowerID, std::uint8_t byXPos, std::uint8_t byYPos,
                         std::uint8_t page) = 0;
  virtual void RemovePlant(std::uint8_t byFlowerID) = 0;
  // This user's pick-up was confirmed: the plant follows the pointer.
  virtual void AddHoldingPlant(std::uint8_t byFlowerID) = 0;
  // The carried plant goes back to its tile.
  virtual void RestoreHoldingPlant() = 0;
  virtual void UpdateWaterPlant(std::uint8_t byFlowerID, std::uint8_t byWaterState,
                                std::uint8_t byGrowthLevel) = 0;
  virtual void UpdateFertilizePlant(std::uint8_t byFlowerID, std::uint8_t byFertilizerState,
                                    std::uint8_t byGrowthLevel) = 0;
  virtual void UpdateDustPlant(std::uint8_t byFlowerID, std::uint8_t byCleanState,
                               std::uint8_t byGrowthLevel) = 0;
  virtual void UpdateStatusPlant(std::uint8_t byFlowerID, std::uint8_t byWaterState,
                                 std::uint8_t byCleanState, std::uint8_t byFertilizeState,
                                 std::uint8_t byVitamin) = 0;
  // The partner picked the plant up (true) or put it down (false).
  virtual void ToggleMovePlant(bool bIsMoving, std::uint8_t byFlowerID) = 0;
  // Every plant of `page` without nutrients gets `byVitamin`.
  virtual void UpdateVitaminAllPlant(std::uint8_t byVitamin, std::uint8_t page) = 0;
  // Every plant of `page` grows by `byLevel`, at most to full growth.
  virtual void UpdateGrowthAllPlant(std::uint8_t byLevel, std::uint8_t page) = 0;
  virtual void UpdatePlantGrowth(std::uint8_t byFlowerID, std::uint8_t byGrowthLevel) = 0;
};

}  // namespace bloomlet::garden
