/*
 * Loads the missions into three description lists, one per tier, and one map of amounts, then
 * answers lookups on both. The two are linked by text: a description from GetGardenBankMission,
 * passed with a rank to GetGardenBankMissionRequirement, rebuilds the key used at load time. A
 * changed description therefore no longer finds its amount.
 */
#include "data/garden_bank_mission_table.h"

#include <array>

#include "base/log.h"

namespace bloomlet::data {

void GardenBankMissionTable::LoadMissionRows(const std::vector<CSVRow>& rows,
                                             const TableContext& table) {
  requirement1.clear();
  requirement2.clear();
  requirement3.clear();
  requirementBank.clear();
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const CSVRow& row = rows[i];
    try {
      const int32_t tier = IntField(row, "SN");
      const std::string description = TextField(row, "Description");
      std::array<int32_t, kRankCount> amounts{};
      // Reads and checks all the ranks before anything is stored, so a throw here leaves no part
      // of the row in the map or the lists.
      for (int rank = 0; rank < kRankCount; ++rank) {
        amounts[rank] = IntField(row, "Req_" + std::to_string(rank));
        if (requirementBank.count(RequirementKey(description, rank)) != 0) {
          ThrowDuplicateKey(row, RequirementKey(description, rank));
        }
      }
      for (int rank = 0; rank < kRankCount; ++rank) {
        requirementBank.emplace(RequirementKey(description, rank), amounts[rank]);
      }
      if (std::vector<std::string>* list = MutableTier(tier)) {
        list->push_back(description);
      }
    } catch (const TableError& error) {
      LogTableError(table, error);
      return;
    }
  }
}

std::string GardenBankMissionTable::GetGardenBankMission(int req, int reqId) const {
  const std::vector<std::string>* list = Tier(req);
  // The sign is tested before the cast, because -1 would turn into a huge index.
  if (list == nullptr || reqId < 0 || static_cast<std::size_t>(reqId) >= list->size()) {
    return "Error Fetching Mission";
  }
  return (*list)[static_cast<std::size_t>(reqId)];
}

int32_t GardenBankMissionTable::GetGardenBankMissionRequirement(const std::string& desc,
                                                                int rank) const {
  const auto it = requirementBank.find(RequirementKey(desc, rank));
  if (it == requirementBank.end()) {
    Log::Error("Unable to fetch Garden Bank Requirement Data!");
    return 0;
  }
  return it->second;
}

// Loading and lookup must share this format: "Plant" at rank 2 gives "Plant_2".
std::string GardenBankMissionTable::RequirementKey(const std::string& desc, int rank) {
  return desc + "_" + std::to_string(rank);
}

const std::vector<std::string>* GardenBankMissionTable::Tier(int req) const {
  // The cast lets both versions share one switch; MutableTier only picks an address, and the
  // result is const again on return.
  return const_cast<GardenBankMissionTable*>(this)->MutableTier(req);
}

std::vector<std::string>* GardenBankMissionTable::MutableTier(int req) {
  switch (req) {
    case 1:
      return &requirement1;
    case 2:
      return &requirement2;
    case 3:
      return &requirement3;
    default:
      return nullptr;
  }
}

}  // namespace bloomlet::data
