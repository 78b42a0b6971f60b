#pragma once

#include <cstdint>

namespace bloomlet::garden {

// What the accessory answers change on the accessories of the page on
// screen. Main thread. An id that is not on screen does nothing.
class IAccessoriesManager {
 public:
  virtual ~IAccessoriesManager() = default;
  virtual void AddAccessory(std::uint8_t byFieldItemID, std::uint32_t dwItemSN, std::uint8_t byXPos,
                            std::uint8_t byYPos, std::uint8_t byMovingGender, std::uint8_t byMoving,
                            std::uint8_t byPage) = 0;
  virtual void RemoveAccessory(std::uint8_t byFieldItemID) = 0;
  virtual void MoveAccessory(std::uint8_t byFieldItemID, std::uint8_t byXPos, std::uint8_t byYPos,
                             std::uint8_t page) = 0;
  // This user's pick-up was confirmed: the accessory follows the pointer.
  virtual void AddHoldingAccessory(std::uint8_t byFieldID) = 0;
  // The carried accessory goes back to its tile.
  virtual void RestoreHoldingAccessory() = 0;
  // The partner picked the accessory up (true) or put it down (false).
  virtual void ToggleMoveAccessory(bool bIsMoving, std::uint8_t byFieldItemID) = 0;
};

}  // namespace bloomlet::garden
