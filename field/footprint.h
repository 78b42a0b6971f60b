#pragma once

// The footprint rule and the stored-position conversions. An object anchored
// at (X, Y) with a catalogue size W × H covers (X+i, Y+j), 0 ≤ i < W,
// 0 ≤ j < H; its picture stands at the footprint's centre.

#include <cstdint>

#include "engine/vec.h"
#include "field/garden_coords.h"
#include "field/tile.h"

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::field {

class GardenGridManager;

// Calls f(coords) for every footprint tile, x outer, y inner.
template <typename F>
void ForEachFootprintCoords(GardenCoords anchor, TileSize size, F&& f) {
  for (int i = 0; i < size.x; ++i) {
    for (int j = 0; j < size.y; ++j) {
      f(GardenCoords{anchor.x + i, anchor.y + j});
    }
  }
}

// The world position of the picture of an object anchored at `anchor`.
engine::Vec3 FootprintCentre(const Tile& anchor, TileSize size);

// An accessory's stored y names the row above its anchor when it is one
// tile high.
std::int32_t AccessoryAnchorY(std::int32_t storedY, int height);
std::int32_t AccessoryStoredY(std::int32_t anchorY, int height);

// Secret garden expansion positions travel one row up.
GardenCoords SecretExpansionPosition(GardenCoords tile);

// Links `object` on the footprint anchored at `anchor`: the anchor holds the
// object, every existing footprint tile links to the anchor, and the object
// moves to the footprint's centre.
void LinkFootprint(const GardenGridManager& grid, Tile& anchor, TileSize size,
                   engine::Node& object);
// Undoes LinkFootprint for `object`; tiles whose highlight is on show
// Normal again. Tiles linked to another object are left alone.
void UnlinkFootprint(const GardenGridManager& grid, Tile& anchor, TileSize size,
                     const engine::Node& object);

}  // namespace bloomlet::field
