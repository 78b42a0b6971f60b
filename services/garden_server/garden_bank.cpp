/*
 * Holds the rules of the couple's bank: amounts, withdrawal rates, the bank book and the missions.
 * Opening the book draws one mission for each slot, and a slot stores only an index into its tier
 * of the mission table and a progress count. CountMissions then looks at what a request did to a
 * GardenChange and adds to the slots that match, and AllMissionsCleared compares the counts with
 * what the table requires. These functions edit the state they are given and save nothing
 * themselves.
 */
#include "services/garden_server/garden_bank.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "data/game_tables.h"
#include "garden_wire/garden_opcodes.h"
#include "services/garden_server/couple_garden.h"

namespace bloomlet::services::bank {
namespace {

// Withdrawal rates in hundredths, by rank.
constexpr std::array<std::uint32_t, kTopRank + 1> kRates = {130, 125, 120, 115, 110};

// The kinds of deed that can be counted. The table describes missions by text only, so this is
// what links a text to the request that advances it.
enum class Mission : std::uint8_t {
  kNone,
  kWater,
  kFertilize,
  kSow,
  kHarvest,
  kCatchBugs,
  kDust,
  kOpenCoupons,
  kDepositDens,
  kRevive,
};

struct MissionName {
  std::string_view description;
  Mission mission;
};
// The texts must equal those of the mission table letter for letter; a mission whose text is not
// listed here makes no progress.
constexpr MissionName kMissionNames[] = {
    {"Water plants", Mission::kWater},
    {"Fertilize plants", Mission::kFertilize},
    {"Sow seeds", Mission::kSow},
    {"Harvest plants", Mission::kHarvest},
    {"Catch bugs", Mission::kCatchBugs},
    {"Dust plants", Mission::kDust},
    {"Open coupons", Mission::kOpenCoupons},
    {"Deposit Dens", Mission::kDepositDens},
    {"Revive plants", Mission::kRevive},
};

Mission MissionOf(std::string_view description) {
  for (const MissionName& name : kMissionNames) {
    if (name.description == description) {
      return name.mission;
    }
  }
  return Mission::kNone;
}

// Slots count from 0 here, whereas the table's own lookups take the tier from 1, hence the `slot +
// 1` in their callers.
const std::vector<std::string>* Tier(const data::GardenBankMissionTable& missions, int slot) {
  switch (slot) {
    case 0:
      return &missions.requirement1;
    case 1:
      return &missions.requirement2;
    case 2:
      return &missions.requirement3;
    default:
      return nullptr;
  }
}

// What a request of `opcode` did towards `mission`.
std::uint32_t Done(Mission mission, std::uint8_t opcode, const GardenState& previous,
                   const GardenChange& change) {
  using wire::GardenOpcode;
  const auto is = [opcode](GardenOpcode op) { return opcode == wire::OpcodeByte(op); };
  // Counts entries, not distinct plants: a request that touches three plants adds 3. Plants
  // removed by the same request have already left this list.
  const auto touched = static_cast<std::uint32_t>(change.Flowers().size());
  switch (mission) {
    case Mission::kWater:
      return is(GardenOpcode::Water) ? touched : 0;
    case Mission::kFertilize:
      return is(GardenOpcode::Fertilize) ? touched : 0;
    case Mission::kDust:
      return is(GardenOpcode::Dust) ? touched : 0;
    case Mission::kRevive:
      return is(GardenOpcode::Revival) ? touched : 0;
    case Mission::kSow:
      return is(GardenOpcode::PlantSeed) ? touched : 0;
    case Mission::kHarvest:
      return is(GardenOpcode::HarvestPlant)
                 ? static_cast<std::uint32_t>(change.RemovedFlowers().size())
                 : 0;
    case Mission::kCatchBugs:
      // The sizes are unsigned, so the comparison guards the subtraction. Going from 3 bugs to 1
      // counts 2; a hit that leaves the number unchanged counts 0.
      return is(GardenOpcode::HitBug) && change.next.myBugData.size() < previous.myBugData.size()
                 ? static_cast<std::uint32_t>(previous.myBugData.size() -
                                              change.next.myBugData.size())
                 : 0;
    case Mission::kOpenCoupons:
      return is(GardenOpcode::OpenCoupon)
                 ? static_cast<std::uint32_t>(change.RemovedCoupons().size())
                 : 0;
    // Progress is the sum deposited, not the number of deposits: one deposit of 5000 adds 5000.
    // Entries of other kinds are passed over.
    case Mission::kDepositDens: {
      std::uint32_t dens = 0;
      for (const GardenBankEntry& entry : change.BankEntries()) {
        if (entry.kind == GardenBankEntry::kDeposit) {
          dens += entry.amount;
        }
      }
      return dens;
    }
    case Mission::kNone:
      break;
  }
  return 0;
}

}  // namespace

// Both limits are themselves allowed.
bool InRange(std::uint32_t amount) {
  return amount >= kMinAmount && amount <= kMaxAmount;
}

// Divides by the rate and rounds up: 1000 at rank 0 gives 100000 / 130 = 769.2, so 770, and at
// rank 4 it gives 100000 / 110 = 909.1, so 910. A rank above the top one uses the last rate. The
// product needs 64 bits, as amount * 100 leaves 32 bits from 42949673 on.
std::uint32_t WithdrawalPayout(std::uint32_t amount, std::uint8_t rank) {
  const std::uint64_t rate = kRates[std::min<std::size_t>(rank, kTopRank)];
  return static_cast<std::uint32_t>((std::uint64_t{amount} * 100 + rate - 1) / rate);
}

bool HasBankBook(const GardenState& garden, GardenSeconds now) {
  return std::any_of(
      garden.myItem.begin(), garden.myItem.end(), [now](const GardenTimedItem& item) {
        // An expiry of 0 means the book does not run out; any other book is already void in the
        // second it expires.
        return item.dwItemSN == kBankBookSN && (item.expiresAt == 0 || item.expiresAt > now);
      });
}

bool OpenBankBook(GardenState& garden, std::uint32_t weddingSN,
                  const data::GardenBankMissionTable* missions, std::mt19937& random) {
  // A bank number other than 0 marks the bank as opened, so a second call returns false and leaves
  // rank and missions alone. `weddingSN` must not be 0, or the bank would still read as unopened.
  if (garden.dwCoupleBankSN != 0) {
    return false;
  }
  garden.dwCoupleBankSN = weddingSN;
  garden.byBankRank = 0;
  DrawMissions(garden, missions, random);
  return true;
}

// Replaces the missions of all slots and resets their progress. Without a table, or with an empty
// tier, a slot stays at its defaults.
void DrawMissions(GardenState& garden, const data::GardenBankMissionTable* missions,
                  std::mt19937& random) {
  for (int slot = 0; slot < kMissionSlots; ++slot) {
    GardenBankMission& mission = garden.bankMissions[static_cast<std::size_t>(slot)];
    mission = {};
    const std::vector<std::string>* tier = missions ? Tier(*missions, slot) : nullptr;
    if (tier != nullptr && !tier->empty()) {
      // The index is stored in one byte, so only the first 256 entries can be drawn: a tier of 300
      // gives 0 to 255, a tier of 4 gives 0 to 3. The bounds of the distribution are inclusive,
      // hence the - 1.
      const std::size_t last = std::min<std::size_t>(tier->size(), 256) - 1;
      mission.byReq =
          static_cast<std::uint8_t>(std::uniform_int_distribution<std::size_t>(0, last)(random));
    }
  }
}

bool AllMissionsCleared(const GardenState& garden, const data::GardenBankMissionTable* missions) {
  if (missions == nullptr) {
    return false;
  }
  for (int slot = 0; slot < kMissionSlots; ++slot) {
    const GardenBankMission& mission = garden.bankMissions[static_cast<std::size_t>(slot)];
    const std::string text = missions->GetGardenBankMission(slot + 1, mission.byReq);
    // The requirement is looked up for the current rank, so changing byBankRank before this check
    // changes what is asked.
    const std::int32_t required =
        missions->GetGardenBankMissionRequirement(text, garden.byBankRank);
    // A requirement of 0 or less counts as not cleared, so a slot without a usable mission blocks
    // the result. Testing it first also keeps a negative number out of the unsigned cast.
    if (required <= 0 || mission.dwState < static_cast<std::uint32_t>(required)) {
      return false;
    }
  }
  return true;
}

// Must run once the handler has filled `change`, since progress is read from its lists, and
// `previous` must be the state before the request. The bank and the book are looked up in
// `change.next`, so what the request itself did to them already applies.
void CountMissions(std::uint8_t opcode, const GardenState& previous, GardenChange& change,
                   const data::GameTables* tables, GardenSeconds now) {
  if (tables == nullptr || change.next.dwCoupleBankSN == 0 || !HasBankBook(change.next, now)) {
    return;
  }
  for (int slot = 0; slot < kMissionSlots; ++slot) {
    GardenBankMission& mission = change.next.bankMissions[static_cast<std::size_t>(slot)];
    const std::string text = tables->bankMissions.GetGardenBankMission(slot + 1, mission.byReq);
    const std::uint32_t done = Done(MissionOf(text), opcode, previous, change);
    if (done != 0) {
      // Capped at the 32-bit maximum, because wrapping round would turn a finished mission into an
      // unfinished one.
      mission.dwState = static_cast<std::uint32_t>(std::min<std::uint64_t>(
          std::uint64_t{mission.dwState} + done, std::numeric_limits<std::uint32_t>::max()));
      // Marked only when a count moved, so other requests do not cause the document to be
      // rewritten on account of missions.
      change.TouchDocument();
    }
  }
}

// Item, count and period must all match the same row, and the first such row wins. The pointer
// leads into `tables` and lives as long as they do; nullptr means there is no such reward.
const data::GardenBankRewardCSVData* FindReward(const data::GameTables* tables,
                                                std::uint32_t itemSN, std::uint32_t count,
                                                std::uint32_t days) {
  if (tables == nullptr) {
    return nullptr;
  }
  for (const data::GardenBankRewardCSVData& reward : tables->bankRewards.gardenBankRewardCSVData) {
    if (static_cast<std::uint32_t>(reward.sn) == itemSN &&
        static_cast<std::uint32_t>(reward.count) == count &&
        static_cast<std::uint32_t>(reward.period) == days) {
      return &reward;
    }
  }
  return nullptr;
}

}  // namespace bloomlet::services::bank
