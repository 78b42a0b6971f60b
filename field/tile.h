#pragma once

#include <cstdint>
#include <memory>

#include "engine/component.h"
#include "engine/ref.h"
#include "field/garden_coords.h"

namespace bloomlet::engine {
class Node;
class SpriteRenderer;
struct Sprite;
}  // namespace bloomlet::engine

namespace bloomlet::field {

class GardenGridManager;

// The picture a tile shows.
enum class SpriteType { Normal = 0, Enabled = 1, Disabled = 2, Harvest = 3 };

// What stands on a tile.
enum class LinkItem { Null = 0, Plant = 1, Accessory = 2 };

// A footprint in tiles (width, height); 0 × 0 when unknown.
struct TileSize {
  int x = 0;
  int y = 0;
  friend bool operator==(TileSize a, TileSize b) = default;
};

// One cell of a grid: its coordinates and flags from the layout, its
// highlight layer (the renderer), and the links of what stands on it.
class Tile : public engine::Component {
 public:
  static constexpr const char* kPlantTag = "Plant";
  static constexpr const char* kAccessoryTag = "Accessory";
  static constexpr const char* kSecretPlantTag = "SG Plant";

  std::shared_ptr<const engine::Sprite> spriteDefault;
  std::shared_ptr<const engine::Sprite> spriteGreen;
  std::shared_ptr<const engine::Sprite> spriteRed;
  std::shared_ptr<const engine::Sprite> spriteBlue;
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool invisibleGrid = false;
  bool masterEnable = false;
  std::int32_t expansion = 0;
  bool use = false;
  LinkItem linkItem = LinkItem::Null;
  // On an anchor tile: the root node of the object standing there.
  engine::Ref<engine::Node> linkObject;

  GardenCoords coords() const { return {x, y}; }

  bool TileActive() const { return tileActive_; }
  void SetTileActive(bool isActive);
  Tile* LinkTile() const { return linkTile_.get(); }
  void SetLinkTile(Tile* tile);

  void SetSpriteType(SpriteType type);
  void SetRendererActive(bool isActive, bool infront);
  // What the tile shows now (for the field listing and tests).
  SpriteType spriteType() const { return spriteType_; }
  bool rendererActive() const;
  int sortingOrder() const;

  bool CheckTileMappingExist(int tileSizeX, int tileSizeY) const;
  void SetTileSpriteRange(bool show, int tileSizeX, int tileSizeY);
  static void SetLinkedTileSprite(const Tile& tile, int tileSizeX, int tileSizeY,
                                  SpriteType spriteType);
  static void DisableTileArray(const Tile& tile, int tileSizeX, int tileSizeY);

  // Footprints from the catalogues; (0, 0) without an entry.
  static TileSize GetPlantTileSize(engine::Scene& scene, std::uint32_t seedSN);
  static TileSize GetAccessoriesTileSize(engine::Scene& scene, std::uint32_t itemSN);
  // The footprint of a plant or accessory node picked up for moving.
  static TileSize TransplantGetXY(const engine::Node& object);

  void UpdateMovingCoords();

  // Usable in the couple garden at the garden's expansion level.
  bool IsUsable() const;

  void Start() override;
  void OnPointerEnter() override;
  void OnPointerExit() override;
  void OnPointerDown() override;
  void OnPointerUp() override;

 private:
  void CoupleSpriteRange(bool show, int tileSizeX, int tileSizeY) const;
  void SecretSpriteRange(bool show, int tileSizeX, int tileSizeY) const;

  engine::Ref<engine::SpriteRenderer> renderer_;
  bool tileActive_ = false;
  engine::Ref<Tile> linkTile_;
  SpriteType spriteType_ = SpriteType::Normal;
};

}  // namespace bloomlet::field
