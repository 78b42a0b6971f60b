#pragma once

// The first record with an id, as the handlers find plants and accessories.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "garden_protocol/garden_records.h"

namespace bloomlet::garden {

// Null when no plant has the id.
inline GardenFlowerInfo* FindFlower(std::vector<GardenFlowerInfo>& flowers,
                                    std::uint8_t byFlowerID) {
  const auto it = std::ranges::find(flowers, byFlowerID, &GardenFlowerInfo::byFlowerID);
  return it == flowers.end() ? nullptr : &*it;
}

// Null when no placed accessory has the id.
inline GardenAccessoryInfo* FindAccessory(std::vector<GardenAccessoryInfo>& accessories,
                                          std::uint8_t byFieldItemID) {
  const auto it =
      std::ranges::find(accessories, byFieldItemID, &GardenAccessoryInfo::byFieldItemID);
  return it == accessories.end() ? nullptr : &*it;
}

}  // namespace bloomlet::garden
