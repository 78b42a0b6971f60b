#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "access/dz_server_info.h"
#include "access/i_menu_manager.h"
#include "access/i_message_box.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "field/field_builder.h"
#include "field/i_garden_view.h"
#include "field/tile.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/i_couple_market.h"
#include "garden_protocol/i_garden_counters.h"
#include "garden_protocol/i_notification_manager.h"
#include "garden_protocol/i_sound_service.h"
#include "support/recording_garden_requests.h"
#include "ui/secret_field_switches.h"

namespace bloomlet::field {

class Plant;
class Accessories;

namespace testing {

// Catalogue entries of the fixture.
inline constexpr std::uint32_t kSeed1x1 = 401;
inline constexpr std::uint32_t kSeed2x2 = 501;
inline constexpr std::uint32_t kAccessory1x1 = 314;
inline constexpr std::uint32_t kAccessory2x1 = 312;
inline constexpr std::uint32_t kAccessory1x2 = 311;
inline constexpr std::uint32_t kAccessoryAnimated = 313;

class FakeGardenView final : public IGardenView, public access::IMenuManager {
 public:
  GardenMode mode = GardenMode::Garden;
  std::int32_t page = 0;
  bool windowOpen = false;
  int menuCloses = 0;

  GardenMode gardenMode() const override { return mode; }
  std::int32_t iGardenPage() const override { return page; }
  bool IsGardenUI() const override { return windowOpen; }
  bool IsGardenSamePage(std::int32_t p) const override { return p == page; }
  void CloseMenu() override { ++menuCloses; }
};

// What the field and the garden handlers reach beyond the field: sounds,
// the controller's counters, the reminders, the market and the secret
// field's switches, recorded as "Name(arg, …)".
class RecordingScreens final : public garden::ISoundService,
                               public garden::IGardenCounters,
                               public garden::INotificationManager,
                               public garden::ICoupleMarket,
                               public ui::ISecretCouponCollection,
                               public ui::ISecretPlants {
 public:
  void PlaySound(garden::SoundEffect effect) override;
  void UpdateWaterCount() override { calls.push_back("UpdateWaterCount"); }
  void UpdateFertilizerCount() override { calls.push_back("UpdateFertilizerCount"); }
  void UpdateNutrientCount() override { calls.push_back("UpdateNutrientCount"); }
  void UpdateRevivalCount() override { calls.push_back("UpdateRevivalCount"); }
  void AddWaterNotification(std::uint32_t userSN, const std::string& ign,
                            std::uint8_t page) override;
  void AddDustNotification(std::uint32_t userSN, const std::string& ign,
                           std::uint8_t page) override;
  void RemoveWaterNotification(std::uint32_t userSN, std::uint8_t page) override;
  void RemoveDustNotification(std::uint32_t userSN, std::uint8_t page) override;
  void RefreshMarketPage() override { calls.push_back("RefreshMarketPage"); }
  void LoadPurchaseMessage(garden::PurchaseMessage, const std::string&, garden::MarketTab,
                           std::uint32_t) override {}
  void LoadShopTab() override {}
  void UpdateCurrencyValue() override {}
  void SetCouponCollection(bool on) override;
  void SetHarvestCondition(bool active) override;

  // The calls whose name starts with `prefix`.
  std::vector<std::string> Calls(const std::string& prefix) const;

  std::vector<std::string> calls;
};

class RecordingMessageBox final : public access::IMessageBox {
 public:
  std::vector<std::string> shown;
  void ShowMessage(const std::string& m, bool) override { shown.push_back(m); }
  void ShowErrorMessage(const std::string& m, bool) override { shown.push_back("Error: " + m); }
  void CloseMessage() override {}
};

// A scene with the garden records, a small catalogue, the field built from
// the shipped grid layouts, a fake garden screen and recorded requests (in
// place of the garden server client's); the first frame has run.
class FieldTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.05;

  FieldTest();
  ~FieldTest() override;

  void Frame(double seconds = kFrame);
  // Runs frames for `seconds` of scene time.
  void Run(double seconds);

  Tile& TileAt(int x, int y) const;
  engine::Vec2 TileWorld(int x, int y) const;
  // Pointer over tile (x, y) (entering it), then pressed / released, each
  // in its own frame.
  void Hover(int x, int y);
  void Press();
  void Release();
  void Click(int x, int y);

  // A plant made as the garden load makes it.
  Plant& AddPlant(std::uint8_t id, std::uint32_t seed, std::uint8_t x, std::uint8_t y,
                  std::uint8_t water = 5, std::uint8_t clean = 5, std::uint8_t fertilizer = 5,
                  std::uint8_t growth = 1, std::uint8_t vitamin = 0);
  Accessories& AddAccessory(std::uint8_t id, std::uint32_t sn, std::uint8_t x,
                            std::uint8_t storedY);

  FakeGardenView view;
  ::bloomlet::testing::RecordingGardenRequests requests;
  RecordingMessageBox messageBox;
  RecordingScreens screens;
  engine::Scene scene;
  garden::GardenServerManager* garden = nullptr;
  FieldParts field;
};

}  // namespace testing
}  // namespace bloomlet::field
