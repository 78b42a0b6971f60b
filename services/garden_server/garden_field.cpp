/*
 * Decides what may stand where on the couple field. The constructor copies seed and accessory
 * sizes from the game tables into two maps; placement checks then hold a footprint's tiles against
 * the garden's expansion level, and its rectangle against the objects on the same page. Without
 * tables the maps stay empty, and the item tests let any SN but 0 pass. A footprint extends from
 * its anchor towards higher x and y.
 */
#include "services/garden_server/garden_field.h"

#include <algorithm>
#include <bitset>

#include "data/game_tables.h"

namespace bloomlet::services {
namespace {

// The top seed SN the client keeps in its seed bag.
constexpr std::uint32_t kLastSeedSN = 444;

Footprint SizeOf(std::int32_t width, std::int32_t height) {
  // A size of 0 or less becomes 1; otherwise Check would visit no tile and could accept a place
  // off the field.
  return Footprint{std::max(1, static_cast<int>(width)), std::max(1, static_cast<int>(height))};
}

template <typename Map>
Footprint Lookup(const Map& map, std::uint32_t sn) {
  const auto found = map.find(sn);
  // An SN that is not in the map counts as 1 x 1, so such an object still covers its anchor tile.
  return found != map.end() ? found->second : Footprint{};
}

}  // namespace

GardenField::GardenField(const data::GameTables* tables, GardenLayout layout)
    : layout_(layout), checked_(tables != nullptr) {
  if (tables == nullptr) {
    return;
  }
  for (const data::PlantCSVData& plant : tables->catalogues.plants.plantCSVData) {
    const auto sn = static_cast<std::uint32_t>(plant.SN);
    if (plant.SN > 0 && sn <= kLastSeedSN) {
      seeds_.emplace(sn, SizeOf(plant.width, plant.height));
    }
  }
  for (const data::AccessoriesCSVData& accessory :
       tables->catalogues.accessories.accessoriesCSVData) {
    // Tested while still signed, since a negative SN would turn into a huge unsigned key. If an SN
    // occurs twice, emplace keeps the first size.
    if (accessory.SN > 0) {
      accessories_.emplace(static_cast<std::uint32_t>(accessory.SN),
                           SizeOf(accessory.width, accessory.height));
    }
  }
}

bool GardenField::PageOpen(const GardenState& garden, std::uint32_t page) {
  return page == 0 || (page == 1 && garden.bySecondPage != 0);
}

bool GardenField::IsSeed(std::uint32_t itemSN) const {
  return !checked_ ? itemSN != 0 : seeds_.contains(itemSN);
}

bool GardenField::IsAccessory(std::uint32_t itemSN) const {
  return !checked_ ? itemSN != 0 : accessories_.contains(itemSN);
}

Footprint GardenField::PlantFootprint(std::uint32_t seedSN) const {
  return Lookup(seeds_, seedSN);
}

Footprint GardenField::AccessoryFootprint(std::uint32_t itemSN) const {
  return Lookup(accessories_, itemSN);
}

int GardenField::AccessoryAnchorY(std::uint32_t itemSN, std::uint8_t storedY) const {
  // A one-tile-high accessory stored at row 4 covers row 5; a taller one stored at row 4 starts at
  // row 4.
  return AccessoryFootprint(itemSN).height == 1 ? storedY + 1 : storedY;
}

bool GardenField::Overlaps(int x, int y, Footprint a, int ox, int oy, Footprint b) const {
  // Strict comparisons let objects touch: width 2 at x 3 covers columns 3 and 4, so an object at x
  // 5 is clear.
  return x < ox + b.width && ox < x + a.width && y < oy + b.height && oy < y + a.height;
}

GardenField::Room GardenField::Check(const GardenState& garden, std::uint8_t page, int x, int y,
                                     Footprint footprint, std::uint8_t skipFlower,
                                     std::uint8_t skipAccessory) const {
  // Tiles come before objects, so a place that is both off the field and covered is reported as
  // kOffTheField.
  for (int i = 0; i < footprint.width; ++i) {
    for (int j = 0; j < footprint.height; ++j) {
      const int level = TileLevel(x + i, y + j);
      if (level < 0 || level > garden.byExpandLevel) {
        return Room::kOffTheField;
      }
    }
  }
  for (const GardenFlower& flower : garden.myFlowerData) {
    // The moved plant is left out because its new place may overlap its old one, as when it shifts
    // by a single tile.
    if (flower.byGardenPage == page && flower.byFlowerID != skipFlower &&
        Overlaps(x, y, footprint, flower.byXPos, flower.byYPos, PlantFootprint(flower.dwSeedSN))) {
      return Room::kCovered;
    }
  }
  for (const GardenPlacedAccessory& accessory : garden.myAccessoriesData) {
    if (accessory.byGardenPage == page && accessory.byFieldItemID != skipAccessory &&
        Overlaps(x, y, footprint, accessory.byXPos,
                 AccessoryAnchorY(accessory.dwItemSN, accessory.byYPos),
                 AccessoryFootprint(accessory.dwItemSN))) {
      return Room::kCovered;
    }
  }
  return Room::kFree;
}

std::uint8_t FreeObjectId(std::span<const std::uint8_t> ids) {
  std::bitset<256> taken;
  for (const std::uint8_t id : ids) {
    taken.set(id);
  }
  // Counts in an int, as a byte could never pass 255 and the loop would not end when all ids are
  // taken. Ids 1, 2 and 4 give 3; an id of 0 in the list has no effect.
  for (int id = 1; id <= GardenField::kMaxObjects; ++id) {
    if (!taken.test(static_cast<std::size_t>(id))) {
      return static_cast<std::uint8_t>(id);
    }
  }
  return 0;
}

}  // namespace bloomlet::services
