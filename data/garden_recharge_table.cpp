/*
 * Loads point thresholds with their allowances from the rows, the first included, and looks up an
 * allowance by scanning backwards.
 */
#include "data/garden_recharge_table.h"

namespace bloomlet::data {

void GardenRechargeTable::LoadRechargeRows(const std::vector<CSVRow>& rows,
                                           const TableContext& table) {
  listGachaRechargeCSV.clear();
  for (const CSVRow& row : rows) {
    try {
      listGachaRechargeCSV.push_back({IntField(row, "gardenpoint"), IntField(row, "allowance")});
    } catch (const TableError& error) {
      LogTableError(table, error);
      return;
    }
  }
}

int32_t GardenRechargeTable::GetGardenGachaRechargeAllowance(int64_t points) const {
  // Relies on rising thresholds, as nothing here sorts them. With entries 100→1 and 500→2, 500
  // points give 1 and 501 give 2.
  for (auto it = listGachaRechargeCSV.rbegin(); it != listGachaRechargeCSV.rend(); ++it) {
    if (it->gardenPoint < points) {
      return it->allowance;
    }
  }
  return 0;
}

}  // namespace bloomlet::data
