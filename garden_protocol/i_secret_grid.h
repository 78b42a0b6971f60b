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
  // Opens or closes one tile; the position as the server sends it (a row up).
  virtual void SetTileToUse(bool use, std::uint8_t xPos, std::uint8_t yPos) = 0;
};

}  // namespace bloomlet::garden
