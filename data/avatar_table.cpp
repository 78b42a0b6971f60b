/*
 * Builds an avatar lookup from table rows and answers name and price queries from it. Each load
 * replaces the earlier contents, and rows stored before a table error stay available. Lookups use
 * find, so an unknown id gives a default without adding an entry.
 */
#include "data/avatar_table.h"

namespace bloomlet::data {
namespace {

int32_t NumberOr(const CSVRow& row, std::string_view column, int32_t fallback) {
  const CSVValue* value = row.Find(column);
  if (value == nullptr) {
    return fallback;
  }
  return ParseWholeNumber(value->text()).value_or(fallback);
}

}  // namespace

void AvatarTable::LoadAvatarRows(const std::vector<CSVRow>& rows, const TableContext& table) {
  csvAvatar.clear();
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const CSVRow& row = rows[i];
    const int32_t id = NumberOr(row, "id", -1);
    if (id < 0) {
      continue;
    }
    try {
      AvatarCSVData avatar{TextField(row, "string"), NumberOr(row, "den", 0),
                           NumberOr(row, "cash", 0)};
      // emplace leaves the first entry in place when the id exists. With ids 3, 5, 3, 7 the map
      // keeps 3 and 5, and 7 is not read.
      if (!csvAvatar.emplace(id, std::move(avatar)).second) {
        ThrowDuplicateKey(row, std::to_string(id));
      }
    } catch (const TableError& error) {
      LogTableError(table, error);
      return;
    }
  }
}

std::string AvatarTable::GetAvatarName(int SN) const {
  const auto it = csvAvatar.find(SN);
  return it == csvAvatar.end() ? "Undefined" : it->second.name;
}

int32_t AvatarTable::GetAvatarDen(int SN) const {
  const auto it = csvAvatar.find(SN);
  return it == csvAvatar.end() ? 0 : it->second.den;
}

int32_t AvatarTable::GetAvatarCash(int SN) const {
  const auto it = csvAvatar.find(SN);
  return it == csvAvatar.end() ? 0 : it->second.cash;
}

}  // namespace bloomlet::data
