// A real client, logged in against bloomlet-services, drawing its garden
// page through SDL's software renderer on the offscreen driver: every object
// of the demo garden stands where its tiles (or its coupon position) put it,
// a click lands on the tile under it, and the item collection and reward
// windows stand over the field.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "e2e/running_services.h"
#include "economy/reward_manager.h"
#include "engine/box_hit_area.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/graphics.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"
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
#include "field/plant_stature.h"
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
// Edge of a tile in field units; half of it leads from a tile's centre to its edge.
constexpr float kTile = 0.64F;

// Each test gets a fresh client drawing into an offscreen window, while the services run once for
// the whole suite, so what one test changes there is still present for the next. Tests act through
// buttons or SDL events, run frames, then check both the objects and the pixels of a screenshot.
class GardenPageTest : public ::testing::Test {
 protected:
  // Runs once for this suite and once more for the derived one, since the derived fixture inherits
  // it. GoogleTest finishes one suite before starting the next, so the single static pointer is
  // enough.
  static void SetUpTestSuite() { services_ = new bloomlet::testing::RunningServices(1); }
  static void TearDownTestSuite() {
    delete services_;
    services_ = nullptr;
  }

  // The window size comes from members, so a derived fixture has to set it in its constructor,
  // which runs before this.
  void SetUp() override {
    engine::sdl::WindowOptions window;
    window.offscreen = true;
    window.mute = true;
    window.width = windowWidth_;
    window.height = windowHeight_;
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
    // Taken before the move below, which hands the backend to the scene and leaves the local
    // pointer empty. This one does not own it.
    drawn_ = backend.get();
    client_->scene().SetBackend(std::move(backend));
  }

  // Both clients go while the services and the temporary folder still exist. The scene owns the
  // backend, so drawn_ must not be used after this.
  void TearDown() override {
    partner_.reset();
    client_.reset();
  }

  // A second, headless client for the partner.
  scene::ClientScene& MakePartner() {
    // Once partner_ is set, RunUntil and Frames step it along with the main client. It has its own
    // settings folder, so the two clients do not share saved settings. No backend is given to its
    // scene.
    std::string error;
    const auto config =
        scene::ClientScene::LoadClientConfig(services_->clientConfigPath().string(), &error);
    // An EXPECT, because a fatal ASSERT needs a function that returns void.
    EXPECT_TRUE(config) << error;
    scene::ClientSceneOptions options;
    options.settingsFolder = folder_ / "partner-settings";
    options.config = *config;
    partner_ = std::make_unique<scene::ClientScene>(std::move(options));
    return *partner_;
  }

  engine::Scene& scene() { return client_->scene(); }

  // Frames of real time until `done`, at most a minute.
  bool RunUntil(const std::function<bool()>& done) {
    // The condition is tested before the first frame, so nothing runs if it already holds. Each
    // pass advances the clients by 1/60 second but sleeps just 5 ms, which gives the services real
    // time to answer; client time can therefore run ahead of the clock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) {
        return false;
      }
      client_->Frame(1.0 / 60);
      // The partner is framed too, as a wait on one client may depend on what the other one does.
      if (partner_) {
        partner_->Frame(1.0 / 60);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  // Steps client time without sleeping: 30 frames are half a second to the client but may pass in
  // far less. Good for animations and queued input; anything that waits for the services belongs
  // in RunUntil.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      client_->Frame(1.0 / 60);
      if (partner_) {
        partner_->Frame(1.0 / 60);
      }
    }
  }

  // A failed ASSERT in here only leaves the helper, so every caller checks HasFatalFailure before
  // going on.
  void EnterGarden() { LogIn(*client_, "romeo"); }

  // Logs `who` in on `client` and waits for the garden (framing every
  // client of the test).
  void LogIn(scene::ClientScene& client, const std::string& who) {
    engine::Scene& s = client.scene();
    const nlohmann::json& account = services_->Account(who);
    ASSERT_TRUE(engine::PressButton(s, "BtnLogin"));
    ASSERT_TRUE(RunUntil([&] { return engine::IsShown(s, "LoginField"); }));
    ASSERT_TRUE(engine::TypeText(s, "Username", who));
    ASSERT_TRUE(engine::TypeText(s, "Password", account.at("password").get<std::string>()));
    ASSERT_TRUE(engine::PressButton(s, "BtnLoginConfirm"));
    // The managers are looked up afresh on each pass, since they may not exist yet. Waiting for
    // the plants and for the loading screen to go matters as well: a shot taken earlier would show
    // an unfinished field.
    ASSERT_TRUE(RunUntil([&] {
      auto* garden = shell::GardenManager::Instance(s);
      auto* plants = field::PlantManager::Instance(s);
      return garden != nullptr && garden->isGardenLoaded() && plants != nullptr &&
             !plants->plantList.empty() && !engine::IsShown(s, "GardenLoading");
    })) << who
        << ": the garden did not load";
    Frames(3);
  }

  // A failed save is reported without stopping here; callers stop when the Picture they load from
  // the returned path is not ok.
  fs::path Shot(const std::string& name) {
    const fs::path file = folder_ / (name + ".png");
    std::string error;
    EXPECT_TRUE(drawn_->SaveScreenshot(file, &error)) << error;
    // To look at them: BLOOMLET_SHOTS_DIR=folder.
    if (const char* keep = std::getenv("BLOOMLET_SHOTS_DIR"); keep != nullptr && fs::exists(file)) {
      // The folder has to exist already, as copy_file throws when it cannot write. Overwriting
      // lets the same folder serve run after run.
      fs::copy_file(file, fs::path(keep) / file.filename(), fs::copy_options::overwrite_existing);
    }
    return file;
  }

  // Where a field position lands in the screenshot.
  std::pair<int, int> PixelOf(const engine::Node& seenBy, Vec2 world) const {
    // Fractions are cut off. The point may lie outside the window, so a caller that cannot be sure
    // has to compare the result with the picture's size before reading a pixel.
    const Vec2 p = drawn_->NodeToWindow(seenBy, world);
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
  }

  struct Footprint {
    Vec2 middle;
    float bottom = 0;  // the lower edge of its lowest tiles
  };
  // The tiles that `anchor`'s object covers.
  static Footprint FootprintOf(const field::GardenGridManager& grid, const field::Tile& anchor) {
    // The bounds start inside out, so the first matching tile sets all four. They span tile
    // centres, not edges: for a two by two object with centres at 0 and 0.64 on both axes, the
    // middle is (0.32, 0.32) and the bottom, half a tile lower, is -0.32. At least one tile has to
    // link to the anchor, or the bounds keep their starting values.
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

  // A key or a mouse button as the window gets it.
  void PushKey(SDL_Keycode key) {
    // Only queues the event; the client sees it in a later frame, so callers run Frames next.
    // SDL_PushEvent returns 1 when the event was queued, 0 when it was filtered out and a negative
    // number on error.
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = drawn_->windowId();
    event.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  void PushClick(Uint8 button, Vec2 at) {
    // Press and release are queued together at one spot, given in window pixels with y growing
    // downwards, as NodeToWindow returns it.
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event event{};
      event.type = type;
      event.button.windowID = drawn_->windowId();
      event.button.button = button;
      event.button.clicks = 1;
      event.button.x = static_cast<Sint32>(at.x);
      event.button.y = static_cast<Sint32>(at.y);
      ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
  }

  // Tests that read fixed pixels or flip y with 720 count on this default size.
  int windowWidth_ = 1280;
  int windowHeight_ = 720;
  inline static bloomlet::testing::RunningServices* services_ = nullptr;
  // Declared before folder_, which is built from it, and before the clients, which are therefore
  // destroyed first.
  const bloomlet::testing::TempFolder temp_{"bloomlet-garden-page"};
  const fs::path folder_ = temp_.path();
  std::unique_ptr<scene::ClientScene> client_;
  std::unique_ptr<scene::ClientScene> partner_;
  // Owned by the scene of client_; valid from SetUp until TearDown.
  engine::sdl::SdlBackend* drawn_ = nullptr;
};

TEST_F(GardenPageTest, EveryObjectStandsOnItsTilesAndTheBareBedBetween) {
  EnterGarden();
  if (HasFatalFailure()) {
    return;
  }
  // The top bar takes turns between the points and the ratings.
  ASSERT_TRUE(RunUntil([&] { return engine::IsShown(scene(), "TxtGardenPoint"); }));
  // No frame runs from here to the end of the test, so the positions read below are the ones in
  // the picture, even for the walking bug.
  const fs::path shot = Shot("garden_page");
  const Picture picture(shot);
  ASSERT_TRUE(picture.ok());
  auto* grid = field::CoupleGardenGridManager::Instance(scene());
  ASSERT_NE(grid, nullptr);

  // Plants stand in their mound of dug soil at the foot of their tiles; the
  // accessory covers the middle of its tiles with its own picture.
  int objects = 0;
  // An object counts once, at the tile that holds its linkObject. The other tiles it covers point
  // to that tile through LinkTile, which is how FootprintOf finds them.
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
    // Checked before At, which is handed these numbers as they are.
    ASSERT_TRUE(px >= 0 && py >= 0 && px < picture.w() && py < picture.h()) << name;
    const Uint8* seen = picture.At(px, py);
    if (plant) {
      EXPECT_TRUE(test::Near(seen, kMound, 30))
          << name << " has no mound at " << px << "," << py << ": " << Describe(seen);
    } else {
      // An accessory has no single telling colour, so it is enough that neither the bed nor the
      // missing-picture box shows through.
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
  // Off the centre by 0.15 both ways, still well inside the tile, whose edge is 0.32 away.
  const auto [bx, by] = PixelOf(bare->node(), {bareAt.x + 0.15F, bareAt.y + 0.15F});
  EXPECT_TRUE(IsSoil(picture.At(bx, by))) << Describe(picture.At(bx, by));

  // The bug: on its lane's row, between the lane's end tiles.
  auto* bugs = field::BugManager::Instance(scene());
  ASSERT_NE(bugs, nullptr);
  ASSERT_EQ(bugs->bugList.size(), 1U);
  const field::Bug& bug = *bugs->bugList.front();
  const engine::Vec3 bugAt = bug.node().position();
  // The row has to match exactly, while x gets 0.01 of slack at both ends, since the bug may be
  // anywhere along its lane.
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
  // Worked out from the coupon's own coordinates rather than read from its node, so a node
  // standing in the wrong place makes the colour check fail.
  const engine::Vec3 couponAt = field::CouponToWorld(coupon.CouponXCoords, coupon.CouponYCoords);
  const auto [cx, cy] = PixelOf(coupon.node(), {couponAt.x, couponAt.y});
  EXPECT_TRUE(test::Near(picture.At(cx, cy), engine::Color::FromBytes(255, 210, 63), 60))
      << "dens coupon at " << cx << "," << cy << ": " << Describe(picture.At(cx, cy));

  // The whole page, with room for the clock, the walking bug and the
  // random care icons.
  test::ExpectLikeReference(shot, "garden_page");
}

// The landing place is read from the grid's updateCoords after pointer motion alone; no mouse
// button is pushed.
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
  // Three tiles well apart, so that a wrong scale or offset cannot pass by matching at one spot.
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
    // The queued motion is taken up in these frames; before them updateCoords would still hold the
    // previous tile.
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
  // The demo garden has one coupon, so the window lists one entry.
  ASSERT_EQ(content->childCount(), 1U);
  const Vec2 entry = drawn_->NodeToWindow(content->GetChild(0));
  // Window y grows downwards, so this looks 12 pixels above the entry's middle.
  const Uint8* p = picture.At(static_cast<int>(entry.x), static_cast<int>(entry.y) - 12);
  EXPECT_TRUE(test::Near(p, engine::Color::FromBytes(255, 210, 63), 60)) << Describe(p);

  // The window's shade takes the pointer over a tile.
  const field::Tile* tile = grid->GetTile({4, 4});
  ASSERT_NE(tile, nullptr);
  const Vec2 at = drawn_->NodeToWindow(tile->node());
  // HitTestScreen counts y from the bottom and the window from the top, hence the flip: window y
  // 200 becomes 520. The 720 is this fixture's window height.
  EXPECT_EQ(scene().input().HitTestScreen({at.x, 720 - at.y}),
            scene().Find("Canvas/ItemCollect/Shade")->GetComponent<engine::BoxHitArea>());
}

// Both web login pages: a labelled back button, a close button back to the
// login screen from the first page on, and each label ending before its
// field.
TEST_F(GardenPageTest, TheLoginPagesCanBeLeftAndTheirLabelsStandBeforeTheirFields) {
  for (const char* opener : {"BtnWebLogin", "BtnFacebookLogin"}) {
    ASSERT_TRUE(engine::PressButton(scene(), opener));
    // The frame is shown before its contents are ready, so the wait also asks for children in the
    // form and for the spinner to be gone.
    ASSERT_TRUE(RunUntil([&] {
      const engine::Node* form = scene().Find("Canvas/LoginWebView/WebViewFrame/WebForm");
      return engine::IsShown(scene(), "WebViewFrame") && form != nullptr &&
             form->childCount() > 0 && !engine::IsShown(scene(), "WebViewSpinner");
    })) << opener
        << ": the page did not open";
    Frames(3);
    EXPECT_EQ(engine::ReadText(scene(), "Canvas/LoginWebView/WebViewFrame/BtnWebViewBack/Label"),
              "< Back");
    ASSERT_TRUE(engine::IsShown(scene(), "BtnWebViewClose")) << opener;
    const engine::Node& form = *scene().Find("Canvas/LoginWebView/WebViewFrame/WebForm");
    int labels = 0;
    // A field is a child with a hit area and a partner node named after it plus " label". Buttons
    // have hit areas as well and are passed over.
    for (const engine::Node* child : form.children()) {
      const auto* field = child->GetComponent<engine::BoxHitArea>();
      const engine::Node* label = scene().Find(child->name() + " label");
      if (field == nullptr || label == nullptr || child->GetComponent<engine::Button>()) {
        continue;
      }
      ++labels;
      const auto* text = label->GetComponent<engine::Text>();
      ASSERT_NE(text, nullptr);
      // A right-aligned label ends at its position. Otherwise the position is taken as its left
      // end and the width is estimated at 11 units per byte, so an eight-letter label reaches 88
      // units to the right.
      const float textRight = text->alignment() == engine::Text::Alignment::Right
                                  ? label->position().x
                                  : label->position().x + 11.0F * text->text().size();
      EXPECT_LT(textRight, child->position().x - field->size().x / 2)
          << opener << ": \"" << text->text() << "\" runs into its field";
    }
    // Without this the loop could find no labelled field at all and the test would still pass.
    EXPECT_GE(labels, 2) << opener;
    Shot(std::string("web_page_") + opener);
    // The page has to be closed again before the next pass, which presses its opener on the login
    // screen.
    ASSERT_TRUE(engine::PressButton(scene(), "BtnWebViewClose"));
    ASSERT_TRUE(RunUntil([&] { return !engine::IsShown(scene(), "WebViewFrame"); }))
        << opener << ": the page did not close";
    EXPECT_TRUE(engine::IsShown(scene(), "BtnLogin")) << opener;
    EXPECT_TRUE(engine::IsShown(scene(), "LoginScreen")) << opener;
  }
}

// The rose face of the primary buttons (tools/make_art.py).
constexpr engine::Color kRoseFace = engine::Color::FromBytes(231, 115, 151);

TEST_F(GardenPageTest, AToolInHandShowsItsBubbleAndCanBePutDown) {
  EnterGarden();
  if (HasFatalFailure()) {
    return;
  }
  auto* actions = field::ActionManager::Instance(scene());
  ASSERT_NE(actions, nullptr);
  // The ASSERTs only leave the lambda. The half second of frames gives the bubble time to appear.
  const auto takeWater = [&] {
    ASSERT_TRUE(engine::PressButton(scene(), "BtnWater"));
    Frames(30);
    ASSERT_EQ(actions->actionState, field::ActionState::Water);
  };
  // Both have to hold: the state is cleared and the close button is gone with it.
  const auto putDown = [&] {
    return actions->actionState == field::ActionState::Null &&
           !engine::IsShown(scene(), "BtnActionClose");
  };
  EXPECT_FALSE(engine::IsShown(scene(), "BubbleBody"));
  takeWater();
  if (HasFatalFailure()) {
    return;
  }
  EXPECT_EQ(engine::ReadText(scene(), "TxtActionInHand"), "Water in hand");
  ASSERT_TRUE(engine::IsShown(scene(), "BtnActionClose"));
  {
    const Picture picture(Shot("action_bubble"));
    ASSERT_TRUE(picture.ok());
    const engine::Node* close = scene().Find("BtnActionClose");
    ASSERT_NE(close, nullptr);
    const Vec2 at = drawn_->NodeToWindow(*close);
    // Left of and below the button's middle, to hit its plain face rather than what is drawn at
    // the centre.
    const Uint8* face = picture.At(static_cast<int>(at.x) - 40, static_cast<int>(at.y) + 8);
    EXPECT_TRUE(test::Near(face, kRoseFace, 50)) << "close button: " << Describe(face);
  }
  // Pressing the chosen tool again keeps it.
  engine::Tap(scene(), "BtnWater");
  Frames(2);
  EXPECT_EQ(actions->actionState, field::ActionState::Water);

  // With the tool in hand the coupon cannot be tapped; put down, it can.
  auto* coupons = field::CouponManager::Instance(scene());
  ASSERT_TRUE(coupons != nullptr && !coupons->couponList.empty());
  // A reference to the live hit area, so the later check sees the change made by putting the tool
  // down.
  const engine::BoxHitArea& coupon = *coupons->couponList.front()->hitArea;
  EXPECT_FALSE(coupon.enabled());
  ASSERT_TRUE(engine::PressButton(scene(), "BtnActionClose"));
  Frames(20);
  EXPECT_TRUE(putDown()) << "the close button";
  EXPECT_FALSE(engine::IsShown(scene(), "BubbleBody"));
  EXPECT_TRUE(coupon.enabled());

  // The tool is taken up afresh before each way of putting it down, so that each way is tested by
  // itself.
  takeWater();
  PushKey(SDLK_ESCAPE);
  Frames(2);
  EXPECT_TRUE(putDown()) << "Escape";

  takeWater();
  const engine::Node* bar = scene().Find("TopBar");
  ASSERT_NE(bar, nullptr);
  // The click goes to the top bar, away from the field, so putting the tool down does not depend
  // on what lies under the pointer.
  PushClick(SDL_BUTTON_RIGHT, drawn_->NodeToWindow(*bar));
  Frames(2);
  EXPECT_TRUE(putDown()) << "a right-click";
}

TEST_F(GardenPageTest, ThePointerRestingOnACounterOrButtonShowsItsTooltip) {
  EnterGarden();
  if (HasFatalFailure()) {
    return;
  }
  // Moves the pointer near the node's middle and runs two frames, enough for the motion to arrive
  // but too few for a tooltip. A missing node is reported and skipped rather than dereferenced.
  const auto restOn = [&](const char* name) {
    const engine::Node* node = scene().Find(name);
    EXPECT_NE(node, nullptr) << name;
    if (node == nullptr) {
      return;
    }
    const Vec2 at = drawn_->NodeToWindow(*node);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = drawn_->windowId();
    event.motion.x = static_cast<Sint32>(at.x) + 3;
    event.motion.y = static_cast<Sint32>(at.y) + 2;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    Frames(2);
  };
  struct Case {
    const char* node;
    const char* words;
  };
  const Case cases[] = {
      {"WaterHolderBack", "Water left"},
      {"FertilizerHolderBack", "Fertilizer left"},
      {"NutrientHolderBack", "Nutrients left"},
      {"RevivalHolderBack", "Revival potions left"},
      {"TxtDenBagBack", "Dens coupons on this page"},
      {"GardenPointSlot", "Garden points and garden rating"},
      {"BtnNextPage", "Garden page 2"},
      {"BtnSG", "Grow herbs in the secret garden"},
      {"BtnSettings", "Sound, help and logging out"},
      {"BtnItemCollect", "The coupons on the field, to open one by one or all"},
      {"BtnWater", "Water thirsty plants"},
  };
  // The first check also proves that moving away hides the tooltip of the case before. At that
  // point 2 frames, about 0.03 s, have passed since the motion; after the next 45 it is about 0.78
  // s, so the delay has to lie between the two.
  for (const Case& c : cases) {
    restOn(c.node);
    EXPECT_FALSE(engine::IsShown(scene(), "Tooltip")) << c.node << ": shown before the rest";
    Frames(45);
    EXPECT_TRUE(engine::IsShown(scene(), "Tooltip")) << c.node;
    EXPECT_EQ(engine::ReadText(scene(), "TxtTooltip"), c.words) << c.node;
  }
  // Over the last one, readable: light words on the dark back.
  const Picture picture(Shot("tooltip"));
  ASSERT_TRUE(picture.ok());
  const engine::Node* back = scene().Find("Canvas/TooltipView/Tooltip/Back");
  ASSERT_NE(back, nullptr);
  const Vec2 middle = drawn_->NodeToWindow(*back);
  const engine::Node* button = scene().Find("BtnWater");
  // A smaller window y is higher up. The pointer still rests on BtnWater, the last case in the
  // table.
  EXPECT_LT(middle.y, drawn_->NodeToWindow(*button).y) << "the tooltip stays on screen, above";
  const Uint8* edge = picture.At(static_cast<int>(middle.x), static_cast<int>(middle.y) + 11);
  EXPECT_TRUE(test::Near(edge, engine::Color::FromBytes(70, 44, 56), 40)) << Describe(edge);
}

TEST_F(GardenPageTest, AHammeredBugShowsTheBurstOnIt) {
  EnterGarden();
  if (HasFatalFailure()) {
    return;
  }
  auto* bugs = field::BugManager::Instance(scene());
  ASSERT_NE(bugs, nullptr);
  ASSERT_FALSE(bugs->bugList.empty());
  ASSERT_TRUE(engine::PressButton(scene(), "BtnBug"));
  Frames(30);
  const field::Bug& bug = *bugs->bugList.front();
  // The bug walks, so it is aimed at where it stands now, with no frame between reading the
  // position and queuing the click.
  PushClick(SDL_BUTTON_LEFT, drawn_->NodeToWindow(bug.node()));
  Frames(3);
  const Picture picture(Shot("bug_hit"));
  ASSERT_TRUE(picture.ok());
  // Read again, as the bug may have moved during the three frames; this is the position that the
  // shot shows.
  const engine::Vec3 at = bug.node().position();
  const auto [x, y] = PixelOf(bug.node(), {at.x + 0.12F, at.y});
  EXPECT_TRUE(test::Near(picture.At(x, y), engine::Color::FromBytes(255, 243, 160), 40))
      << Describe(picture.At(x, y));
}

TEST_F(GardenPageTest, TheRewardPanelShowsItsAnimationAboveTheAmountAboveTheTitle) {
  EnterGarden();
  if (HasFatalFailure()) {
    return;
  }
  auto* rewards = economy::RewardManager::Instance(scene());
  ASSERT_NE(rewards, nullptr);
  struct Case {
    garden::RewardType type;
    const char* digits;
    engine::Color look;  // at the animation's middle
  };
  const Case cases[] = {
      {garden::RewardType::Dens, "250", engine::Color::FromBytes(255, 210, 63)},
      {garden::RewardType::Hearts, "12", engine::Color::FromBytes(242, 85, 127)},
  };
  for (const Case& c : cases) {
    // Both amounts, 250 and 12, are passed every time, so the digits also prove that the reward
    // type picks the right one.
    rewards->GainReward(true, c.type, 1, 0, 250, 12, 0, 0, 0);
    Frames(20);
    ASSERT_TRUE(engine::IsShown(scene(), "RewardAnimation"));
    const engine::Node* digits = scene().Find("Canvas/GainItem/NumberHolder");
    const engine::Node* title = scene().Find("Canvas/GainItem/TxtName");
    const engine::Node* animation = scene().Find("Canvas/GainItem/RewardAnimation");
    ASSERT_TRUE(digits != nullptr && title != nullptr && animation != nullptr);
    // The amount is drawn with one child per digit: three for "250", two for "12".
    EXPECT_EQ(digits->childCount(), std::string(c.digits).size());
    // Top to bottom, none over another: the animation, the amount, the title.
    const float digitsY = digits->position().y;
    // Positions grow upwards. The centres have to be more than 72 apart, 60 for the animation's
    // lower half and 12 for the digits' upper half.
    EXPECT_GT(animation->position().y - 60, digitsY + 12);
    EXPECT_GT(digitsY - 12, title->position().y + 12);
    const Picture picture(Shot(std::string("reward_") + c.digits));
    ASSERT_TRUE(picture.ok());
    const Vec2 middle = drawn_->NodeToWindow(*animation);
    const Uint8* seen = picture.At(static_cast<int>(middle.x), static_cast<int>(middle.y) + 10);
    EXPECT_TRUE(test::Near(seen, c.look, 60)) << c.digits << ": " << Describe(seen);
    // Closes the panel, so the next reward starts from a hidden one.
    ASSERT_TRUE(engine::PressButton(scene(), "BtnRewardConfirm"));
    Frames(2);
  }
  // An avatar item shows its box picture and no animation.
  rewards->GainReward(true, garden::RewardType::Item, 2, 0, 0, 0, 1999, 7, 0);
  Frames(2);
  // The earlier cases showed the animation, so this also catches one left over from them.
  EXPECT_FALSE(engine::IsShown(scene(), "RewardAnimation"));
}

// The window at the size `tools/run.sh` opens for each partner.
class MainJobWindowTest : public GardenPageTest {
 protected:
  // Set here because SetUp opens the window with these values. Both sides are about 0.74 of the
  // default, so the page keeps its shape and only shrinks.
  MainJobWindowTest() {
    windowWidth_ = 945;
    windowHeight_ = 531;
  }
};

TEST_F(MainJobWindowTest, ARipePlantShowsItsBloomWithTheNeedBubbleBesideIt) {
  EnterGarden();
  if (HasFatalFailure()) {
    return;
  }
  const Picture picture(Shot("ripe_plant"));
  ASSERT_TRUE(picture.ok());
  auto* plants = field::PlantManager::Instance(scene());
  ASSERT_NE(plants, nullptr);
  const field::Plant* ripe = nullptr;
  // Entries may be empty, hence the first test. If several plants are full-grown, the last one is
  // used.
  for (const auto& plant : plants->plantList) {
    if (plant && plant->GrowthLevel() == 5) {
      ripe = plant.get();
    }
  }
  ASSERT_NE(ripe, nullptr) << "the demo garden has a full-grown plant";
  const auto* stature = ripe->node().GetComponent<field::PlantStature>();
  ASSERT_TRUE(stature != nullptr && ripe->picture() != nullptr && ripe->picture()->sprite());
  // The plant's node hangs under a root that stands on the tile; the bloom and the foot are both
  // measured from that root.
  const engine::Node& root = *ripe->node().parent();
  const Vec2 size = ripe->picture()->sprite()->size;
  // The offset follows from the size of the picture, so it stays right when a plant's sprite has
  // other measures.
  const Vec2 bloomOffset = stature->BloomOffset(size);
  const Vec2 bloom{root.position().x + bloomOffset.x, root.position().y + bloomOffset.y};
  // Taller than its tile: the bloom stands above the tile's top edge.
  EXPECT_GT(bloom.y - root.position().y, kTile);
  // The bloom's heart shows in the seed's colours (cg_moonpetal: lilac
  // petals, violet heart), with no bubble over it.
  const auto [bx, by] = PixelOf(root, bloom);
  // Either colour will do, since at this small size the sampled pixel may fall on a petal or on
  // the heart.
  const Uint8* seen = picture.At(bx, by);
  EXPECT_TRUE(test::Near(seen, engine::Color::FromBytes(140, 122, 230), 60) ||
              test::Near(seen, engine::Color::FromBytes(217, 210, 255), 60))
      << "bloom at " << bx << "," << by << ": " << Describe(seen);
  // At this size a tile is some 25 pixels: from its foot to its bloom the
  // plant stands well over that.
  const float foot = root.position().y + field::PlantStature::kFoot * size.y;
  const auto [fx, fy] = PixelOf(root, {root.position().x, foot});
  // Window y grows downwards, so the foot has the larger number and the difference is the height.
  EXPECT_GE(fy - by, 40) << "the plant is only " << fy - by << " px tall";
  ASSERT_TRUE(ripe->conditionBox);
  // A plant without a need shows no bubble, and then there is nothing to measure.
  if (ripe->conditionBox->activeInHierarchy()) {
    const engine::Vec3 box = ripe->conditionBox->position();
    // The distance between the two centres has to exceed 0.43 field units, about two thirds of a
    // tile.
    EXPECT_GT(std::hypot(box.x - bloom.x, box.y - bloom.y), 0.28F + 0.15F)
        << "the need bubble covers the bloom";
  }
}

TEST_F(MainJobWindowTest, ThePartnersPresenceAndToolShowOnTheGardenScreen) {
  EnterGarden();
  if (HasFatalFailure()) {
    return;
  }
  // Has to be checked before the partner logs in; it also gives the later change something to
  // differ from.
  EXPECT_EQ(engine::ReadText(scene(), "TxtPartnerPresence"), "is away");
  scene::ClientScene& juliet = MakePartner();
  // Also frames the first client, so both stay connected while the partner logs in.
  LogIn(juliet, "juliet");
  if (HasFatalFailure()) {
    return;
  }
  // The news travels through the services, so its arrival takes real time and cannot be counted in
  // frames.
  ASSERT_TRUE(RunUntil(
      [&] { return engine::ReadText(scene(), "TxtPartnerPresence") == "is in the garden"; }));
  EXPECT_EQ(engine::ReadText(scene(), "TxtPartnerHolding"), "Empty-handed");
  EXPECT_EQ(engine::ReadText(juliet.scene(), "TxtPartnerPresence"), "is in the garden");

  ASSERT_TRUE(engine::PressButton(juliet.scene(), "BtnWater"));
  ASSERT_TRUE(
      RunUntil([&] { return engine::ReadText(scene(), "TxtPartnerHolding") == "Holding: Water"; }));
  // Romeo's own tool is his alone.
  EXPECT_EQ(field::ActionManager::Instance(scene())->actionState, field::ActionState::Null);
  const Picture picture(Shot("partner_line"));
  ASSERT_TRUE(picture.ok());
  const engine::Node* dot = scene().Find("PresenceDot");
  ASSERT_NE(dot, nullptr);
  const Vec2 at = drawn_->NodeToWindow(*dot);
  EXPECT_TRUE(test::Near(picture.At(static_cast<int>(at.x), static_cast<int>(at.y)),
                         engine::Color::FromBytes(92, 184, 92), 40))
      << Describe(picture.At(static_cast<int>(at.x), static_cast<int>(at.y)));

  // The button comes with the bubble, which may still be opening when the first client already
  // shows the tool.
  ASSERT_TRUE(RunUntil([&] { return engine::IsShown(juliet.scene(), "BtnActionClose"); }));
  ASSERT_TRUE(engine::PressButton(juliet.scene(), "BtnActionClose"));
  ASSERT_TRUE(
      RunUntil([&] { return engine::ReadText(scene(), "TxtPartnerHolding") == "Empty-handed"; }));
  // Destroys the partner's client, so juliet must not be used from here on. RunUntil sees the
  // empty pointer and frames the first client alone.
  partner_.reset();
  ASSERT_TRUE(
      RunUntil([&] { return engine::ReadText(scene(), "TxtPartnerPresence") == "is away"; }));
}

// `node` lies in one of the subtrees under `roots`.
bool Under(const engine::Node& node, const std::vector<engine::Ref<engine::Node>>& roots) {
  // Starts at the node itself, so a root counts as lying under itself. With no roots the answer is
  // false.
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
    // Items without a node belong to no subtree and are not counted.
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
  // The mode alone is not enough: either loading screen could still cover the page, and the shot
  // would show that instead.
  const auto inMode = [&](shell::GardenMode mode) {
    return garden->gardenMode() == mode && !engine::IsShown(scene(), "SecretGardenLoading") &&
           !engine::IsShown(scene(), "GardenLoading");
  };
  ASSERT_TRUE(engine::PressButton(scene(), "BtnSG"));
  ASSERT_TRUE(RunUntil([&] { return inMode(shell::GardenMode::SecretGarden); }))
      << "the secret garden did not open";
  // The first visit asks for the terms, on the help's last page.
  ASSERT_TRUE(RunUntil([&] { return engine::IsShown(scene(), "BtnSecretHelpNext"); }));
  // Turns pages until the accept button shows, five at most, so a missing button ends in a failed
  // press below rather than an endless loop.
  for (int page = 0; page < 5 && !engine::IsShown(scene(), "BtnAcceptSGUse"); ++page) {
    ASSERT_TRUE(engine::PressButton(scene(), "BtnSecretHelpNext"));
  }
  ASSERT_TRUE(engine::PressButton(scene(), "BtnAcceptSGUse"));
  ASSERT_TRUE(RunUntil([&] { return !engine::IsShown(scene(), "SecretHelp"); }));
  Frames(2);
  // The same camera serves both gardens: it moves 10.3 to the right for this one and goes back to
  // 0 for the other.
  EXPECT_FLOAT_EQ(view->localPosition().x, 10.3F);
  EXPECT_TRUE(engine::IsShown(scene(), "BtnCG"));
  EXPECT_FALSE(engine::IsShown(scene(), "BtnSG"));
  EXPECT_FALSE(engine::IsShown(scene(), "GardenPage"));
  // The middle of the screen shows the secret garden's dark herb bed (its
  // opened rows; the locked ones below are turf), not the couple garden's
  // soil.
  {
    const Picture picture(Shot("secret_garden"));
    ASSERT_TRUE(picture.ok());
    // A fixed pixel of the 1280 by 720 window.
    const Uint8* middle = picture.At(680, 300);
    EXPECT_TRUE(test::Near(middle, engine::Color::FromBytes(107, 74, 50), 24)) << Describe(middle);
  }
  // The couple garden's field lies within the view's sight, yet none of it is
  // drawn, and none of its objects takes the pointer.
  ASSERT_FALSE(garden->coupleField.empty());
  // The field still exists, so a zero here means it is left out of drawing, not that it was
  // destroyed. The count above zero at the end of the test shows that the helper does find it.
  EXPECT_EQ(CoupleFieldDrawn(scene(), *garden), 0);
  const auto* camera = view->GetComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  auto* grid = field::CoupleGardenGridManager::Instance(scene());
  ASSERT_NE(grid, nullptr);
  int inSight = 0;
  for (const field::GardenCoords& c : grid->tileKey) {
    const field::Tile* tile = grid->GetTile(c);
    const engine::Vec3 at = camera->WorldToScreen(tile->node().position());
    // Keeps to tiles in the middle band of the view, away from the screen's top and bottom edges.
    if (at.x < 0 || at.x >= 1280 || at.y < 80 || at.y >= 650) {
      continue;
    }
    ++inSight;
    // Both calls use screen coordinates, so y needs no flip here, unlike a point from
    // NodeToWindow.
    const engine::BoxHitArea* hit = scene().input().HitTestScreen({at.x, at.y});
    // The message reads hit without a test for null. It is only built when the check fails, and
    // that takes a hit.
    EXPECT_TRUE(hit == nullptr || !Under(hit->node(), garden->coupleField))
        << hit->node().Path() << " takes the pointer in the secret garden";
  }
  // If every tile had been skipped, the loop would have proved nothing.
  EXPECT_GT(inSight, 0) << "no couple garden tile lies within the secret garden's view";
  // Only the secret garden's counters and buttons show.
  for (const char* couple : {"TxtDenBag", "TxtHeartBag", "TxtItemBag", "BtnItemCollect"}) {
    EXPECT_FALSE(engine::IsShown(scene(), couple)) << couple;
  }
  EXPECT_TRUE(engine::IsShown(scene(), "TxtHerbBag"));

  ASSERT_TRUE(engine::PressButton(scene(), "BtnCG"));
  // From here on the opposite of each earlier state is checked, to show that the switch back
  // restores the camera, the field, the counters and the buttons.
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
