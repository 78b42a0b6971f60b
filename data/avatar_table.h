#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/table_rows.h"

namespace bloomlet::data {

struct AvatarCSVData {
  std::string name;
  int32_t den = 0;
  int32_t cash = 0;
};

inline constexpr char kAvatarDataTag[] = "[Avatar Data]";

// Game avatar items by id (columns id, string, den, cash).
class AvatarTable {
 public:
  std::unordered_map<int32_t, AvatarCSVData> csvAvatar;

  // Empties the map and fills it from the rows after the first. An id, den or
  // cash text that does not read as a whole number counts as −1, 0 and 0; a
  // row whose id is below 0 is skipped; a second row with an id already
  // present is logged and ends the reading.
  void LoadAvatarRows(const std::vector<CSVRow>& rows, const TableContext& table);

  // The name, or "Undefined".
  std::string GetAvatarName(int SN) const;
  // The prices, or 0.
  int32_t GetAvatarDen(int SN) const;
  int32_t GetAvatarCash(int SN) const;
};

}  // namespace bloomlet::data
