/*
 * Passes the bug and coupon requests of the field on to the garden server client, each with its
 * arguments unchanged.
 */
#include "field/drop_requests.h"

#include "field/garden_server_forwarder.h"

namespace bloomlet::field {

namespace {

using garden::GardenServerManager;

class GardenServerDropRequests final : public IDropRequests, public GardenServerForwarder {
 public:
  void SendHitBug(std::uint8_t byIndex, std::uint8_t page) override {
    Send([&](GardenServerManager& g) { g.SendHitBug(byIndex, page); });
  }
  void SendKillKingWorm(std::uint32_t xPos, std::uint32_t yPos, std::uint8_t page) override {
    Send([&](GardenServerManager& g) { g.SendKillKingWorm(xPos, yPos, page); });
  }
  void SendOpenCoupon(std::uint8_t byCouponID, std::uint8_t page) override {
    Send([&](GardenServerManager& g) { g.SendOpenCoupon(byCouponID, page); });
  }
};

}  // namespace

// Callers ask for the interface by scene, so a provider registered there replaces the forwarder
// without any change at the call sites.
IDropRequests& DropRequests(engine::Scene& scene) {
  return ProvidedOrForwarder<IDropRequests, GardenServerDropRequests>(scene);
}

}  // namespace bloomlet::field
