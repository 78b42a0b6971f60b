// A real client, logged in against bloomlet-services, drawing the market and
// the purchase panel through SDL's software renderer on the offscreen driver.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "economy/market_item.h"
#include "economy/market_manager.h"
#include "engine/button.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/widget_driver.h"
#include "reference_image.h"
#include "scene/client_scene.h"
#include "services_window.h"
#include "shell/garden_manager.h"

namespace bloomlet {
namespace {

namespace fs = std::filesystem;
using test::Describe;
using test::Picture;

// The New badge's fill (tools/make_art.py).
constexpr engine::Color kNewBadge = engine::Color::FromBytes(91, 191, 90);

// Logs a client in, opens the shop and checks it twice over: through the text and state of the
// market rows, and through pixels of a screenshot. Row finds a row by its ItemSN among those the
// couple market holds, and gives null when the manager or the row is absent. Frames must run
// between a press and the next look, so that the scene can act on it.
class MarketWindowTest : public test::ServicesWindowTest {
 protected:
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
};

TEST_F(MarketWindowTest, TheShopShowsEachRowsPriceAndBadgeAndThePanelItsTotal) {
  EnterGarden("romeo");
  // A failed ASSERT inside EnterGarden returns from that helper alone, so the test has to stop
  // itself here.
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
  // The probe lies ten units left of the badge's position, turned into window pixels because the
  // screenshot is indexed by them.
  const engine::Vec2 pixel = drawn_->NodeToWindow(badge, engine::Vec2{at.x - 10, at.y});
  const Uint8* seen = picture.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  // With a tolerance of 40 the red channel, 91, passes from 51 to 131.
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
  // 10,000 DENS for 100 Qty comes to 100 DENS apiece, so a panel still showing a single unit's
  // price fails.
  EXPECT_EQ(engine::ReadText(scene(), "CouplePurchaseCost"), "10,000 DENS");
  test::ExpectLikeReference(Shot("purchase_panel"), "purchase_panel");
}

}  // namespace
}  // namespace bloomlet
