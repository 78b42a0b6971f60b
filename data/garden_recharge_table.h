#pragma once

#include <cstdint>
#include <vector>

#include "data/table_rows.h"

namespace bloomlet::data {

struct GardenRechargeStruct {
  int32_t gardenPoint = 0;
  int32_t allowance = 0;
};

inline constexpr char kGardenRechargeTag[] = "[Garden Recharge Data]";

// The slot machine's recharge allowances by garden points (columns
// gardenpoint, allowance), kept in rising gardenpoint order: each entry gives
// the allowance for totals above its threshold.
class GardenRechargeTable {
 public:
  std::vector<GardenRechargeStruct> listGachaRechargeCSV;

  // Empties and fills the array from every row; a bad number is logged and
  // ends the reading.
  void LoadRechargeRows(const std::vector<CSVRow>& rows, const TableContext& table);

  // Walking from the last entry to the first, the allowance of the first
  // entry whose gardenPoint is below `points`; 0 when none is.
  int32_t GetGardenGachaRechargeAllowance(int64_t points) const;
};

}  // namespace bloomlet::data
