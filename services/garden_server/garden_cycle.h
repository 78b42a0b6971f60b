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

// One secret garden herb that a care cycle mark changes.
struct HerbCycleChange {
  CoupleGarden* garden = nullptr;
  std::size_t index = 0;    // in garden->state.mySecretFlowerData
  GardenSecretFlower herb;  // the herb after the mark
};

// Adds to `changes` every herb of `garden` that the mark `to` changes (a
// herb's change depends on the latest mark alone); the garden is not touched.
void PlanHerbCycle(CoupleGarden& garden, std::int64_t to, const GardenRules& rules,
                   std::vector<HerbCycleChange>& changes);
// Puts the written herbs into their gardens.
void KeepHerbCycle(const std::vector<HerbCycleChange>& changes);

// Adds to `changes` every plant of `garden` that the marks after `from` up to
// `to` change; the garden itself is not touched.
void PlanCycle(CoupleGarden& garden, std::int64_t from, std::int64_t to, const GardenRules& rules,
               std::vector<CycleChange>& changes);
// Writes the changed plants and herbs and the mark reached in one transaction.
void WriteCycle(GardenStore& store, const std::vector<CycleChange>& changes,
                const std::vector<HerbCycleChange>& herbs, std::int64_t to);
// Puts the written plants into their gardens.
void KeepCycle(const std::vector<CycleChange>& changes);

}  // namespace bloomlet::services
