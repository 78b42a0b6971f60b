#include "field/garden_grid_manager.h"

#include <string>

#include "engine/node.h"
#include "engine/scene.h"
#include "field/garden_grid.h"

namespace bloomlet::field {

Tile* GardenGridManager::GetTile(GardenCoords coords) const {
  const auto it = tileArray.find(coords);
  return it == tileArray.end() ? nullptr : it->second.get();
}

void GardenGridManager::SetDefaultTileActive(bool isActive) {
  ForEachTile([isActive](Tile& tile) { tile.SetTileActive(isActive); });
}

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
  for (std::size_t i = 0; i < count; ++i) {
    if (Tile* tile = GetTile(tileKey[i])) {
      tile->use = data[i] != 0;
    }
  }
}

void GardenGridManager::SetTileToUse(bool use, std::uint8_t xPos, std::uint8_t yPos) {
  if (Tile* tile = GetTile({xPos, yPos + 1})) {
    tile->use = use;
  }
}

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
    grid.scene().Destroy(*builder);
  }
  tileArray.clear();
  tileKey.clear();
  for (engine::Node* child : grid.children()) {
    if (Tile* tile = child->GetComponent<Tile>()) {
      tileArray[tile->coords()] = tile;
      tileKey.push_back(tile->coords());
    }
  }
}

}  // namespace bloomlet::field
