#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace bloomlet::services {

// The couple field's tiles and the expansion level from which each is
// usable, as the client's grid layout table (Grids/couple_garden.csv of the
// resources) lays them out, so that the server checks placements against
// the field the players see.
class GardenLayout {
 public:
  static constexpr int kColumns = 24;  // x 0 to 23
  static constexpr int kFirstRow = 1;  // y 1 to 16
  static constexpr int kLastRow = 16;

  // Grids/couple_garden.csv of the default resource folder.
  static std::filesystem::path DefaultFile();
  // Throws std::runtime_error naming `file` when it is missing or lays out
  // no tile.
  static GardenLayout Read(const std::filesystem::path& file);
  // The same from the table's text; `name` is for the error.
  static GardenLayout FromText(std::string_view text, const std::string& name);

  // The expansion level from which tile (x, y) is usable; -1 when the field
  // has no such tile, or it is never shown.
  int Level(int x, int y) const;

 private:
  GardenLayout();

  static constexpr int kRows = kLastRow - kFirstRow + 1;
  std::array<std::int8_t, kColumns * kRows> levels_;
};

}  // namespace bloomlet::services
