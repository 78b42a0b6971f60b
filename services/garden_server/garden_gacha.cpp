/*
 * Keeps the slot machine's daily recharges within their allowance, prices the next recharge and
 * draws prizes by weight. The allowance follows the garden points through the game tables, or the
 * rules when there are no tables. The price depends on how many recharges are used up, counted as
 * allowance minus those left.
 */
#include "services/garden_server/garden_gacha.h"

#include <algorithm>
#include <array>

#include "data/game_tables.h"

namespace bloomlet::services::gacha {
namespace {

constexpr std::array<std::uint32_t, 7> kRechargePrices = {50'000,    200'000,   400'000,  1'000'000,
                                                          2'000'000, 3'000'000, 4'000'000};
constexpr std::uint32_t kLastRechargePrice = 5'000'000;

}  // namespace

std::uint8_t RechargeAllowance(const GardenRules& rules, const data::GameTables* tables,
                               std::uint32_t gardenPoints) {
  if (tables == nullptr) {
    return rules.dailyGachaRecharges;
  }
  const std::int32_t allowance = tables->recharge.GetGardenGachaRechargeAllowance(gardenPoints);
  // Clamped before the cast, which would turn 300 into 44.
  return static_cast<std::uint8_t>(std::clamp(allowance, 0, 255));
}

bool RefreshGachaDay(GardenState& garden, const GardenRules& rules, const data::GameTables* tables,
                     GardenSeconds now) {
  const bool newDay = RefreshDailyCounters(garden, rules, now);
  const std::uint8_t allowance = RechargeAllowance(rules, tables, garden.dwGardenPoint);
  if (newDay) {
    garden.byGachaRecharge = allowance;
    return true;
  }
  // Within a day the count is only ever lowered: 4 left under an allowance of 3 becomes 3, while 2
  // left stays 2 even if the allowance grows.
  if (garden.byGachaRecharge > allowance) {
    garden.byGachaRecharge = allowance;
    return true;
  }
  return false;
}

std::uint32_t RechargePrice(std::uint8_t allowance, std::uint8_t left) {
  const int used = int{allowance} - int{left};
  // An allowance of 10 with 7 left means 3 used, priced at 1'000'000. From 7 used on, or with more
  // left than allowed, the last price applies.
  if (used < 0 || used >= static_cast<int>(kRechargePrices.size())) {
    return kLastRechargePrice;
  }
  return kRechargePrices[static_cast<std::size_t>(used)];
}

const GachaPrize& Draw(std::span<const GachaPrize> prizes, std::mt19937& random) {
  std::uint64_t total = 0;
  for (const GachaPrize& prize : prizes) {
    total += prize.weight;
  }
  if (total == 0) {
    // With all weights zero the first prize is given. The list must not be empty, as front and
    // back need an element.
    return prizes.front();
  }
  std::uint64_t pick = std::uniform_int_distribution<std::uint64_t>(0, total - 1)(random);
  for (const GachaPrize& prize : prizes) {
    if (pick < prize.weight) {
      return prize;
    }
    pick -= prize.weight;
  }
  return prizes.back();
}

}  // namespace bloomlet::services::gacha
