#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/ref.h"
#include "engine/singleton.h"
#include "field/garden_coords.h"
#include "field/tile.h"
#include "garden_protocol/i_couple_grid.h"
#include "ui/i_secret_tiles.h"

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::field {

// The index of one grid's tiles and the operations over all of them. The
// tiles are the grid node's children; walks follow their order.
class GardenGridManager {
 public:
  virtual ~GardenGridManager() = default;

  std::unordered_map<GardenCoords, engine::Ref<Tile>, GardenCoordsHash> tileArray;
  std::vector<GardenCoords> tileKey;
  // The tile the pointer last entered.
  GardenCoords updateCoords;

  Tile* GetTile(GardenCoords coords) const;
  void SetDefaultTileActive(bool isActive);
  void SetObjectBlueTile();
  void SetBlueTile(LinkItem linkItem);
  std::vector<engine::Node*> GetAllTileObject() const;
  // One byte per tile in layout order; extra tiles without a byte keep
  // their flag.
  void ProcessTile(std::span<const std::uint8_t> data);
  void SetTileToUse(bool use, std::uint8_t xPos, std::uint8_t yPos);
  void ResetGrid();

  // Tiles in layout order.
  template <typename F>
  void ForEachTile(F&& f) const {
    for (const GardenCoords& key : tileKey) {
      if (Tile* tile = GetTile(key)) {
        f(*tile);
      }
    }
  }

 protected:
  // Drops the builder and indexes the tiles under `grid`.
  void IndexTiles(engine::Node& grid);
};

class CoupleGardenGridManager final : public engine::Singleton<CoupleGardenGridManager>,
                                      public GardenGridManager,
                                      public garden::ICoupleGrid {
 public:
  void SetDefaultTileActive(bool isActive) override {
    GardenGridManager::SetDefaultTileActive(isActive);
  }
  void SetObjectBlueTile() override { GardenGridManager::SetObjectBlueTile(); }

  void Start() override { IndexTiles(node()); }

 protected:
  void OnAwake() override;
  void OnDestroyed() override;
};

// The secret grid; its herbs stand on it through ui::ISecretTiles.
class SecretGardenGridManager final : public engine::Singleton<SecretGardenGridManager>,
                                      public GardenGridManager,
                                      public ui::ISecretTiles {
 public:
  bool LinkPlantToTile(engine::Node& plant, std::uint32_t seedSN, std::uint8_t x,
                       std::uint8_t y) override;
  // Highlighted tiles the herb leaves fall back to Disabled.
  void UnlinkPlantFromTile(const engine::Node& plant, std::uint32_t seedSN, std::uint8_t x,
                           std::uint8_t y) override;
  bool IsGardenUIOpen() const override;

  void Start() override { IndexTiles(node()); }

 protected:
  void OnAwake() override;
  void OnDestroyed() override;
};

}  // namespace bloomlet::field
