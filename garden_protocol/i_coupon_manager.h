#pragma once

#include <cstdint>

namespace bloomlet::garden {

// The coupons lying on the field. Main thread.
class ICouponManager {
 public:
  virtual ~ICouponManager() = default;
  virtual void AddCoupon(std::uint8_t byCouponIdx, std::uint8_t byCouponType, std::uint32_t dwXPos,
                         std::uint32_t dwYPos, std::uint32_t dwPage, bool isNew) = 0;
  virtual void RemoveCoupon(std::uint8_t byCouponID) = 0;
};

}  // namespace bloomlet::garden
