/*
 * Indexes the tiles of a grid by coordinates and runs operations over them for the couple and the
 * secret garden. IndexTiles fills a map for lookup and a key list that preserves layout order, and
 * the other methods work through these two. Both managers offer their interface to the scene on
 * awake but index only in Start, so the tiles have to be built before Start, and lookups made
 * earlier find nothing. The secret manager also places and removes plants, leaving the links to
 * the footprint functions and adding the highlight rules.
 */
#include "field/garden_grid_manager.h"

#include <string>

#include "base/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "field/field_context.h"
#include "field/footprint.h"
#include "field/garden_grid.h"

namespace bloomlet::field {

Tile* GardenGridManager::GetTile(GardenCoords coords) const {
  const auto it = tileArray.find(coords);
  return it == tileArray.end() ? nullptr : it->second.get();
}

void GardenGridManager::SetDefaultTileActive(bool isActive) {
  ForEachTile([isActive](Tile& tile) { tile.SetTileActive(isActive); });
}

// Selects by the link to an anchor, so the whole footprint of each object is coloured, not just
// its anchor tile.
void GardenGridManager::SetObjectBlueTile() {
  ForEachTile([](Tile& tile) {
    if (tile.LinkTile() != nullptr) {
      tile.SetSpriteType(SpriteType::Harvest);
    }
  });
}

void GardenGridManager::SetBlueTile(LinkItem linkItem) {
  ForEachTile([linkItem](Tile& tile) {
    if (tile.linkItem == linkItem) {
      tile.SetSpriteType(SpriteType::Harvest);
    }
  });
}

// Reads linkObject, which LinkFootprint sets on the anchor alone, so an object covering several
// tiles is listed once.
std::vector<engine::Node*> GardenGridManager::GetAllTileObject() const {
  std::vector<engine::Node*> objects;
  ForEachTile([&objects](const Tile& tile) {
    if (engine::Node* object = tile.linkObject.get()) {
      objects.push_back(object);
    }
  });
  return objects;
}

void GardenGridManager::ProcessTile(std::span<const std::uint8_t> data) {
  const std::size_t count = std::min(data.size(), tileKey.size());
  // Byte i belongs to key i, so the order of tileKey must match the sender's. Surplus bytes are
  // ignored, and a tile that is gone still uses up its byte, which keeps the rest aligned.
  for (std::size_t i = 0; i < count; ++i) {
    if (Tile* tile = GetTile(tileKey[i])) {
      tile->use = data[i] != 0;
    }
  }
}

void GardenGridManager::SetTileToUse(bool use, std::uint8_t xPos, std::uint8_t yPos) {
  // Undoes the one-row shift of SecretExpansionPosition: a received (4, 6) marks tile (4, 7). The
  // sum is an int, so row 255 does not wrap to 0.
  if (Tile* tile = GetTile({xPos, yPos + 1})) {
    tile->use = use;
  }
}

// Drops links and item kinds only; highlight, use flag and index stay as they are.
void GardenGridManager::ResetGrid() {
  ForEachTile([](Tile& tile) {
    tile.linkObject = nullptr;
    tile.SetLinkTile(nullptr);
    tile.linkItem = LinkItem::Null;
  });
}

void CoupleGardenGridManager::OnAwake() {
  scene().Provide<garden::ICoupleGrid>(this);
}

void CoupleGardenGridManager::OnDestroyed() {
  scene().Withdraw<garden::ICoupleGrid>(this);
}

void GardenGridManager::IndexTiles(engine::Node& grid) {
  if (auto* builder = grid.GetComponent<GardenGrid>()) {
    // The builder has done its work once the tiles exist, so only the component is removed, not
    // the grid node.
    grid.scene().Destroy(*builder);
  }
  tileArray.clear();
  tileKey.clear();
  for (engine::Node* child : grid.children()) {
    if (Tile* tile = child->GetComponent<Tile>()) {
      // Coordinates must be unique: of two tiles with the same ones the map keeps the later, and a
      // walk would visit it twice.
      tileArray[tile->coords()] = tile;
      tileKey.push_back(tile->coords());
    }
  }
}

void SecretGardenGridManager::OnAwake() {
  scene().Provide<ui::ISecretTiles>(this);
}

void SecretGardenGridManager::OnDestroyed() {
  scene().Withdraw<ui::ISecretTiles>(this);
}

bool SecretGardenGridManager::LinkPlantToTile(engine::Node& plant, std::uint32_t seedSN,
                                              std::uint8_t x, std::uint8_t y) {
  Tile* anchor = GetTile({x, y});
  if (anchor == nullptr) {
    Log::Warning("[Plant Seed] Unable to locate Tile");
    return false;
  }
  const TileSize size = Tile::GetPlantTileSize(scene(), seedSN);
  // An empty size means there is no footprint to cover. This and the other checks come before
  // LinkFootprint, so a false result leaves the links untouched.
  if (size == TileSize{}) {
    Log::Warning("[Secret Plant] Plant CSV Data is not setup in Plant Data!");
    return false;
  }
  if (anchor->node().GetComponent<engine::SpriteRenderer>() == nullptr) {
    Log::Warning("[Plant Seed] Unable to Get Tile Sprite Renderer Component!");
    return false;
  }
  LinkFootprint(*this, *anchor, size, plant);
  const ActionState action = CurrentAction(scene());
  // These actions show plants on highlighted tiles, so one placed while they are in hand must get
  // the same highlight.
  if (action == ActionState::Transplant || action == ActionState::Harvest) {
    ForEachFootprintCoords(anchor->coords(), size, [this](GardenCoords c) {
      Tile* tile = GetTile(c);
      if (tile != nullptr && tile->TileActive()) {
        tile->SetSpriteType(SpriteType::Harvest);
      }
    });
  }
  return true;
}

void SecretGardenGridManager::UnlinkPlantFromTile(const engine::Node& plant, std::uint32_t seedSN,
                                                  std::uint8_t x, std::uint8_t y) {
  Tile* anchor = GetTile({x, y});
  const TileSize size = Tile::GetPlantTileSize(scene(), seedSN);
  if (anchor == nullptr || size == TileSize{}) {
    return;
  }
  UnlinkFootprint(*this, *anchor, size, plant);
  // Has to follow UnlinkFootprint, which sets freed active tiles to Normal; in the reverse order
  // they would end up Normal instead of Disabled. Tiles linked to another plant keep their look.
  ForEachFootprintCoords(anchor->coords(), size, [this](GardenCoords c) {
    Tile* tile = GetTile(c);
    if (tile != nullptr && tile->TileActive() && tile->LinkTile() == nullptr) {
      tile->SetSpriteType(SpriteType::Disabled);
    }
  });
}

bool SecretGardenGridManager::IsGardenUIOpen() const {
  // The field:: prefix is needed because this method hides the free function of the same name.
  return field::IsGardenUIOpen(scene());
}

}  // namespace bloomlet::field
