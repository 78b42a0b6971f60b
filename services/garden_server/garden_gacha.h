#pragma once

#include <cstdint>
#include <random>
#include <span>

#include "services/garden_server/garden_rules.h"
#include "services/store/garden_state.h"

namespace bloomlet::data {
struct GameTables;
}  // namespace bloomlet::data

namespace bloomlet::services::gacha {

inline constexpr std::uint32_t kGoldenRechargeCash = 3'500;

// The normal recharges a day gives at `gardenPoints`: the recharge table's
// allowance; none: the rules' number when there is no table.
std::uint8_t RechargeAllowance(const GardenRules& rules, const data::GameTables* tables,
                               std::uint32_t gardenPoints);
// The day's counters (RefreshDailyCounters) with the normal recharges the
// table allows; recharges left above the allowance are brought down to it.
// True when it changed `garden`.
bool RefreshGachaDay(GardenState& garden, const GardenRules& rules, const data::GameTables* tables,
                     GardenSeconds now);
// The Dens of the next normal recharge with `left` of `allowance` recharges
// left: by the recharges used, 50,000 up to 4,000,000, then 5,000,000 (also
// when more are left than allowed).
std::uint32_t RechargePrice(std::uint8_t allowance, std::uint8_t left);
// One prize of `prizes` by weight; the table must not be empty.
const GachaPrize& Draw(std::span<const GachaPrize> prizes, std::mt19937& random);

}  // namespace bloomlet::services::gacha
