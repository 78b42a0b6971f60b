/*
 * Builds a map from code name to English text and serves lookups from it. Filtered and repeated
 * code names are skipped before the English column is read, so such a row cannot fail on that
 * column.
 */
#include "data/language_table.h"

namespace bloomlet::data {

void LanguageTable::LoadLanguageRows(const std::vector<CSVRow>& rows, const TableContext& table) {
  csvEnglish.clear();
  for (std::size_t i = 1; i < rows.size(); ++i) {
    try {
      std::string codeName = TextField(rows[i], "CODENAME");
      if (!IsKeptCodeName(codeName) || csvEnglish.count(codeName) != 0) {
        continue;
      }
      csvEnglish.emplace(std::move(codeName), TextField(rows[i], "English"));
    } catch (const TableError& error) {
      LogTableError(table, error);
      return;
    }
  }
}

// The reference points into the map or at a static empty string; one into the map ends with the
// next load.
const std::string& LanguageTable::GetLanguageString(const std::string& codeName) const {
  static const std::string kEmpty;
  const auto it = csvEnglish.find(codeName);
  return it == csvEnglish.end() ? kEmpty : it->second;
}

bool LanguageTable::CheckKeyExist(const std::string& codeName) const {
  return csvEnglish.count(codeName) != 0;
}

bool LanguageTable::IsKeptCodeName(std::string_view codeName) {
  for (const std::string_view mark : {"cg_", "CG_", "ci_", "Item_Mdr_", "pr_", "sg_"}) {
    // Matches anywhere in the name, not just at its start.
    if (codeName.find(mark) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace bloomlet::data
