#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/table_rows.h"

namespace bloomlet::data {

struct GardenBankRewardCSVData {
  int32_t index = 0;
  std::string name;
  int32_t sn = 0;
  int32_t grade = 0;  // minimum bank grade, 1 = NORMAL … 5 = ROYAL
  int32_t period = 0;
  int32_t count = 0;
};

inline constexpr char kGardenBankRewardTag[] = "[Garden Bank Reward Data]";

// The couple bank book's reward list (columns index, name, sn, grade, period,
// count), in table order.
class GardenBankRewardTable {
 public:
  std::vector<GardenBankRewardCSVData> gardenBankRewardCSVData;

  // Empties and fills the list from the rows after the first; a bad number is
  // logged and ends the reading.
  void LoadRewardRows(const std::vector<CSVRow>& rows, const TableContext& table);
};

}  // namespace bloomlet::data
