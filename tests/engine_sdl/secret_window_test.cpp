// A real client, logged in against bloomlet-services, drawing the secret
// garden through SDL's software renderer on the offscreen driver: the terms
// on the first visit, the herb bed with herbs at every stage and its locked
// rows, and the herb collection.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "economy/market_item.h"
#include "economy/market_manager.h"
#include "economy/market_rules.h"
#include "engine/button.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/widget_driver.h"
#include "field/action_manager.h"
#include "field/garden_grid_manager.h"
#include "field/tile.h"
#include "garden_protocol/garden_server_manager.h"
#include "reference_image.h"
#include "scene/client_scene.h"
#include "secret_garden/secret_coupon_manager.h"
#include "secret_garden/secret_item_collect_manager.h"
#include "secret_garden/secret_plant_manager.h"
#include "services_window.h"
#include "shell/garden_manager.h"

namespace bloomlet {
namespace {

namespace fs = std::filesystem;
using engine::Vec2;
using test::Describe;
using test::Picture;

constexpr int kRosemary = 96;
constexpr int kSpearmint = 97;
constexpr int kPeppermint = 98;
// Colours of tools/make_art.py: the herb bed (an opened tile at rest), a
// locked tile's turf, a pick-up's round card over the bed.
constexpr engine::Color kBed = engine::Color::FromBytes(107, 74, 50);
constexpr engine::Color kTurf = engine::Color::FromBytes(74, 122, 66);
constexpr engine::Color kPickUp = engine::Color::FromBytes(223, 228, 216);

class SecretWindowTest : public test::ServicesWindowTest {
 protected:
  // Logs juliet in (her terms are not yet accepted in the demo couple) and
  // opens the secret garden.
  void EnterSecretGarden() {
    EnterGarden("juliet");
    if (HasFatalFailure()) {
      return;
    }
    auto* garden = shell::GardenManager::Instance(scene());
    ASSERT_TRUE(engine::PressButton(scene(), "BtnSG"));
    ASSERT_TRUE(RunUntil([&] {
      return garden->gardenMode() == shell::GardenMode::SecretGarden &&
             !engine::IsShown(scene(), "SecretGardenLoading") &&
             engine::IsShown(scene(), "SecretHelp");
    })) << "the secret garden did not open with its terms";
    Frames(3);
  }

  void AcceptTheTerms() {
    for (int page = 0; page < 5 && !engine::IsShown(scene(), "BtnAcceptSGUse"); ++page) {
      ASSERT_TRUE(engine::PressButton(scene(), "BtnSecretHelpNext"));
      Frames(2);
    }
    ASSERT_TRUE(engine::PressButton(scene(), "BtnAcceptSGUse"));
    ASSERT_TRUE(RunUntil([&] { return !engine::IsShown(scene(), "SecretHelp"); }));
    Frames(2);
  }

  // The field shows these herbs and pick-ups, as if the server had sent them.
  void Show(std::vector<garden::SecretGardenFlowerInfo> herbs,
            std::vector<garden::SecretGardenCouponInfo> pickUps) {
    auto* records = garden::GardenServerManager::Instance(scene());
    ASSERT_NE(records, nullptr);
    records->mySecretFlowerData = std::move(herbs);
    records->mySecretCouponData = std::move(pickUps);
    secret_garden::SecretPlantManager::Instance(scene())->LoadGardenPlants();
    secret_garden::SecretCouponManager::Instance(scene())->LoadGardenCoupon();
    // Past the condition bubbles' second; an even count of frames keeps the
    // herbs' sway on the same picture.
    Frames(90);
  }

  // The colour at the middle of the secret tile (x, y), a little off its
  // centre where a herb's stem would stand.
  const Uint8* TileColour(const Picture& picture, int x, int y) {
    auto* grid = field::SecretGardenGridManager::Instance(scene());
    const field::Tile* tile = grid != nullptr ? grid->GetTile({x, y}) : nullptr;
    if (tile == nullptr) {
      ADD_FAILURE() << "no secret tile " << x << "," << y;
      return picture.At(0, 0);
    }
    const engine::Vec3 at = tile->node().position();
    const Vec2 pixel = drawn_->NodeToWindow(tile->node(), Vec2{at.x + 0.2F, at.y + 0.2F});
    return picture.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  }
};

TEST_F(SecretWindowTest, TheTermsTheHerbBedAndTheHerbCollection) {
  EnterSecretGarden();
  if (HasFatalFailure()) {
    return;
  }
  // The terms' last page offers the accept button.
  for (int page = 0; page < 5 && !engine::IsShown(scene(), "BtnAcceptSGUse"); ++page) {
    ASSERT_TRUE(engine::PressButton(scene(), "BtnSecretHelpNext"));
    Frames(2);
  }
  ASSERT_TRUE(engine::IsShown(scene(), "BtnAcceptSGUse"));
  test::ExpectLikeReference(Shot("secret_help"), "secret_help");
  AcceptTheTerms();
  if (HasFatalFailure()) {
    return;
  }

  // Herbs at every stage on the open rows: sown, growing, ripe, thirsty,
  // hungry and dead; the rows below are still locked.
  Show({{1, kRosemary, 0, 1, 1, 1, 1},
        {2, kRosemary, 2, 1, 1, 1, 2},
        {3, kRosemary, 4, 1, 1, 1, 3},
        {4, kSpearmint, 6, 1, 0, 1, 1},
        {5, kSpearmint, 8, 1, 1, 0, 2},
        {6, kSpearmint, 1, 3, 1, 1, 3},
        {7, kPeppermint, 3, 3, 1, 1, 1},
        {8, kPeppermint, 5, 3, 1, 1, 2},
        {9, kPeppermint, 7, 3, 1, 1, 3},
        {10, kPeppermint, 9, 3, 0, 0, 0}},
       {});
  const fs::path field = Shot("secret_field");
  const Picture picture(field);
  ASSERT_TRUE(picture.ok());
  // An opened tile shows the bed, a locked one its turf.
  EXPECT_TRUE(test::Near(TileColour(picture, 5, 2), kBed, 20))
      << Describe(TileColour(picture, 5, 2));
  EXPECT_TRUE(test::Near(TileColour(picture, 5, 6), kTurf, 24))
      << Describe(TileColour(picture, 5, 6));
  test::ExpectLikeReference(field, "secret_field");

  // With a plot deed from My Items in hand only the locked tiles light up.
  auto* market = economy::SecretMarketManager::Instance(scene());
  ASSERT_NE(market, nullptr);
  market->ShowOwnItems(static_cast<int>(economy::MarketTab::Item));
  Frames(2);
  economy::MarketItem* deed = nullptr;
  for (economy::MarketItem* row : market->Rows()) {
    deed = row->ItemSN == economy::kSecretExpansionSN ? row : deed;
  }
  ASSERT_NE(deed, nullptr);
  ASSERT_TRUE(engine::PressButton(scene(), deed->btnAction->node().Path()));
  auto* actions = field::ActionManager::Instance(scene());
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(RunUntil([&] { return actions->actionState == field::ActionState::Expansion; }));
  Frames(60);
  test::ExpectLikeReference(Shot("secret_expansion"), "secret_expansion");
  actions->ResetActionState();
  Frames(30);

  // Three pick-ups on the field, listed in the herb collection.
  Show({}, {{1, 300, 150}, {2, 420, 220}, {3, 540, 320}});
  {
    const fs::path shot = Shot("secret_pickups");
    const Picture pickUps(shot);
    ASSERT_TRUE(pickUps.ok());
    // Each lies where its field position says, no bigger than a tile: the
    // open tiles beside them show the bed.
    auto* coupons = secret_garden::SecretCouponManager::Instance(scene());
    ASSERT_EQ(coupons->couponList.size(), 3U);
    for (const auto& pickUp : coupons->couponList) {
      const engine::Vec3 at = pickUp->node().position();
      const Vec2 pixel = drawn_->NodeToWindow(pickUp->node(), Vec2{at.x - 0.16F, at.y});
      const Uint8* seen = pickUps.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
      EXPECT_TRUE(test::Near(seen, kPickUp, 24)) << pickUp->node().name() << ": " << Describe(seen);
    }
    for (const auto& [x, y] : {std::pair{9, 1}, std::pair{0, 4}, std::pair{9, 4}}) {
      EXPECT_TRUE(test::Near(TileColour(pickUps, x, y), kBed, 20))
          << x << "," << y << ": " << Describe(TileColour(pickUps, x, y));
    }
    test::ExpectLikeReference(shot, "secret_pickups");
  }
  ASSERT_TRUE(engine::PressButton(scene(), "BtnSecretItemCollect"));
  Frames(4);
  auto* items = secret_garden::SecretItemCollectManager::Instance(scene());
  ASSERT_NE(items, nullptr);
  EXPECT_TRUE(items->IsShowing());
  EXPECT_FALSE(engine::IsShown(scene(), "NoHerbText"));
  test::ExpectLikeReference(Shot("herb_collection"), "herb_collection");
}

}  // namespace
}  // namespace bloomlet
