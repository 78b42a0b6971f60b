#pragma once

// Builds a grid's tiles from a grid layout file (a table under the resource
// folder, one row per tile):
//
//   x,y,invisible,enable,expansion
//   3,5,no,yes,0
//
// invisible "yes": the tile is laid out but never shown or usable in the
// couple garden; enable "yes": the tile takes the pointer; expansion: the
// couple garden expansion level from which the tile is usable. Each tile
// becomes a child node "Tile [x, y]" at (x·w, −y·h), w × h the default
// picture's size. The couple grid also sets the bug lanes of the node
// "Bug Manager".

#include <memory>
#include <string>

#include "engine/component.h"

namespace bloomlet::engine {
struct Sprite;
}

namespace bloomlet::field {

class GardenGrid : public engine::Component {
 public:
  static constexpr const char* kCoupleLayoutPath = "Grids/couple_garden";
  static constexpr const char* kSecretLayoutPath = "Grids/secret_garden";

  std::shared_ptr<const engine::Sprite> spriteDefault;
  std::shared_ptr<const engine::Sprite> spriteGreen;
  std::shared_ptr<const engine::Sprite> spriteRed;
  std::shared_ptr<const engine::Sprite> spriteBlue;
  // Set the bug lanes after building (the couple grid).
  bool buildBugLanes = false;

  // `csvPath` is relative to the resource folder, without extension.
  void BuildGrids(const std::string& csvPath);
  // Loads the four tile pictures from Sprites/Field: <prefix>_default,
  // _green, _red and _blue.
  void LoadTileSprites(const std::string& prefix = "tile");

  // "Tile [3, 9]".
  static std::string TileName(int x, int y);

 private:
  void BuildBugLanes();
};

}  // namespace bloomlet::field
