/*
 * Runs one grid tile: whether it is drawn, with which sprite, and which object stands on it. A
 * covered tile's link leads to the anchor tile, and the anchor's linkObject is the object itself,
 * so a method given one tile of a footprint can reach the whole of it. The garden mode picks
 * between two sets of rules, one based on expansion level and hidden tiles, the other on the
 * tile's use flag. Pointer events are handed on to TileInteraction.
 */
#include "field/tile.h"

#include "base/log.h"
#include "data/components/accessories_data.h"
#include "data/components/plant_data.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "field/accessories.h"
#include "field/field_context.h"
#include "field/footprint.h"
#include "field/garden_grid_manager.h"
#include "field/plant.h"
#include "field/tile_interaction.h"

namespace bloomlet::field {

namespace {

// Calls f(tile) for every existing tile of the footprint in the active grid.
template <typename F>
void ForEachActiveFootprintTile(engine::Scene& scene, GardenCoords anchor, TileSize size, F&& f) {
  // Coordinates with no tile are skipped, so a footprint hanging over the grid's edge gets its
  // existing part handled.
  const GardenGridManager* grid = ActiveGrid(scene);
  if (grid == nullptr) {
    return;
  }
  ForEachFootprintCoords(anchor, size, [&](GardenCoords c) {
    if (Tile* tile = grid->GetTile(c)) {
      f(*tile);
    }
  });
}

}  // namespace

void Tile::Start() {
  renderer_ = node().GetComponent<engine::SpriteRenderer>();
  if (!renderer_) {
    Log::Warning("[" + node().name() + "] Sprite Renderer not found!");
    return;
  }
  // Tiles begin hidden; SetTileActive or a range preview shows them.
  renderer_->SetEnabled(false);
}

// expansion is the garden level the tile opens at: at level 2, tiles with 0 to 2 pass this test
// and one with 3 does not.
bool Tile::IsUsable() const {
  return masterEnable && !invisibleGrid && expansion <= GardenExpandLevel(scene());
}

void Tile::SetTileActive(bool isActive) {
  // Stored before the rules are applied, so tileActive_ keeps what was asked for even when the
  // tile ends up hidden.
  tileActive_ = isActive;
  if (CurrentGardenMode(scene()) == GardenMode::Garden) {
    if (IsUsable()) {
      SetSpriteType(SpriteType::Normal);
      SetRendererActive(isActive, false);
      return;
    }
  } else {
    const bool expanding = CurrentAction(scene()) == ActionState::Expansion;
    // Outside expansion the tiles in use are shown, and during expansion the ones not in use. A
    // tile with use true is therefore hidden while expanding.
    if (use != expanding) {
      SetSpriteType(SpriteType::Disabled);
      SetRendererActive(isActive, false);
      return;
    }
  }
  SetRendererActive(false, false);
}

// linkItem is derived from the anchor's linkObject, so that must be set before this is called. An
// anchor without an object, or with another tag, leaves linkItem at Null while the link itself is
// kept.
void Tile::SetLinkTile(Tile* tile) {
  linkTile_ = tile;
  linkItem = LinkItem::Null;
  if (tile == nullptr || !tile->linkObject) {
    return;
  }
  const engine::Node& object = *tile->linkObject;
  if (object.CompareTag(kPlantTag) || object.CompareTag(kSecretPlantTag)) {
    linkItem = LinkItem::Plant;
  } else if (object.CompareTag(kAccessoryTag)) {
    linkItem = LinkItem::Accessory;
  }
}

void Tile::SetSpriteType(SpriteType type) {
  // Falls back to a lookup, so the sprite can be set before Start has filled renderer_.
  engine::SpriteRenderer* renderer =
      renderer_ ? renderer_.get() : node().GetComponent<engine::SpriteRenderer>();
  if (renderer == nullptr) {
    return;
  }
  spriteType_ = type;
  switch (type) {
    case SpriteType::Normal:
      renderer->SetSprite(spriteDefault);
      break;
    case SpriteType::Enabled:
      renderer->SetSprite(spriteGreen);
      break;
    case SpriteType::Disabled:
      renderer->SetSprite(spriteRed);
      break;
    case SpriteType::Harvest:
      renderer->SetSprite(spriteBlue);
      break;
  }
}

void Tile::SetRendererActive(bool isActive, bool infront) {
  engine::SpriteRenderer* renderer =
      renderer_ ? renderer_.get() : node().GetComponent<engine::SpriteRenderer>();
  if (renderer == nullptr) {
    return;
  }
  renderer->SetEnabled(isActive);
  // Order 4 lifts a preview tile above the ordinary ones at 1.
  renderer->SetSortingOrder(infront ? 4 : 1);
}

bool Tile::rendererActive() const {
  const auto* renderer = node().GetComponent<engine::SpriteRenderer>();
  return renderer != nullptr && renderer->enabled();
}

int Tile::sortingOrder() const {
  const auto* renderer = node().GetComponent<engine::SpriteRenderer>();
  return renderer != nullptr ? renderer->sortingOrder() : 0;
}

// False when one tile of the footprint is missing or when there is no active grid.
bool Tile::CheckTileMappingExist(int tileSizeX, int tileSizeY) const {
  const GardenGridManager* grid = ActiveGrid(scene());
  bool all = true;
  ForEachFootprintCoords(coords(), {tileSizeX, tileSizeY}, [&](GardenCoords c) {
    all = all && grid != nullptr && grid->GetTile(c) != nullptr;
  });
  return all;
}

void Tile::SetTileSpriteRange(bool show, int tileSizeX, int tileSizeY) {
  if (CurrentGardenMode(scene()) == GardenMode::Garden) {
    CoupleSpriteRange(show, tileSizeX, tileSizeY);
  } else {
    SecretSpriteRange(show, tileSizeX, tileSizeY);
  }
}

void Tile::CoupleSpriteRange(bool show, int tileSizeX, int tileSizeY) const {
  const std::uint8_t level = GardenExpandLevel(scene());
  ForEachActiveFootprintTile(scene(), coords(), {tileSizeX, tileSizeY}, [&](Tile& tile) {
    const bool covered = tile.LinkTile() != nullptr;
    const bool locked = tile.expansion > level;
    // Red marks a tile the object can't take: one already linked, hidden or locked. At level 1 a
    // free tile with expansion 2 is red.
    if (show) {
      tile.SetRendererActive(true, true);
      tile.SetSpriteType(covered || tile.invisibleGrid || locked ? SpriteType::Disabled
                                                                 : SpriteType::Enabled);
    } else {
      tile.SetRendererActive(!tile.invisibleGrid && !locked, false);
      tile.SetSpriteType(covered && tile.invisibleGrid && locked ? SpriteType::Disabled
                                                                 : SpriteType::Normal);
    }
  });
}

void Tile::SecretSpriteRange(bool show, int tileSizeX, int tileSizeY) const {
  // Unlike CoupleSpriteRange, this paints nothing unless the whole footprint exists and this tile
  // is in use.
  if (!CheckTileMappingExist(tileSizeX, tileSizeY) || !use) {
    return;
  }
  ForEachActiveFootprintTile(scene(), coords(), {tileSizeX, tileSizeY}, [&](Tile& tile) {
    if (show) {
      tile.SetRendererActive(true, true);
      tile.SetSpriteType(tile.use && tile.LinkTile() == nullptr ? SpriteType::Enabled
                                                                : SpriteType::Disabled);
    } else {
      tile.SetRendererActive(tile.use, false);
      // Disabled is the resting sprite in this mode, the same one SetTileActive gives.
      tile.SetSpriteType(SpriteType::Disabled);
    }
  });
}

void Tile::SetLinkedTileSprite(const Tile& tile, int tileSizeX, int tileSizeY,
                               SpriteType spriteType) {
  const Tile* anchor = tile.LinkTile();
  if (anchor == nullptr) {
    return;
  }
  ForEachActiveFootprintTile(tile.scene(), anchor->coords(), {tileSizeX, tileSizeY}, [&](Tile& t) {
    t.SetRendererActive(true, false);
    t.SetSpriteType(spriteType);
  });
}

// Hides the renderers alone; tileActive_ and the links stay as they are.
void Tile::DisableTileArray(const Tile& tile, int tileSizeX, int tileSizeY) {
  const Tile* anchor = tile.LinkTile();
  if (anchor == nullptr) {
    return;
  }
  ForEachActiveFootprintTile(tile.scene(), anchor->coords(), {tileSizeX, tileSizeY},
                             [](Tile& t) { t.SetRendererActive(false, false); });
}

TileSize Tile::GetPlantTileSize(engine::Scene& scene, std::uint32_t seedSN) {
  const auto* plants = data::PlantData::Instance(scene);
  const auto* entry =
      plants != nullptr ? plants->GetPlantCSVData(static_cast<int>(seedSN)) : nullptr;
  if (entry == nullptr) {
    Log::Warning("[Tile] [Transplant] Plant CSV Component is NULL!");
    // An empty size stands for a missing entry; LinkPlant tests for it and refuses to link.
    return {};
  }
  return {entry->width, entry->height};
}

TileSize Tile::GetAccessoriesTileSize(engine::Scene& scene, std::uint32_t itemSN) {
  const auto* accessories = data::AccessoriesData::Instance(scene);
  const auto* entry = accessories != nullptr
                          ? accessories->GetAccessoriesCSVData(static_cast<int>(itemSN))
                          : nullptr;
  if (entry == nullptr) {
    Log::Warning("[Tile] [Transplant] Accessories CSV Component is NULL!");
    return {};
  }
  return {entry->width, entry->height};
}

TileSize Tile::TransplantGetXY(const engine::Node& object) {
  if (object.CompareTag(kPlantTag)) {
    const Plant* plant = Plant::Of(object);
    if (plant == nullptr) {
      Log::Warning("[Tile] [Transplant] Plant Component is NULL!");
      return {};
    }
    return GetPlantTileSize(object.scene(), plant->SeedSN);
  }
  if (object.CompareTag(kAccessoryTag)) {
    const Accessories* accessory = Accessories::Of(object);
    if (accessory == nullptr) {
      Log::Warning("[Tile] [Transplant] Accessories Component is NULL!");
      return {};
    }
    return GetAccessoriesTileSize(object.scene(), accessory->ItemSN);
  }
  // Other tags cause no warning; the caller just gets the empty size.
  return {};
}

void Tile::UpdateMovingCoords() {
  // AddHoldingPlant uses the position recorded on the couple grid as the start of its preview.
  if (GardenGridManager* grid = ActiveGrid(scene())) {
    grid->updateCoords = coords();
  }
}

void Tile::OnPointerEnter() {
  TileInteraction::PointerEnter(*this);
}

void Tile::OnPointerExit() {
  TileInteraction::PointerLeave(*this);
}

void Tile::OnPointerDown() {
  TileInteraction::PointerPressed(*this);
}

void Tile::OnPointerUp() {
  TileInteraction::PointerReleased(*this);
}

}  // namespace bloomlet::field
