#pragma once

#include <cstdint>

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::ui {

// The secret grid as the herbs stand on it, and whether the field takes the
// pointer. Provided by the scene's field link; an absent one is skipped.
// Main thread.
class ISecretTiles {
 public:
  virtual ~ISecretTiles() = default;
  // Links `plant` on the footprint of `seedSN` anchored at (x, y) and centres
  // it there; false, with the reason in the log, when the herb cannot stand
  // there.
  virtual bool LinkPlantToTile(engine::Node& plant, std::uint32_t seedSN, std::uint8_t x,
                               std::uint8_t y) = 0;
  virtual void UnlinkPlantFromTile(const engine::Node& plant, std::uint32_t seedSN, std::uint8_t x,
                                   std::uint8_t y) = 0;
  // A garden window is open: pick-ups ignore the pointer.
  virtual bool IsGardenUIOpen() const = 0;
};

}  // namespace bloomlet::ui
