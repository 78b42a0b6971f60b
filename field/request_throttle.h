#pragma once

#include <cstdint>

namespace bloomlet::field {

// The garden controller's request throttle and the coupon counts of the page
// on screen, as the coupons and the item collection read them.
class IRequestThrottle {
 public:
  virtual ~IRequestThrottle() = default;
  // True, and the time stamped, when the throttle allows a request now.
  virtual bool TryStampRequest() = 0;
};

class ICouponCounts {
 public:
  virtual ~ICouponCounts() = default;
  virtual std::int32_t denCount() const = 0;
  virtual std::int32_t heartCount() const = 0;
  virtual std::int32_t itemCount() const = 0;
};

}  // namespace bloomlet::field
