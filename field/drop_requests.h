#pragma once

// The garden server requests of bugs and coupons. The field reaches them
// through DropRequests(scene): the scene's provider of IDropRequests when
// there is one, else the garden server client's request operations.

#include <cstdint>

namespace bloomlet::engine {
class Scene;
}

namespace bloomlet::field {

class IDropRequests {
 public:
  virtual ~IDropRequests() = default;
  virtual void SendHitBug(std::uint8_t byIndex, std::uint8_t page) = 0;
  virtual void SendKillKingWorm(std::uint32_t xPos, std::uint32_t yPos, std::uint8_t page) = 0;
  virtual void SendOpenCoupon(std::uint8_t byCouponID, std::uint8_t page) = 0;
};

IDropRequests& DropRequests(engine::Scene& scene);

}  // namespace bloomlet::field
