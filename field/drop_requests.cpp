#include "field/drop_requests.h"

#include "field/field_links.h"
#include "garden_protocol/garden_server_manager.h"

namespace bloomlet::field {

namespace {

using garden::GardenServerManager;

// Forwards to the scene's garden server client; without one a request is
// skipped (logged once).
class GardenServerDropRequests final : public IDropRequests {
 public:
  engine::Scene* scene = nullptr;

  void SendHitBug(std::uint8_t byIndex, std::uint8_t page) override {
    Send([&](GardenServerManager& g) { g.SendHitBug(byIndex, page); });
  }
  void SendKillKingWorm(std::uint32_t xPos, std::uint32_t yPos, std::uint8_t page) override {
    Send([&](GardenServerManager& g) { g.SendKillKingWorm(xPos, yPos, page); });
  }
  void SendOpenCoupon(std::uint8_t byCouponID, std::uint8_t page) override {
    Send([&](GardenServerManager& g) { g.SendOpenCoupon(byCouponID, page); });
  }

 private:
  template <typename F>
  void Send(F&& send) {
    if (GardenServerManager* g = GardenServerManager::Instance(*scene)) {
      send(*g);
    } else {
      detail::ReportAbsent(*scene, typeid(GardenServerManager), "Garden server client");
    }
  }
};

}  // namespace

IDropRequests& DropRequests(engine::Scene& scene) {
  if (IDropRequests* provided = FindLink<IDropRequests>(scene)) {
    return *provided;
  }
  auto& fallback = scene.Shared<GardenServerDropRequests>();
  fallback.scene = &scene;
  return fallback;
}

}  // namespace bloomlet::field
