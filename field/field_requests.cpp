/*
 * Carries the field's requests to the garden server client. Each override wraps one call of the
 * same name in a lambda and hands it to Send, inherited from GardenServerForwarder, which supplies
 * the manager. The class keeps no state of its own and checks no arguments, so ids, positions and
 * pages must be right before they get here. FieldRequests is the way in, and the class itself
 * stays private to this file.
 */
#include "field/field_requests.h"

#include "field/garden_server_forwarder.h"

namespace bloomlet::field {

namespace {

using garden::GardenServerManager;

class GardenServerRequests final : public IFieldRequests, public GardenServerForwarder {
 public:
  // Planting and moving take x and y as 8-bit values, while harvesting and the care requests take
  // 32-bit ones. A position handed from the second group to the first must fit in 0 to 255, or it
  // is cut off.
  void SendPlantSeed(std::uint32_t seedSN, std::uint8_t x, std::uint8_t y,
                     std::uint8_t page) override {
    Send([&](GardenServerManager& g) { g.SendPlantSeed(seedSN, x, y, page); });
  }
  void SendMovePlant(std::uint8_t id, std::uint8_t x, std::uint8_t y, std::uint8_t page) override {
    Send([&](GardenServerManager& g) { g.SendMovePlant(id, x, y, page); });
  }
  // The arguments are all integers that convert into each other, so a swapped pair would still
  // compile. Keep the order id, position, byHomePremium, page.
  void SendHarvestPlant(std::uint8_t id, std::uint32_t x, std::uint32_t y,
                        std::uint8_t byHomePremium, std::uint8_t page) override {
    Send([&](GardenServerManager& g) { g.SendHarvestPlant(id, x, y, byHomePremium, page); });
  }
  void SendWaterFlower(std::uint8_t id, std::uint32_t x, std::uint32_t y,
                       std::uint8_t page) override {
    Send([&](GardenServerManager& g) { g.SendWaterFlower(id, x, y, page); });
  }
  void SendFertilizer(std::uint8_t id, std::uint32_t x, std::uint32_t y,
                      std::uint8_t page) override {
    Send([&](GardenServerManager& g) { g.SendFertilizer(id, x, y, page); });
  }
  void SendDust(std::uint8_t id, std::uint32_t x, std::uint32_t y, std::uint8_t page) override {
    Send([&](GardenServerManager& g) { g.SendDust(id, x, y, page); });
  }
  // Sends the id alone, unlike SendSecretRevival, which also needs the position.
  void SendRevival(std::uint8_t id) override {
    Send([&](GardenServerManager& g) { g.SendRevival(id); });
  }
  void SendNutrients(std::uint8_t id) override {
    Send([&](GardenServerManager& g) { g.SendNutrients(id); });
  }
  // The second argument is the item used for the boost, not a position or page.
  void SendBoostFlower(std::uint8_t id, std::uint32_t itemSN) override {
    Send([&](GardenServerManager& g) { g.SendBoostFlower(id, itemSN); });
  }
  void SendAddAccessory(std::uint32_t itemSN, std::uint8_t x, std::uint8_t y,
                        std::uint8_t page) override {
    Send([&](GardenServerManager& g) { g.SendAddAccessory(itemSN, x, y, page); });
  }
  void SendMoveAccessory(std::uint8_t id, std::uint8_t x, std::uint8_t y,
                         std::uint8_t page) override {
    Send([&](GardenServerManager& g) { g.SendMoveAccessory(id, x, y, page); });
  }
  void SendDeleteAccessory(std::uint8_t id, std::uint8_t page) override {
    Send([&](GardenServerManager& g) { g.SendDeleteAccessory(id, page); });
  }
  // The flag comes first, then the action and the id; the action is a raw byte here, so a caller
  // holding an enum has to cast it.
  void SendUserAction(bool show, std::uint8_t action, std::uint8_t id) override {
    Send([&](GardenServerManager& g) { g.SendUserAction(show, action, id); });
  }
  // Nothing to pass on, so the lambda captures nothing.
  void SendCancelIcon() override {
    Send([](GardenServerManager& g) { g.SendCancelIcon(); });
  }
  void SendSecretUserAction(bool show, std::uint8_t id) override {
    Send([&](GardenServerManager& g) { g.SendSecretUserAction(show, id); });
  }
  void SendSecretCancelIcon() override {
    Send([](GardenServerManager& g) { g.SendSecretCancelIcon(); });
  }
  // The secret garden requests carry no page, unlike their couple garden counterparts.
  void SendSecretPlantSeed(std::uint32_t seedSN, std::uint8_t x, std::uint8_t y) override {
    Send([&](GardenServerManager& g) { g.SendSecretPlantSeed(seedSN, x, y); });
  }
  void SendSecretWater(std::uint8_t id, std::uint32_t x, std::uint32_t y) override {
    Send([&](GardenServerManager& g) { g.SendSecretWater(id, x, y); });
  }
  void SendSecretFertilizer(std::uint8_t id, std::uint32_t x, std::uint32_t y) override {
    Send([&](GardenServerManager& g) { g.SendSecretFertilizer(id, x, y); });
  }
  void SendSecretRevival(std::uint8_t id, std::uint32_t x, std::uint32_t y) override {
    Send([&](GardenServerManager& g) { g.SendSecretRevival(id, x, y); });
  }
  void SendSecretHarvest(std::uint8_t id, std::uint32_t x, std::uint32_t y) override {
    Send([&](GardenServerManager& g) { g.SendSecretHarvest(id, x, y); });
  }
  // Names the place to open by position only, as there is no plant id involved.
  void SendExpandSecretGarden(std::uint8_t x, std::uint8_t y) override {
    Send([&](GardenServerManager& g) { g.SendExpandSecretGarden(x, y); });
  }
};

}  // namespace

// Prefers the scene's own IFieldRequests provider and otherwise uses the forwarder above. Look it
// up by scene when needed, since a provider may be registered or withdrawn later.
IFieldRequests& FieldRequests(engine::Scene& scene) {
  return ProvidedOrForwarder<IFieldRequests, GardenServerRequests>(scene);
}

}  // namespace bloomlet::field
