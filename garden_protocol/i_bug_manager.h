#pragma once

#include <cstdint>

namespace bloomlet::garden {

// The bugs of the field, as the bug and king worm answers reach them. Main
// thread.
class IBugManager {
 public:
  virtual ~IBugManager() = default;
  virtual void AddGardenBug(std::uint8_t byIndex, std::uint8_t byHP, std::uint8_t byPage,
                            bool bIsKingWorm, bool bIsNew) = 0;
  virtual void RemoveBug(std::uint8_t byIndex, std::uint8_t page) = 0;
  virtual void RemoveKingBug(std::uint8_t page) = 0;
  // The king worm state of both pages, as the slot machine counters bring it.
  virtual void KingWormFound(bool kingWorm1, bool kingWorm2) = 0;
};

}  // namespace bloomlet::garden
