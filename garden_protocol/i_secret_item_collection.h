#pragma once

#include <cstdint>

namespace bloomlet::garden {

// The herb collection window and its paced collect-all. Main thread.
class ISecretItemCollection {
 public:
  virtual ~ISecretItemCollection() = default;
  virtual void AddItemCollect(std::uint8_t byCouponId, std::uint32_t xPos, std::uint32_t yPos) = 0;
  // A collect-all is going on.
  virtual bool bCollectAll() const = 0;
  // An answer of the run whose herb went to this user.
  virtual void ReceiveItem() = 0;
  // An answer of the run whose herb went to the partner, or a failed opening.
  virtual void ReceiveItemInterrupted() = 0;
  // Hides the window and ends a collect-all: no further herb is asked for.
  virtual void CloseItemCollect() = 0;
};

}  // namespace bloomlet::garden
