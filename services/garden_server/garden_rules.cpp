/*
 * Works out the garden's local day and, from it, when a garden's daily slot machine counters are
 * due again.
 */
#include "services/garden_server/garden_rules.h"

#include <algorithm>
#include <ctime>

namespace bloomlet::services {
std::int64_t LocalDay(GardenSeconds seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&time, &local);
  // The UTC offset moves the day change to local midnight: at UTC+9, second 54000 gives (54000 +
  // 32400) / 86400 = 1.
  return (seconds + local.tm_gmtoff) / 86400;
}

GardenState StartingGarden(const GardenRules& rules, GardenSeconds now) {
  GardenState state;
  state.dwWaterCount = rules.startWater;
  state.dwFertilizerCount = rules.startFertilizer;
  state.dwVitaminCount = rules.startVitamin;
  state.lastTickAt = now;
  RefreshDailyCounters(state, rules, now);
  return state;
}

bool RefreshDailyCounters(GardenState& state, const GardenRules& rules, GardenSeconds now) {
  // A start time of 0 refills whatever the day; a clock set back does not refill.
  if (state.gachaDayStartedAt != 0 && LocalDay(state.gachaDayStartedAt) >= LocalDay(now)) {
    return false;
  }
  // Spins left over (bought ones among them) are kept.
  state.byGachaCount = std::max(state.byGachaCount, rules.dailyGachaSpins);
  state.byGachaRecharge = rules.dailyGachaRecharges;
  state.byGachaGoldCount = std::max(state.byGachaGoldCount, rules.dailyGoldenSpins);
  state.byGachaGoldRecharge = rules.dailyGoldenRecharges;
  state.gachaDayStartedAt = now;
  return true;
}

}  // namespace bloomlet::services
