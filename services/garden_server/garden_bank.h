#pragma once

#include <cstdint>
#include <random>

#include "services/store/garden_state.h"

namespace bloomlet::data {
struct GameTables;
struct GardenBankRewardCSVData;
class GardenBankMissionTable;
}  // namespace bloomlet::data

namespace bloomlet::services {

class GardenChange;

// The couple bank book's rules: the account, its grades, its missions counted
// from the couple's own actions, and the rewards they clear.
namespace bank {

inline constexpr std::uint32_t kBankBookSN = 367;
inline constexpr std::uint32_t kOneTouchSN = 294;
inline constexpr std::uint32_t kMinAmount = 10'000;
inline constexpr std::uint32_t kMaxAmount = 10'000'000;
inline constexpr std::uint8_t kTopRank = 4;
inline constexpr int kMissionSlots = 3;

bool InRange(std::uint32_t amount);
// The Dens a withdrawal of `amount` bank Dens pays at `rank`: the amount over
// the rank's rate (1.3 at rank 0 down to 1.1 at rank 4), rounded up, in whole
// numbers; a rank above the top pays at the top rank's rate.
std::uint32_t WithdrawalPayout(std::uint32_t amount, std::uint8_t rank);

// Whether the couple holds a running bank book at `now`.
bool HasBankBook(const GardenState& garden, GardenSeconds now);
// Gives a bank book that was never opened its SN and its missions; true when
// it changed `garden`.
bool OpenBankBook(GardenState& garden, std::uint32_t weddingSN,
                  const data::GardenBankMissionTable* missions, std::mt19937& random);
// New missions, one of each tier, with no progress.
void DrawMissions(GardenState& garden, const data::GardenBankMissionTable* missions,
                  std::mt19937& random);
// Whether each mission's progress reached what the current rank requires.
bool AllMissionsCleared(const GardenState& garden, const data::GardenBankMissionTable* missions);

// Counts what `change` (made by a request of `opcode` on `previous`) does
// towards the bank book's missions. The bank's own deposits count too.
void CountMissions(std::uint8_t opcode, const GardenState& previous, GardenChange& change,
                   const data::GameTables* tables, GardenSeconds now);

// The reward of the table with this SN, count and days; null when none.
const data::GardenBankRewardCSVData* FindReward(const data::GameTables* tables,
                                                std::uint32_t itemSN, std::uint32_t count,
                                                std::uint32_t days);

}  // namespace bank
}  // namespace bloomlet::services
