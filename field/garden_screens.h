#pragma once

// What the field switches on the screens of other subsystems (bugs, coupons,
// the secret field, the markets). Each is provided by its screen in the
// scene; an absent one is skipped.

#include <cstdint>

namespace bloomlet::field {

// Bug hitting on the couple field.
class IBugHitting {
 public:
  virtual ~IBugHitting() = default;
  virtual void SetBugHitting(bool on) = 0;
};

// Collecting coupons by touch, couple field.
class ICouponCollection {
 public:
  virtual ~ICouponCollection() = default;
  virtual void SetCouponCollection(bool on) = 0;
};

// Collecting coupons by touch, secret field.
class ISecretCouponCollection {
 public:
  virtual ~ISecretCouponCollection() = default;
  virtual void SetCouponCollection(bool on) = 0;
};

// The secret field's plants.
class ISecretPlants {
 public:
  virtual ~ISecretPlants() = default;
  virtual void SetHarvestCondition(bool active) = 0;
};

// A market opened on a tab in its own-items mode (1 seeds, 2 accessories).
class ICoupleMarketOpener {
 public:
  virtual ~ICoupleMarketOpener() = default;
  virtual void ShowOwnItems(int tab) = 0;
};

class ISecretMarketOpener {
 public:
  virtual ~ISecretMarketOpener() = default;
  virtual void ShowOwnItems(int tab) = 0;
};

// A herb on the secret field: the component in the first child of an
// "SG Plant" node.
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

}  // namespace bloomlet::field
