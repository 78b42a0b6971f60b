/*
 * Turns an anchor tile and a size into a picture position and into links between tiles and the
 * object standing on them. Only the anchor holds the object; the covered tiles point to the
 * anchor. Unlinking must use the size used for linking, or some tiles keep their link.
 */
#include "field/footprint.h"

#include "engine/node.h"
#include "engine/sprite.h"
#include "field/garden_grid_manager.h"

namespace bloomlet::field {

// With 1 × 1 tiles, a 2 × 3 object is offset by (0.5, -1) from its anchor's centre. Without a
// default sprite the tile size counts as zero and the anchor's own position is returned.
engine::Vec3 FootprintCentre(const Tile& anchor, TileSize size) {
  const engine::Vec2 tile = anchor.spriteDefault ? anchor.spriteDefault->size : engine::Vec2{};
  const engine::Vec3 base = anchor.node().position();
  return base + engine::Vec3{-tile.x / 2 + static_cast<float>(size.x) * tile.x / 2,
                             tile.y / 2 - static_cast<float>(size.y) * tile.y / 2, 0};
}

// Stored row 6 means anchor row 7 at height 1, but row 6 at height 2. AccessoryStoredY is the
// exact inverse.
std::int32_t AccessoryAnchorY(std::int32_t storedY, int height) {
  return height == 1 ? storedY + 1 : storedY;
}

std::int32_t AccessoryStoredY(std::int32_t anchorY, int height) {
  return height == 1 ? anchorY - 1 : anchorY;
}

GardenCoords SecretExpansionPosition(GardenCoords tile) {
  return {tile.x, tile.y - 1};
}

void LinkFootprint(const GardenGridManager& grid, Tile& anchor, TileSize size,
                   engine::Node& object) {
  anchor.linkObject = &object;
  ForEachFootprintCoords(anchor.coords(), size, [&](GardenCoords c) {
    // Coordinates outside the grid are skipped, so the caller must check beforehand that the
    // object fits.
    if (Tile* tile = grid.GetTile(c)) {
      tile->SetLinkTile(&anchor);
    }
  });
  object.SetPosition(FootprintCentre(anchor, size));
}

void UnlinkFootprint(const GardenGridManager& grid, Tile& anchor, TileSize size,
                     const engine::Node& object) {
  // If another object has taken the anchor since, its links must survive a late unlink of the old
  // one.
  if (anchor.linkObject.get() != &object) {
    return;
  }
  anchor.linkObject = nullptr;
  ForEachFootprintCoords(anchor.coords(), size, [&](GardenCoords c) {
    Tile* tile = grid.GetTile(c);
    if (tile != nullptr && tile->LinkTile() == &anchor) {
      tile->SetLinkTile(nullptr);
      if (tile->TileActive()) {
        tile->SetSpriteType(SpriteType::Normal);
      }
    }
  });
}

}  // namespace bloomlet::field
