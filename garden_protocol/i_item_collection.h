#pragma once

#include <cstdint>

#include "garden_protocol/garden_records.h"

namespace bloomlet::garden {

// The item collection window and its paced collect runs. Main thread.
class IItemCollection {
 public:
  virtual ~IItemCollection() = default;
  virtual void AddItemCollect(std::uint8_t byCouponIdx, std::uint8_t byCouponType,
                              std::uint32_t value, std::uint32_t page) = 0;
  // A collect run is going on.
  virtual bool bCollectAll() const = 0;
  // An answer of the run that this user gained.
  virtual void ReceiveItem(CouponType byCouponType, std::uint8_t page, std::uint32_t value) = 0;
  // An answer of the run whose gain went to the partner, or a failed opening.
  virtual void ReceiveItemInterrupted(std::uint8_t page) = 0;
  // Hides the window and ends a collect run: no further request is sent.
  virtual void CloseItemCollect() = 0;
};

}  // namespace bloomlet::garden
