#pragma once

// What a care action switches on the secret field. Provided by the secret
// garden's managers in the scene; an absent one is skipped. Main thread.

namespace bloomlet::ui {

// Collecting herbs by touch.
class ISecretCouponCollection {
 public:
  virtual ~ISecretCouponCollection() = default;
  virtual void SetCouponCollection(bool on) = 0;
};

// The herbs' harvest marks.
class ISecretPlants {
 public:
  virtual ~ISecretPlants() = default;
  virtual void SetHarvestCondition(bool active) = 0;
};

}  // namespace bloomlet::ui
