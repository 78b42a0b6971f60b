#pragma once

#include <cstdint>

namespace bloomlet::ui {

// A herb on the secret field, as the field's pointer and one-touch care see
// it: the component in the first child of an "SG Plant" node. Main thread.
class ISecretPlant {
 public:
  // Needs of a secret plant.
  static constexpr std::uint8_t kNeedWater = 1;
  static constexpr std::uint8_t kNeedFertilize = 2;

  virtual ~ISecretPlant() = default;
  virtual std::uint8_t flowerID() const = 0;
  virtual std::uint8_t xPos() const = 0;
  virtual std::uint8_t yPos() const = 0;
  virtual std::uint32_t seedSN() const = 0;
  virtual std::uint8_t need() const = 0;
  virtual bool IsPlantDead() const = 0;
  virtual bool isBusy() const = 0;
  virtual void SetBusyState() = 0;
  virtual void PlayActionWater(bool bOneTouch) = 0;
  virtual void PlayActionFertilize(bool bOneTouch) = 0;
  virtual void PlayActionRevival() = 0;
  virtual void PlayActionHarvest() = 0;
};

}  // namespace bloomlet::ui
