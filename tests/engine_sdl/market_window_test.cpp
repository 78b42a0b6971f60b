// A real client, logged in against bloomlet-services, drawing the market and
// the purchase panel through SDL's software renderer on the offscreen driver.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "e2e/running_services.h"
#include "economy/market_item.h"
#include "economy/market_manager.h"
#include "engine/button.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/widget_driver.h"
#include "reference_image.h"
#include "scene/client_scene.h"
#include "shell/garden_manager.h"
#include "support/temp_folder.h"

namespace bloomlet {
namespace {

namespace fs = std::filesystem;
using test::Describe;
using test::Picture;

// The New badge's fill (tools/make_art.py).
constexpr engine::Color kNewBadge = engine::Color::FromBytes(91, 191, 90);

class MarketWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { services_ = new bloomlet::testing::RunningServices(1); }
  static void TearDownTestSuite() {
    delete services_;
    services_ = nullptr;
  }

  void SetUp() override {
    engine::sdl::WindowOptions window;
    window.offscreen = true;
    window.mute = true;
    window.width = 1280;
    window.height = 720;
    std::string error;
    auto backend = engine::sdl::SdlBackend::Create(window, &error);
    ASSERT_TRUE(backend) << error;
    const auto config =
        scene::ClientScene::LoadClientConfig(services_->clientConfigPath().string(), &error);
    ASSERT_TRUE(config) << error;
    scene::ClientSceneOptions options;
    options.settingsFolder = folder_ / "settings";
    options.config = *config;
    client_ = std::make_unique<scene::ClientScene>(std::move(options));
    drawn_ = backend.get();
    client_->scene().SetBackend(std::move(backend));
  }

  void TearDown() override { client_.reset(); }

  engine::Scene& scene() { return client_->scene(); }

  bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) {
        return false;
      }
      client_->Frame(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      client_->Frame(1.0 / 60);
    }
  }

  void EnterGarden() {
    const nlohmann::json& account = services_->Account("romeo");
    ASSERT_TRUE(engine::PressButton(scene(), "BtnLogin"));
    ASSERT_TRUE(RunUntil([&] { return engine::IsShown(scene(), "LoginField"); }));
    ASSERT_TRUE(engine::TypeText(scene(), "Username", "romeo"));
    ASSERT_TRUE(engine::TypeText(scene(), "Password", account.at("password").get<std::string>()));
    ASSERT_TRUE(engine::PressButton(scene(), "BtnLoginConfirm"));
    auto* garden = shell::GardenManager::Instance(scene());
    ASSERT_NE(garden, nullptr);
    // The top bar keeps one face (points or ratings) for the pictures.
    garden->period = 1e9F;
    ASSERT_TRUE(RunUntil([&] {
      return garden->isGardenLoaded() && !engine::IsShown(scene(), "GardenLoading");
    })) << "the garden did not load";
    Frames(3);
  }

  fs::path Shot(const std::string& name) {
    const fs::path file = folder_ / (name + ".png");
    std::string error;
    EXPECT_TRUE(drawn_->SaveScreenshot(file, &error)) << error;
    return file;
  }

  economy::MarketItem* Row(std::uint32_t sn) {
    auto* market = economy::CoupleMarketManager::Instance(scene());
    if (market != nullptr) {
      for (economy::MarketItem* row : market->Rows()) {
        if (row->ItemSN == sn) {
          return row;
        }
      }
    }
    return nullptr;
  }

  inline static bloomlet::testing::RunningServices* services_ = nullptr;
  const bloomlet::testing::TempFolder temp_{"bloomlet-market-window"};
  const fs::path folder_ = temp_.path();
  std::unique_ptr<scene::ClientScene> client_;
  engine::sdl::SdlBackend* drawn_ = nullptr;
};

TEST_F(MarketWindowTest, TheShopShowsEachRowsPriceAndBadgeAndThePanelItsTotal) {
  EnterGarden();
  if (HasFatalFailure()) {
    return;
  }
  ASSERT_TRUE(engine::PressButton(scene(), "BtnShop"));
  Frames(3);
  economy::MarketItem* sunbell = Row(401);
  ASSERT_NE(sunbell, nullptr);
  EXPECT_EQ(sunbell->costText(), "800 DENS");
  EXPECT_EQ(sunbell->badgeShown(), 1);
  const fs::path shop = Shot("market_shop");
  const Picture picture(shop);
  ASSERT_TRUE(picture.ok());
  // The New badge where the row puts it.
  const engine::Node& badge = *sunbell->badges[0];
  const engine::Vec3 at = badge.position();
  const engine::Vec2 pixel = drawn_->NodeToWindow(badge, engine::Vec2{at.x - 10, at.y});
  const Uint8* seen = picture.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  EXPECT_TRUE(test::Near(seen, kNewBadge, 40)) << Describe(seen);
  test::ExpectLikeReference(shop, "market_shop");

  // Water by the hundred.
  ASSERT_TRUE(engine::PressButton(scene(), "BtnCoupleTabGoods"));
  Frames(2);
  economy::MarketItem* water = Row(12);
  ASSERT_NE(water, nullptr);
  ASSERT_TRUE(engine::PressButton(scene(), water->btnPurchase->node().Path()));
  Frames(2);
  ASSERT_TRUE(engine::SelectOption(scene(), "CouplePurchaseOptions", "100 Qty"));
  Frames(2);
  EXPECT_EQ(engine::ReadText(scene(), "CouplePurchaseCost"), "10,000 DENS");
  test::ExpectLikeReference(Shot("purchase_panel"), "purchase_panel");
}

}  // namespace
}  // namespace bloomlet
