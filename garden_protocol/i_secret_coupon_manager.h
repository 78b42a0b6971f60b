#pragma once

#include <cstdint>

namespace bloomlet::garden {

// The herb pick-ups lying on the secret field. Main thread.
class ISecretCouponManager {
 public:
  virtual ~ISecretCouponManager() = default;
  virtual void AddCoupon(std::uint8_t byCouponIdx, std::uint32_t dwXPos, std::uint32_t dwYPos,
                         bool isNew) = 0;
  virtual void RemoveCoupon(std::uint8_t byCouponID) = 0;
};

}  // namespace bloomlet::garden
