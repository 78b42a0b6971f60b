#pragma once

#include <cstdint>

namespace bloomlet::garden {

// The herbs on the secret field, as the secret garden's answers change them.
// An id that is not on the field is left alone. Main thread.
class ISecretPlantManager {
 public:
  virtual ~ISecretPlantManager() = default;
  virtual void PlantSeed(bool isNew, std::uint8_t byFlowerID, std::uint32_t dwSeedSN,
                         std::uint8_t byXPos, std::uint8_t byYPos, std::uint8_t byGrowthLevel,
                         std::uint8_t byFertilizerState, std::uint8_t byWaterState) = 0;
  virtual void RemovePlant(std::uint8_t byFlowerID) = 0;
  virtual void UpdateWaterPlant(std::uint8_t byFlowerID, std::uint8_t byWaterState) = 0;
  virtual void UpdateFertilizePlant(std::uint8_t byFlowerID, std::uint8_t byFertliizer,
                                    std::uint8_t byGrowthLevel) = 0;
  virtual void UpdateStatusPlant(std::uint8_t byFlowerID, std::uint8_t byWaterState,
                                 std::uint8_t byFertilizeState, std::uint8_t byGrowthlevel) = 0;
  virtual void UpdatePlantGrowth(std::uint8_t byFlowerID, std::uint8_t byGrowthLevel) = 0;
};

}  // namespace bloomlet::garden
