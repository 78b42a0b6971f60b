/*
 * Copies each row after the first into a reward entry. The entry is appended once all its fields
 * have been read, so a field that throws leaves no partial entry, and the rewards read before it
 * stay in the list.
 */
#include "data/garden_bank_reward_table.h"

namespace bloomlet::data {

void GardenBankRewardTable::LoadRewardRows(const std::vector<CSVRow>& rows,
                                           const TableContext& table) {
  gardenBankRewardCSVData.clear();
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const CSVRow& row = rows[i];
    try {
      GardenBankRewardCSVData reward;
      reward.index = IntField(row, "index");
      reward.name = TextField(row, "name");
      reward.sn = IntField(row, "sn");
      reward.grade = IntField(row, "grade");
      reward.period = IntField(row, "period");
      reward.count = IntField(row, "count");
      gardenBankRewardCSVData.push_back(std::move(reward));
    } catch (const TableError& error) {
      LogTableError(table, error);
      return;
    }
  }
}

}  // namespace bloomlet::data
