/*
 * Creates the tile nodes of a garden from a layout table and, for the couple garden, the lanes the
 * bugs run along. The four tile pictures must be set first, for instance by LoadTileSprites,
 * because BuildGrids stops without them and takes the tile spacing from the default one. Lanes
 * come last, since they look up finished tiles by the names that TileName gives. TileName is thus
 * the link between both steps, and its format must stay the same for each.
 */
#include "field/garden_grid.h"

#include <array>
#include <optional>

#include "base/log.h"
#include "data/csv_reader.h"
#include "engine/box_hit_area.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_renderer.h"
#include "field/tile.h"
#include "field/worm_location.h"

namespace bloomlet::field {

namespace {

struct Lane {
  int startX, startY, endX, endY;
};

// The position in this table becomes the lane's byID, so reordering entries renumbers the lanes.
// Each lane stays in one row. Rows 9 and 10 are split in two, columns 3 to 11 and 12 to 20; the
// left half of row 9 has ID 4 and the right half ID 5.
constexpr std::array<Lane, 10> kBugLanes = {{{3, 5, 20, 5},
                                             {3, 6, 20, 6},
                                             {3, 7, 20, 7},
                                             {3, 8, 20, 8},
                                             {3, 9, 11, 9},
                                             {12, 9, 20, 9},
                                             {3, 10, 11, 10},
                                             {12, 10, 20, 10},
                                             {3, 11, 20, 11},
                                             {3, 12, 20, 12}}};

// Gives nullopt both for a missing column and for a value that is not an integer, which keeps a
// real 0 distinct from no value.
std::optional<int> ReadInt(const data::CSVRow& row, const char* column) {
  const data::CSVValue* value = row.Find(column);
  if (value == nullptr || !value->IsInteger()) {
    return std::nullopt;
  }
  return value->integer();
}

// Only the exact text "yes" counts; a missing column or any other text means no.
bool IsYes(const data::CSVRow& row, const char* column) {
  const data::CSVValue* value = row.Find(column);
  return value != nullptr && value->text() == "yes";
}

}  // namespace

std::string GardenGrid::TileName(int x, int y) {
  return "Tile [" + std::to_string(x) + ", " + std::to_string(y) + "]";
}

void GardenGrid::LoadTileSprites(const std::string& prefix) {
  engine::Resources& resources = scene().resources();
  const std::string folder = "Sprites/Field/" + prefix;
  spriteDefault = resources.LoadSprite(folder + "_default");
  spriteGreen = resources.LoadSprite(folder + "_green");
  spriteRed = resources.LoadSprite(folder + "_red");
  spriteBlue = resources.LoadSprite(folder + "_blue");
}

void GardenGrid::BuildGrids(const std::string& csvPath) {
  if (!spriteDefault || !spriteGreen || !spriteRed || !spriteBlue) {
    Log::Warning("[Garden Grid] Please setup sprites for tiles!");
    return;
  }
  engine::Scene& scene = this->scene();
  for (engine::Node* child : node().children()) {
    scene.Destroy(*child);
  }
  // The old tiles have already been given up at this point, so an empty or unreadable table does
  // not bring the previous grid back.
  const auto rows = data::CSVReader::Read(
      csvPath, [&scene](const std::string& path) { return scene.resources().LoadText(path); });
  if (rows.empty()) {
    Log::Warning("[Garden Grid] Invalid or Empty CSV File! (Path: Resources/" + csvPath + ")");
    return;
  }
  const engine::Vec2 size = spriteDefault->size;
  // Must stay a named variable: it lives until the function returns and so spans the whole loop,
  // including the tile fields assigned after AddComponent, and the lane building.
  const auto batch = scene.DeferAwake();
  for (const data::CSVRow& row : rows) {
    const auto x = ReadInt(row, "x");
    const auto y = ReadInt(row, "y");
    const auto expansion = ReadInt(row, "expansion");
    // Tests whether the numbers are present, not their value, so column 0, row 0 or expansion 0 is
    // accepted. A bad row costs only its own tile.
    if (!x || !y || !expansion) {
      Log::Warning(
          "[Garden Grid] Skipped a row without x, y and expansion numbers (Path: "
          "Resources/" +
          csvPath + ")");
      continue;
    }
    engine::Node& tileNode = scene.CreateNode(TileName(*x, *y), &node());
    auto& renderer = tileNode.AddComponent<engine::SpriteRenderer>(spriteDefault, 1);
    tileNode.AddComponent<engine::BoxHitArea>(size);
    auto& tile = tileNode.AddComponent<Tile>();
    tile.spriteDefault = spriteDefault;
    tile.spriteGreen = spriteGreen;
    tile.spriteRed = spriteRed;
    tile.spriteBlue = spriteBlue;
    tile.x = *x;
    tile.y = *y;
    tile.masterEnable = IsYes(row, "enable");
    tile.invisibleGrid = IsYes(row, "invisible");
    tile.expansion = *expansion;
    if (tile.invisibleGrid) {
      // Invisible tiles get a colour by their enable flag, red for enabled and blue for not; the
      // others keep the default picture.
      renderer.SetSprite(tile.masterEnable ? spriteRed : spriteBlue);
    }
    // Layout rows grow downwards, hence the minus sign. With tiles of 0.5 × 0.5, tile (3, 5)
    // stands at (1.5, -2.5).
    tileNode.SetLocalPosition(
        {static_cast<float>(*x) * size.x, -static_cast<float>(*y) * size.y, 0});
  }
  if (buildBugLanes) {
    BuildBugLanes();
  }
}

void GardenGrid::BuildBugLanes() {
  engine::Node* bugNode = scene().Find("Bug Manager");
  if (bugNode == nullptr) {
    Log::Warning("[Garden Grid] Unable to locate Bug Manager");
    return;
  }
  auto* lanes = bugNode->GetComponent<WormLanes>();
  if (lanes == nullptr) {
    Log::Warning("[Garden Grid] Bug Manager does not have Bug Manager Component!");
    return;
  }
  // Cleared only once the component has been found, so a failed lookup above leaves existing lanes
  // as they were.
  lanes->wormLocation.clear();
  for (std::size_t i = 0; i < kBugLanes.size(); ++i) {
    const Lane& lane = kBugLanes[i];
    WormLocation location;
    location.byID = static_cast<std::uint8_t>(i);
    const std::string startName = TileName(lane.startX, lane.startY);
    const std::string endName = TileName(lane.endX, lane.endY);
    engine::Node* start = node().FindChild(startName);
    engine::Node* end = node().FindChild(endName);
    if (start == nullptr || end == nullptr) {
      Log::Warning("[Garden Grid] Unable to Locate " + (start == nullptr ? startName : endName));
    } else {
      location.startPoint = start;
      location.endPoint = end;
    }
    // A lane with a missing end tile is still added, with neither point assigned, so that list
    // position and byID keep matching. If both tiles are missing, the log names just the start.
    lanes->wormLocation.push_back(location);
  }
}

}  // namespace bloomlet::field
