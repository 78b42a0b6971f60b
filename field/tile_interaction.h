#pragma once

// The pointer handlers of a tile: they turn the current action into
// highlights on the field and requests to the garden server. The field's
// objects change only when the server answers.

namespace bloomlet::field {

class Tile;

class TileInteraction {
 public:
  static void PointerEnter(Tile& tile);
  static void PointerLeave(Tile& tile);
  static void PointerPressed(Tile& tile);
  static void PointerReleased(Tile& tile);
};

}  // namespace bloomlet::field
