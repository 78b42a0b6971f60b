#include "field/drop_requests.h"

#include "base/log.h"
#include "engine/scene.h"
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
    } else if (!reported_) {
      reported_ = true;
      Log::Warning("[Field] No garden server client: request skipped");
    }
  }

  bool reported_ = false;
};

}  // namespace

IDropRequests& DropRequests(engine::Scene& scene) {
  if (IDropRequests* provided = scene.Find<IDropRequests>()) {
    return *provided;
  }
  auto& fallback = scene.Shared<GardenServerDropRequests>();
  fallback.scene = &scene;
  return fallback;
}

}  // namespace bloomlet::field
