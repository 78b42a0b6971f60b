#pragma once

namespace bloomlet::garden {

// The garden controller's stock counters, refreshed from the records after a
// care result. Main thread.
class IGardenCounters {
 public:
  virtual ~IGardenCounters() = default;
  virtual void UpdateWaterCount() = 0;
  virtual void UpdateFertilizerCount() = 0;
  virtual void UpdateNutrientCount() = 0;
  virtual void UpdateRevivalCount() = 0;
};

}  // namespace bloomlet::garden
