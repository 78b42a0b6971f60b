#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/table_rows.h"

namespace bloomlet::data {

inline constexpr char kGardenBankMissionTag[] = "[Garden Bank Mission Data]";

// The couple bank book's missions (columns SN = tier 1 to 3, Description,
// Req_0 to Req_4 = the amount required at bank rank 0 to 4).
class GardenBankMissionTable {
 public:
  static constexpr int kRankCount = 5;

  std::vector<std::string> requirement1;
  std::vector<std::string> requirement2;
  std::vector<std::string> requirement3;
  // Description + "_" + rank → required amount.
  std::unordered_map<std::string, int32_t> requirementBank;

  // Empties and fills the lists from the rows after the first. A row is taken whole or
  // not at all: a bad number or a description and rank already present is
  // logged and ends the reading. Tiers other than 1 to 3 store their amounts
  // but are not listed.
  void LoadMissionRows(const std::vector<CSVRow>& rows, const TableContext& table);

  // The description at `reqId` in the tier-`req` list, or "Error Fetching Mission".
  std::string GetGardenBankMission(int req, int reqId) const;
  // The amount under desc + "_" + rank; 0 and the error log line
  // "Unable to fetch Garden Bank Requirement Data!" when there is none.
  int32_t GetGardenBankMissionRequirement(const std::string& desc, int rank) const;

  static std::string RequirementKey(const std::string& desc, int rank);

 private:
  const std::vector<std::string>* Tier(int req) const;
  std::vector<std::string>* MutableTier(int req);
};

}  // namespace bloomlet::data
