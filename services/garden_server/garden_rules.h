#pragma once

#include <cstdint>

#include "services/store/garden_state.h"

namespace bloomlet::services {

// The garden server's own rules that its configuration may change.
struct GardenRules {
  // How many times as fast as real time the garden clock runs.
  double clockSpeed = 1.0;

  // Slot machine counters given at the start of each garden day.
  std::uint8_t dailyGachaSpins = 3;
  std::uint8_t dailyGachaRecharges = 2;
  std::uint8_t dailyGoldenSpins = 1;
  std::uint8_t dailyGoldenRecharges = 1;

  // What a couple's garden holds the first time it is entered.
  std::uint32_t startWater = 30;
  std::uint32_t startFertilizer = 10;
  std::uint32_t startVitamin = 3;

  // The care cycle. Its marks fall every `cycleSeconds` of garden time. A
  // state cared for (or sown) falls first at the first mark more than its
  // delay later, then once every so many cycles.
  GardenSeconds cycleSeconds = 600;
  GardenSeconds waterFirstDrop = 65 * 60;
  GardenSeconds cleanFirstDrop = 70 * 60;
  GardenSeconds fertilizerFirstDrop = 120 * 60;
  std::int64_t waterDropCycles = 6;
  std::int64_t cleanDropCycles = 8;
  std::int64_t fertilizerDropCycles = 24;
  // A living plant below full growth whose lowest state is at least this
  // earns growth points at every mark: 1, or 2, 2, 3 with nutrients 1, 2, 3.
  std::uint8_t wellKeptState = 3;
  // Points a level takes; the level rises at the next care once they are
  // there. Points beyond four levels' worth are not kept.
  std::uint8_t growthPointsPerLevel = 12;
  // Marks a plant may go without water or without cleaning before it dies.
  std::int64_t neglectCyclesToDeath = 72;
  // A cycle that has fallen behind catches up at most this many marks; older
  // ones are skipped (by then every neglected plant is long dead).
  std::int64_t catchUpCycles = 30 * 24 * 6;

  // A full-grown plant's harvest.
  std::uint32_t harvestCouplePoints = 30;  // only for a harvester with home premium
  std::uint32_t harvestGardenPoints = 10;
};

// The garden a couple starts with.
GardenState StartingGarden(const GardenRules& rules, GardenSeconds now);

// Gives the day's slot machine counters (spins up to the daily number,
// recharges reset to it) when the garden day of `now` is later
// than the one they were last given on. True when it changed `state`.
bool RefreshDailyCounters(GardenState& state, const GardenRules& rules, GardenSeconds now);

}  // namespace bloomlet::services
