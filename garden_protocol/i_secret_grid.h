#pragma once

#include <cstdint>
#include <span>

namespace bloomlet::garden {

// The secret garden's tile grid. Main thread.
class ISecretGrid {
 public:
  virtual ~ISecretGrid() = default;
  // One byte per tile in layout order: non-zero marks a tile in use.
  virtual void ProcessTile(std::span<const std::uint8_t> tiles) = 0;
};

}  // namespace bloomlet::garden
