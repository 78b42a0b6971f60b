#pragma once

#include <cstdint>

namespace bloomlet::garden {

// The daily love check screen, as the mark answers reach it. Main thread.
class IMarkManager {
 public:
  virtual ~IMarkManager() = default;
  // Redraws the hearts, the day count and the message from the records.
  virtual void LoadMarkData() = 0;
  virtual void PlayMarkAnimation(std::uint8_t byGender) = 0;
  // itemID 0: `qty` couple points; otherwise `qty` of that good.
  virtual void ReceiveMarkReward(std::uint16_t itemID, std::uint16_t qty) = 0;
};

}  // namespace bloomlet::garden
