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
};

// The garden a couple starts with.
GardenState StartingGarden(const GardenRules& rules, GardenSeconds now);

// Gives the day's slot machine counters (spins up to the daily number,
// recharges reset to it) when the garden day of `now` is later
// than the one they were last given on. True when it changed `state`.
bool RefreshDailyCounters(GardenState& state, const GardenRules& rules, GardenSeconds now);

}  // namespace bloomlet::services
