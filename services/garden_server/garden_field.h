#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "services/garden_server/garden_layout.h"
#include "services/store/garden_state.h"

namespace bloomlet::data {
struct GameTables;
}  // namespace bloomlet::data

namespace bloomlet::services {

// Size of an object on the field, in tiles.
struct Footprint {
  int width = 1;
  int height = 1;
};

// The couple field as the garden server checks it: which tiles exist, from
// which expansion level each is usable, which pages are open, what the goods
// are and how much room they take. Built once from the game tables.
class GardenField {
 public:
  static constexpr int kColumns = GardenLayout::kColumns;
  static constexpr std::uint8_t kMaxObjects = 255;  // ids are bytes; 0 is none

  // Without tables every SN passes as a 1 x 1 seed or accessory.
  GardenField(const data::GameTables* tables, GardenLayout layout);

  // The expansion level from which tile (x, y) is usable; -1 when the field
  // has no such tile.
  int TileLevel(int x, int y) const { return layout_.Level(x, y); }
  static bool PageOpen(const GardenState& garden, std::uint32_t page);

  bool IsSeed(std::uint32_t itemSN) const;
  bool IsAccessory(std::uint32_t itemSN) const;
  Footprint PlantFootprint(std::uint32_t seedSN) const;
  Footprint AccessoryFootprint(std::uint32_t itemSN) const;

  // The anchor tile of an accessory from its stored position: one row below
  // for an accessory one tile high.
  int AccessoryAnchorY(std::uint32_t itemSN, std::uint8_t storedY) const;

  // Why a footprint cannot take an object, if it cannot.
  enum class Room { kFree, kOffTheField, kCovered };
  // Whether `footprint` anchored at (x, y) on `page` lies on usable tiles
  // that no plant or accessory covers, leaving out the plant `skipFlower` or
  // the accessory `skipAccessory` (the one being moved; 0: none).
  Room Check(const GardenState& garden, std::uint8_t page, int x, int y, Footprint footprint,
             std::uint8_t skipFlower = 0, std::uint8_t skipAccessory = 0) const;

 private:
  bool Overlaps(int x, int y, Footprint a, int ox, int oy, Footprint b) const;

  const GardenLayout layout_;
  const bool checked_;
  std::unordered_map<std::uint32_t, Footprint> seeds_;
  std::unordered_map<std::uint32_t, Footprint> accessories_;
};

// The lowest id in 1 to 255 that none of `ids` has; 0 when all are taken.
std::uint8_t FreeObjectId(std::span<const std::uint8_t> ids);

// The same over the ids of `objects`, each held in its member `id`.
template <typename Object>
std::uint8_t FreeObjectId(const std::vector<Object>& objects, std::uint8_t Object::*id) {
  std::vector<std::uint8_t> ids;
  ids.reserve(objects.size());
  for (const Object& object : objects) {
    ids.push_back(object.*id);
  }
  return FreeObjectId(ids);
}

}  // namespace bloomlet::services
