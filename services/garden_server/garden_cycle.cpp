/*
 * Plans, stores and applies care cycle marks in separate steps, so a caller can leave the gardens
 * in memory untouched until the store has the result. Planning works on copies and records the
 * garden, the index and the new object; writing batches them with the mark reached; keeping copies
 * them over the originals. Between planning and keeping, the gardens must stay in place and their
 * plant and herb lists in order, as the changes hold raw pointers and indexes.
 */
#include "services/garden_server/garden_cycle.h"

#include <algorithm>

#include "services/garden_server/garden_care.h"
#include "services/garden_server/secret_herbs.h"
#include "services/store/garden_store.h"

namespace bloomlet::services {

void PlanCycle(CoupleGarden& garden, std::int64_t from, std::int64_t to, const GardenRules& rules,
               std::vector<CycleChange>& changes) {
  // After a long gap only the last catchUpCycles marks are played. With from 10, to 100 and a
  // limit of 24, the first is 77, which leaves 24 marks.
  const std::int64_t first = std::max(from + 1, to - rules.catchUpCycles + 1);
  std::vector<GardenFlower>& flowers = garden.state.myFlowerData;
  for (std::size_t i = 0; i < flowers.size(); ++i) {
    if (!CycleChanges(flowers[i], to, rules)) {
      continue;  // nothing falls due by `to`, so no earlier mark changes it either
    }
    GardenFlower flower = flowers[i];
    bool changed = false;
    bool visible = false;
    for (std::int64_t cycle = first; cycle <= to; ++cycle) {
      bool shown = false;
      // Every mark works on the same copy, so each builds on the one before; one visible mark is
      // enough to flag the whole run.
      changed |= ApplyCycle(flower, cycle, rules, &shown);
      visible |= shown;
    }
    if (changed) {
      changes.push_back({&garden, i, flower, visible});
    }
  }
}

void PlanHerbCycle(CoupleGarden& garden, std::int64_t to, const GardenRules& rules,
                   std::vector<HerbCycleChange>& changes) {
  const std::vector<GardenSecretFlower>& herbs = garden.state.mySecretFlowerData;
  for (std::size_t i = 0; i < herbs.size(); ++i) {
    GardenSecretFlower herb = herbs[i];
    if (ApplyHerbMark(herb, to * rules.cycleSeconds, rules.secret)) {
      changes.push_back({&garden, i, herb});
    }
  }
}

void KeepHerbCycle(const std::vector<HerbCycleChange>& changes) {
  for (const HerbCycleChange& change : changes) {
    change.garden->state.mySecretFlowerData[change.index] = change.herb;
  }
}

void WriteCycle(GardenStore& store, const std::vector<CycleChange>& changes,
                const std::vector<HerbCycleChange>& herbs, std::int64_t to) {
  GardenStore::Batch batch(store);
  for (const CycleChange& change : changes) {
    batch.PutFlowerStates(change.garden->weddingSN, change.flower);
  }
  for (const HerbCycleChange& change : herbs) {
    batch.PutSecretFlower(change.garden->weddingSN, change.herb);
  }
  // Belongs in the same batch as the objects: stored apart, a failure between the two could lose
  // marks or play them twice.
  batch.SetCycleDone(to);
  batch.Commit();
}

void KeepCycle(const std::vector<CycleChange>& changes) {
  for (const CycleChange& change : changes) {
    change.garden->state.myFlowerData[change.index] = change.flower;
  }
}

}  // namespace bloomlet::services
