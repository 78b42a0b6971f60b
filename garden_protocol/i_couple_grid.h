#pragma once

namespace bloomlet::garden {

// The couple garden's tile grid. Main thread.
class ICoupleGrid {
 public:
  virtual ~ICoupleGrid() = default;
  // Sets TileActive of every tile.
  virtual void SetDefaultTileActive(bool isActive) = 0;
  // Every tile covered by a plant or accessory shows the Harvest picture.
  virtual void SetObjectBlueTile() = 0;
};

}  // namespace bloomlet::garden
