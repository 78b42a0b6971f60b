// A real client, logged in against bloomlet-services, drawing its garden
// page through SDL's software renderer on the offscreen driver: every object
// of the demo garden stands where its tiles (or its coupon position) put it,
// a click lands on the tile under it, and the item collection and reward
// windows stand over the field.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "e2e/running_services.h"
#include "engine/box_hit_area.h"
#include "engine/camera.h"
#include "engine/graphics.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/widget_driver.h"
#include "field/accessories_manager.h"
#include "field/action_manager.h"
#include "field/bug.h"
#include "field/bug_manager.h"
#include "field/coupon.h"
#include "field/coupon_manager.h"
#include "field/coupon_world_coords.h"
#include "field/garden_grid_manager.h"
#include "field/plant.h"
#include "field/plant_manager.h"
#include "field/tile.h"
#include "reference_image.h"
#include "scene/client_scene.h"
#include "shell/garden_manager.h"
#include "support/temp_folder.h"

namespace bloomlet {
namespace {

namespace fs = std::filesystem;
using engine::Vec2;
using test::Describe;
using test::Picture;

// The soil of the bed under the tiles (tools/make_art.py).
constexpr engine::Color kSoil = engine::Color::FromBytes(164, 118, 80);
// The dug soil every plant stands in, and the box drawn for a missing picture.
constexpr engine::Color kMound = engine::Color::FromBytes(106, 66, 38);
constexpr engine::Color kPlaceholder = engine::Color::FromBytes(200, 170, 220);
constexpr float kTile = 0.64F;

class GardenPageTest : public ::testing::Test {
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

  // Frames of real time until `done`, at most a minute.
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
    ASSERT_TRUE(RunUntil([&] {
      auto* garden = shell::GardenManager::Instance(scene());
      auto* plants = field::PlantManager::Instance(scene());
      return garden != nullptr && garden->isGardenLoaded() && plants != nullptr &&
             !plants->plantList.empty() && !engine::IsShown(scene(), "GardenLoading");
    })) << "the garden did not load";
    Frames(3);
  }

  fs::path Shot(const std::string& name) {
    const fs::path file = folder_ / (name + ".png");
    std::string error;
    EXPECT_TRUE(drawn_->SaveScreenshot(file, &error)) << error;
    return file;
  }

  // Where a field position lands in the screenshot.
  std::pair<int, int> PixelOf(const engine::Node& seenBy, Vec2 world) const {
    const Vec2 p = drawn_->NodeToWindow(seenBy, world);
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
  }

  struct Footprint {
    Vec2 middle;
    float bottom = 0;  // the lower edge of its lowest tiles
  };
  // The tiles that `anchor`'s object covers.
  static Footprint FootprintOf(const field::GardenGridManager& grid, const field::Tile& anchor) {
    float x0 = 1e9F, x1 = -1e9F, y0 = 1e9F, y1 = -1e9F;
    for (const field::GardenCoords& c : grid.tileKey) {
      const field::Tile* tile = grid.GetTile(c);
      if (tile != nullptr && tile->LinkTile() == &anchor) {
        const engine::Vec3 at = tile->node().position();
        x0 = std::min(x0, at.x);
        x1 = std::max(x1, at.x);
        y0 = std::min(y0, at.y);
        y1 = std::max(y1, at.y);
      }
    }
    return {{(x0 + x1) / 2, (y0 + y1) / 2}, y0 - kTile / 2};
  }

  static bool IsSoil(const Uint8* p) { return test::Near(p, kSoil, 30); }

  inline static bloomlet::testing::RunningServices* services_ = nullptr;
  const bloomlet::testing::TempFolder temp_{"bloomlet-garden-page"};
  const fs::path folder_ = temp_.path();
  std::unique_ptr<scene::ClientScene> client_;
  engine::sdl::SdlBackend* drawn_ = nullptr;
};

TEST_F(GardenPageTest, EveryObjectStandsOnItsTilesAndTheBareBedBetween) {
  EnterGarden();
  if (HasFatalFailure()) {
    return;
  }
  // The top bar takes turns between the points and the ratings.
  ASSERT_TRUE(RunUntil([&] { return engine::IsShown(scene(), "TxtGardenPoint"); }));
  const fs::path shot = Shot("garden_page");
  const Picture picture(shot);
  ASSERT_TRUE(picture.ok());
  auto* grid = field::CoupleGardenGridManager::Instance(scene());
  ASSERT_NE(grid, nullptr);

  // Plants stand in their mound of dug soil at the foot of their tiles; the
  // accessory covers the middle of its tiles with its own picture.
  int objects = 0;
  for (const field::GardenCoords& c : grid->tileKey) {
    const field::Tile* tile = grid->GetTile(c);
    if (tile == nullptr || !tile->linkObject) {
      continue;
    }
    ++objects;
    const std::string& name = tile->linkObject->name();
    const Footprint area = FootprintOf(*grid, *tile);
    const bool plant = name.starts_with("Plant");
    // Beside the stem, under the leaves.
    const Vec2 probe = plant ? Vec2{area.middle.x + 0.08F, area.bottom + 0.03F} : area.middle;
    const auto [px, py] = PixelOf(tile->node(), probe);
    ASSERT_TRUE(px >= 0 && py >= 0 && px < picture.w() && py < picture.h()) << name;
    const Uint8* seen = picture.At(px, py);
    if (plant) {
      EXPECT_TRUE(test::Near(seen, kMound, 30))
          << name << " has no mound at " << px << "," << py << ": " << Describe(seen);
    } else {
      EXPECT_FALSE(IsSoil(seen) || test::Near(seen, kPlaceholder, 20))
          << name << " missing at " << px << "," << py << ": " << Describe(seen);
    }
  }
  EXPECT_EQ(objects, 4) << "three plants and an accessory in the demo garden";

  // A tile that nothing covers shows the bed.
  const field::Tile* bare = grid->GetTile({18, 12});
  ASSERT_NE(bare, nullptr);
  ASSERT_FALSE(bare->LinkTile());
  const engine::Vec3 bareAt = bare->node().position();
  const auto [bx, by] = PixelOf(bare->node(), {bareAt.x + 0.15F, bareAt.y + 0.15F});
  EXPECT_TRUE(IsSoil(picture.At(bx, by))) << Describe(picture.At(bx, by));

  // The bug: on its lane's row, between the lane's end tiles.
  auto* bugs = field::BugManager::Instance(scene());
  ASSERT_NE(bugs, nullptr);
  ASSERT_EQ(bugs->bugList.size(), 1U);
  const field::Bug& bug = *bugs->bugList.front();
  const engine::Vec3 bugAt = bug.node().position();
  EXPECT_FLOAT_EQ(bugAt.y, bug.startLocation.y);
  EXPECT_GE(bugAt.x, bug.startLocation.x - 0.01F);
  EXPECT_LE(bugAt.x, bug.endLocation.x + 0.01F);
  const auto [gx, gy] = PixelOf(bug.node(), {bugAt.x, bugAt.y});
  EXPECT_FALSE(IsSoil(picture.At(gx, gy))) << "bug at " << gx << "," << gy;

  // The coupon: where its coupon position says.
  auto* coupons = field::CouponManager::Instance(scene());
  ASSERT_NE(coupons, nullptr);
  ASSERT_EQ(coupons->couponList.size(), 1U);
  const field::Coupon& coupon = *coupons->couponList.front();
  const engine::Vec3 couponAt = field::CouponToWorld(coupon.CouponXCoords, coupon.CouponYCoords);
  const auto [cx, cy] = PixelOf(coupon.node(), {couponAt.x, couponAt.y});
  EXPECT_TRUE(test::Near(picture.At(cx, cy), engine::Color::FromBytes(255, 210, 63), 60))
      << "dens coupon at " << cx << "," << cy << ": " << Describe(picture.At(cx, cy));

  // The whole page, with room for the clock, the walking bug and the
  // random care icons.
  test::ExpectLikeReference(shot, "garden_page");
}

TEST_F(GardenPageTest, AClickInTheWindowLandsOnTheTileUnderIt) {
  EnterGarden();
  if (HasFatalFailure()) {
    return;
  }
  auto* grid = field::CoupleGardenGridManager::Instance(scene());
  auto* actions = field::ActionManager::Instance(scene());
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(engine::PressButton(scene(), "BtnWater"));
  Frames(2);
  for (const field::GardenCoords target :
       {field::GardenCoords{3, 6}, field::GardenCoords{20, 12}, field::GardenCoords{12, 9}}) {
    const field::Tile* tile = grid->GetTile(target);
    ASSERT_NE(tile, nullptr);
    const Vec2 at = drawn_->NodeToWindow(tile->node());
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = drawn_->windowId();
    event.motion.x = static_cast<Sint32>(at.x);
    event.motion.y = static_cast<Sint32>(at.y);
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    Frames(2);
    EXPECT_EQ(grid->updateCoords, target) << "pointer at " << at.x << "," << at.y;
  }
}

TEST_F(GardenPageTest, WindowsOverTheFieldKeepThePointerFromIt) {
  EnterGarden();
  if (HasFatalFailure()) {
    return;
  }
  auto* grid = field::CoupleGardenGridManager::Instance(scene());
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(engine::PressButton(scene(), "BtnItemCollect"));
  Frames(3);
  ASSERT_TRUE(engine::IsShown(scene(), "ItemCollect"));
  EXPECT_TRUE(engine::IsShown(scene(), "BtnCollectAll"));
  const fs::path shot = Shot("item_collect");
  const Picture picture(shot);
  ASSERT_TRUE(picture.ok());
  // The coupon's entry in the window, over the field.
  const engine::Node* content = scene().Find("Canvas/ItemCollect/Content");
  ASSERT_NE(content, nullptr);
  ASSERT_EQ(content->childCount(), 1U);
  const Vec2 entry = drawn_->NodeToWindow(content->GetChild(0));
  const Uint8* p = picture.At(static_cast<int>(entry.x), static_cast<int>(entry.y) - 12);
  EXPECT_TRUE(test::Near(p, engine::Color::FromBytes(255, 210, 63), 60)) << Describe(p);

  // The window's shade takes the pointer over a tile.
  const field::Tile* tile = grid->GetTile({4, 4});
  ASSERT_NE(tile, nullptr);
  const Vec2 at = drawn_->NodeToWindow(tile->node());
  EXPECT_EQ(scene().input().HitTestScreen({at.x, 720 - at.y}),
            scene().Find("Canvas/ItemCollect/Shade")->GetComponent<engine::BoxHitArea>());
}

// `node` lies in one of the subtrees under `roots`.
bool Under(const engine::Node& node, const std::vector<engine::Ref<engine::Node>>& roots) {
  for (const engine::Node* n = &node; n != nullptr; n = n->parent()) {
    for (const engine::Ref<engine::Node>& root : roots) {
      if (root.get() == n) {
        return true;
      }
    }
  }
  return false;
}

// The drawn objects of the couple garden's field.
int CoupleFieldDrawn(engine::Scene& scene, const shell::GardenManager& garden) {
  int drawn = 0;
  for (const engine::DrawItem& item : scene.graphics().drawList()) {
    drawn += item.node != nullptr && Under(*item.node, garden.coupleField) ? 1 : 0;
  }
  return drawn;
}

TEST_F(GardenPageTest, TheSecretGardenButtonShowsTheSecretGardenAndBack) {
  EnterGarden();
  if (HasFatalFailure()) {
    return;
  }
  auto* garden = shell::GardenManager::Instance(scene());
  const engine::Node* view = scene().Find("Garden/GardenCamera");
  ASSERT_NE(view, nullptr);
  const auto inMode = [&](shell::GardenMode mode) {
    return garden->gardenMode() == mode && !engine::IsShown(scene(), "SecretGardenLoading") &&
           !engine::IsShown(scene(), "GardenLoading");
  };
  ASSERT_TRUE(engine::PressButton(scene(), "BtnSG"));
  ASSERT_TRUE(RunUntil([&] { return inMode(shell::GardenMode::SecretGarden); }))
      << "the secret garden did not open";
  // The first visit asks for the terms, on the help's last page.
  ASSERT_TRUE(RunUntil([&] { return engine::IsShown(scene(), "BtnSecretHelpNext"); }));
  for (int page = 0; page < 5 && !engine::IsShown(scene(), "BtnAcceptSGUse"); ++page) {
    ASSERT_TRUE(engine::PressButton(scene(), "BtnSecretHelpNext"));
  }
  ASSERT_TRUE(engine::PressButton(scene(), "BtnAcceptSGUse"));
  ASSERT_TRUE(RunUntil([&] { return !engine::IsShown(scene(), "SecretHelp"); }));
  Frames(2);
  EXPECT_FLOAT_EQ(view->localPosition().x, 10.3F);
  EXPECT_TRUE(engine::IsShown(scene(), "BtnCG"));
  EXPECT_FALSE(engine::IsShown(scene(), "BtnSG"));
  EXPECT_FALSE(engine::IsShown(scene(), "GardenPage"));
  // The middle of the screen shows the secret garden's dark herb bed, not
  // the couple garden's soil.
  {
    const Picture picture(Shot("secret_garden"));
    ASSERT_TRUE(picture.ok());
    const Uint8* middle = picture.At(680, 360);
    EXPECT_TRUE(test::Near(middle, engine::Color::FromBytes(107, 74, 50), 24)) << Describe(middle);
  }
  // The couple garden's field lies within the view's sight, yet none of it is
  // drawn, and none of its objects takes the pointer.
  ASSERT_FALSE(garden->coupleField.empty());
  EXPECT_EQ(CoupleFieldDrawn(scene(), *garden), 0);
  const auto* camera = view->GetComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  auto* grid = field::CoupleGardenGridManager::Instance(scene());
  ASSERT_NE(grid, nullptr);
  int inSight = 0;
  for (const field::GardenCoords& c : grid->tileKey) {
    const field::Tile* tile = grid->GetTile(c);
    const engine::Vec3 at = camera->WorldToScreen(tile->node().position());
    if (at.x < 0 || at.x >= 1280 || at.y < 80 || at.y >= 650) {
      continue;
    }
    ++inSight;
    const engine::BoxHitArea* hit = scene().input().HitTestScreen({at.x, at.y});
    EXPECT_TRUE(hit == nullptr || !Under(hit->node(), garden->coupleField))
        << hit->node().Path() << " takes the pointer in the secret garden";
  }
  EXPECT_GT(inSight, 0) << "no couple garden tile lies within the secret garden's view";
  // Only the secret garden's counters and buttons show.
  for (const char* couple : {"TxtDenBag", "TxtHeartBag", "TxtItemBag", "BtnItemCollect"}) {
    EXPECT_FALSE(engine::IsShown(scene(), couple)) << couple;
  }
  EXPECT_TRUE(engine::IsShown(scene(), "TxtHerbBag"));

  ASSERT_TRUE(engine::PressButton(scene(), "BtnCG"));
  ASSERT_TRUE(RunUntil([&] { return inMode(shell::GardenMode::Garden); }))
      << "the couple garden did not come back";
  Frames(2);
  EXPECT_FLOAT_EQ(view->localPosition().x, 0.0F);
  EXPECT_TRUE(engine::IsShown(scene(), "BtnSG"));
  EXPECT_TRUE(engine::IsShown(scene(), "GardenPage"));
  EXPECT_GT(CoupleFieldDrawn(scene(), *garden), 0);
  EXPECT_TRUE(engine::IsShown(scene(), "TxtDenBag"));
  EXPECT_TRUE(engine::IsShown(scene(), "BtnItemCollect"));
  EXPECT_FALSE(engine::IsShown(scene(), "TxtHerbBag"));
  const Picture back(Shot("couple_again"));
  ASSERT_TRUE(back.ok());
  EXPECT_TRUE(IsSoil(back.At(680, 360))) << Describe(back.At(680, 360));
}

}  // namespace
}  // namespace bloomlet
