#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/table_rows.h"

namespace bloomlet::data {

inline constexpr char kLanguageDataTag[] = "[Language Data]";

// Display texts by code name (columns CODENAME, English). Only code names
// containing "cg_", "CG_", "ci_", "Item_Mdr_", "pr_" or "sg_" are kept; the
// first row with a code name wins.
class LanguageTable {
 public:
  std::unordered_map<std::string, std::string> csvEnglish;

  // Empties the map and fills it from the rows after the first.
  void LoadLanguageRows(const std::vector<CSVRow>& rows, const TableContext& table);

  // The English text, or the empty text for an unknown code name.
  const std::string& GetLanguageString(const std::string& codeName) const;
  bool CheckKeyExist(const std::string& codeName) const;

  static bool IsKeptCodeName(std::string_view codeName);
};

}  // namespace bloomlet::data
