#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "services/garden_server/couple_garden.h"
#include "services/garden_server/garden_rules.h"

namespace bloomlet::services {

class GardenStore;

// One plant that a run of care cycle marks changes.
struct CycleChange {
  CoupleGarden* garden = nullptr;
  std::size_t index = 0;  // in garden->state.myFlowerData
  GardenFlower flower;    // the plant after the marks
  bool visible = false;   // its states or nutrients changed
};

// Adds to `changes` every plant of `garden` that the marks after `from` up to
// `to` change; the garden itself is not touched.
void PlanCycle(CoupleGarden& garden, std::int64_t from, std::int64_t to, const GardenRules& rules,
               std::vector<CycleChange>& changes);
// Writes the changed plants and the mark reached in one transaction.
void WriteCycle(GardenStore& store, const std::vector<CycleChange>& changes, std::int64_t to);
// Puts the written plants into their gardens.
void KeepCycle(const std::vector<CycleChange>& changes);

}  // namespace bloomlet::services
