/*
 * Reads the field's tiles from a CSV table into a flat array of expansion levels and answers
 * lookups on it. Read loads the file and hands its text to FromText, which skips bad rows with a
 * warning but throws when no usable tile is left.
 */
#include "services/garden_server/garden_layout.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/log.h"
#include "data/csv_reader.h"
#include "services/common/game_tables_folder.h"

namespace bloomlet::services {
namespace {

constexpr int kTopLevel = 3;

// Gives none both for a missing column and for a value that is no whole number, so the caller
// needs one check.
std::optional<std::int64_t> Whole(const data::CSVRow& row, std::string_view column) {
  const data::CSVValue* value = row.Find(column);
  return value != nullptr ? value->ToWhole() : std::nullopt;
}

}  // namespace

GardenLayout::GardenLayout() {
  // Tiles that no row lays out keep this -1, which Level returns as it is.
  levels_.fill(-1);
}

std::filesystem::path GardenLayout::DefaultFile() {
  return DefaultResourceFolder() / "Grids" / "couple_garden.csv";
}

GardenLayout GardenLayout::Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw std::runtime_error("the couple garden layout " + file.string() + " is missing");
  }
  std::ostringstream text;
  text << in.rdbuf();
  return FromText(text.str(), file.string());
}

GardenLayout GardenLayout::FromText(std::string_view text, const std::string& name) {
  GardenLayout layout;
  int tiles = 0;
  for (const data::CSVRow& row : data::CSVReader::ReadText(text)) {
    const std::optional<std::int64_t> x = Whole(row, "x");
    const std::optional<std::int64_t> y = Whole(row, "y");
    const std::optional<std::int64_t> level = Whole(row, "expansion");
    // The empty values are tested first, as the range checks after them read the numbers.
    if (!x || !y || !level || *x < 0 || *x >= kColumns || *y < kFirstRow || *y > kLastRow ||
        *level < 0 || *level > kTopLevel) {
      Log::Warning("[Garden Server] " + name + " line " + std::to_string(row.line()) +
                   " is no tile of the field; skipped");
      continue;
    }
    const data::CSVValue* invisible = row.Find("invisible");
    // A hidden tile stays at -1 and does not count as laid out, so a table of hidden tiles alone
    // is refused below.
    if (invisible != nullptr && invisible->text() == "yes") {
      continue;
    }
    // Row by row from kFirstRow: x 5, y 3 goes to (3 - 1) * 24 + 5 = 53. A later row for the same
    // tile replaces the earlier one.
    layout.levels_[static_cast<std::size_t>((*y - kFirstRow) * kColumns + *x)] =
        static_cast<std::int8_t>(*level);
    ++tiles;
  }
  if (tiles == 0) {
    throw std::runtime_error("the couple garden layout " + name + " lays out no tile");
  }
  return layout;
}

int GardenLayout::Level(int x, int y) const {
  if (x < 0 || x >= kColumns || y < kFirstRow || y > kLastRow) {
    return -1;
  }
  return levels_[static_cast<std::size_t>((y - kFirstRow) * kColumns + x)];
}

}  // namespace bloomlet::services
