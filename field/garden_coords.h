#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace bloomlet::field {

// Tile coordinates: x grows to the right, y downwards.
struct GardenCoords {
  std::int32_t x = 0;
  std::int32_t y = 0;

  friend bool operator==(GardenCoords a, GardenCoords b) = default;
};

struct GardenCoordsHash {
  std::size_t operator()(GardenCoords c) const noexcept {
    return std::hash<std::uint64_t>{}(
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.x)) << 32) |
        static_cast<std::uint32_t>(c.y));
  }
};

}  // namespace bloomlet::field
