// The window backend drawing through SDL's software renderer on the
// offscreen driver, and SDL's own event queue driving the client.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "access/pin_manager.h"
#include "engine/box_hit_area.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/dropdown.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/rect_mask.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/text_painter.h"
#include "engine/spin.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/widget_driver.h"
#include "garden_art_scene.h"
#include "reference_image.h"
#include "scene/client_scene.h"
#include "support/temp_folder.h"
#include "ui/message_box_manager.h"

namespace bloomlet {
namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Vec2;

using test::Describe;
using test::ExpectLikeReference;
using test::Near;
using test::Picture;

// Fixture that owns the backend until a test hands it to a scene. From then on the scene owns it,
// and the tests reach it through the plain pointer drawn_. Shot, PixelOf and Click all go through
// drawn_, so a test must first call StartClient or do the same handover by hand. Each test gets
// its own fixture object and so a new backend.
class WindowTest : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test runs on a null backend.
  void SetUp() override {
    engine::sdl::WindowOptions options;
    options.offscreen = true;
    options.mute = true;
    options.width = 1280;
    options.height = 720;
    std::string error;
    backend_ = engine::sdl::SdlBackend::Create(options, &error);
    ASSERT_TRUE(backend_) << error;
  }

  // Builds a client whose settings live in the test's own temporary folder, then moves the backend
  // into its scene. backend_ is empty afterwards, so this works once per test.
  std::unique_ptr<scene::ClientScene> StartClient() {
    scene::ClientSceneOptions options;
    options.settingsFolder = folder_ / "settings";
    auto client = std::make_unique<scene::ClientScene>(std::move(options));
    // The pointer has to be read before the move on the next line; afterwards get() would return
    // null.
    drawn_ = backend_.get();
    client->scene().SetBackend(std::move(backend_));
    return client;
  }

  // Saves what is drawn now as a PNG and returns its path, even when saving fails. The failure is
  // recorded here without ending the test, which is why callers also check ok() on the Picture
  // they load.
  fs::path Shot(const std::string& name) {
    const fs::path file = folder_ / (name + ".png");
    std::string error;
    EXPECT_TRUE(drawn_->SaveScreenshot(file, &error)) << error;
    return file;
  }

  // Where a node's centre lands in the screenshot (drawable pixels).
  std::pair<int, int> PixelOf(Vec2 world) const {
    // The casts drop the fraction, so 640.9 becomes pixel 640. The result serves as a picture
    // coordinate because the screenshot is as wide as the window that was asked for, which the
    // login test checks with its 1280.
    const Vec2 p = drawn_->WorldToWindow(world);
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
  }

  // Queues a press and a release at a world position. Nothing reacts until the scene's next Frame,
  // so a test must run one before it looks at the effect. The ASSERT leaves only this helper when
  // it fails, not the calling test.
  void Click(Vec2 world) {
    const Vec2 at = drawn_->WorldToWindow(world);
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event event{};
      event.type = type;
      // The event carries the id of the backend's own window, as an event from a real mouse would.
      event.button.windowID = drawn_->windowId();
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.clicks = 1;
      event.button.x = static_cast<Sint32>(at.x);
      event.button.y = static_cast<Sint32>(at.y);
      // SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it and a
      // negative value is an error.
      ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
  }

  // Must stay declared before folder_, which is initialised from it: members are built in the
  // order of their declaration.
  const bloomlet::testing::TempFolder temp_{"bloomlet-window"};
  const fs::path folder_ = temp_.path();
  std::unique_ptr<engine::sdl::SdlBackend> backend_;
  // Not owned. It is null until the handover and is valid only as long as the scene that took the
  // backend.
  engine::sdl::SdlBackend* drawn_ = nullptr;
};

// A missing path records a failure and yields the origin instead of dereferencing null, so the
// test goes on and later checks may fail as a result.
Vec2 WorldOf(engine::Scene& scene, const std::string& path) {
  const engine::Node* node = scene.Find(path);
  EXPECT_NE(node, nullptr) << path;
  return node != nullptr ? Vec2{node->position().x, node->position().y} : Vec2{};
}

// A node's path below Canvas and the colour expected on its face.
struct Probe {
  const char* node;
  Color colour;
};

// Checks a single pixel per button first, so a failure names the button, and then compares the
// whole picture.
TEST_F(WindowTest, LoginScreenShowsItsButtonsWhereTheyStand) {
  auto client = StartClient();
  for (int i = 0; i < 3; ++i) {
    client->Frame(1.0 / 60);
  }
  const fs::path shot = Shot("login");
  const Picture picture(shot);
  ASSERT_TRUE(picture.ok());
  EXPECT_EQ(picture.w(), 1280);
  const Probe probes[] = {
      {"LoginScreen/LoginButtons/BtnLogin", Color::FromBytes(226, 106, 142)},
      {"LoginScreen/LoginButtons/BtnFacebookLogin", Color::FromBytes(96, 160, 222)},
      {"LoginScreen/LoginButtons/BtnWebLogin", Color::FromBytes(97, 171, 87)},
  };
  for (const Probe& probe : probes) {
    // Left of the label, inside the button.
    const Vec2 world =
        WorldOf(client->scene(), std::string("Canvas/") + probe.node) + Vec2{-110, -8};
    const auto [x, y] = PixelOf(world);
    EXPECT_TRUE(Near(picture.At(x, y), probe.colour, 40))
        << probe.node << " shows " << Describe(picture.At(x, y));
  }
  ExpectLikeReference(shot, "login");
}

TEST_F(WindowTest, PinPanelShowsTenKeysOverTheLoginScreen) {
  auto client = StartClient();
  // The pin is loaded before digits are registered. Two digits go in, and the dots counted at the
  // end have to match that number, whichever digits they are.
  client->pinManager().LoadSecondPin("session");
  client->pinManager().RegisterSecondPin(4);
  client->pinManager().RegisterSecondPin(2);
  for (int i = 0; i < 3; ++i) {
    client->Frame(1.0 / 60);
  }
  const fs::path shot = Shot("pin");
  const Picture picture(shot);
  ASSERT_TRUE(picture.ok());
  for (int digit = 0; digit < 10; ++digit) {
    // The keys are found by bare name, Pin0 to Pin9, where other tests give a path from Canvas.
    const engine::Node* key = client->scene().Find("Pin" + std::to_string(digit));
    ASSERT_NE(key, nullptr);
    // The key's face, off its digit.
    const auto [x, y] = PixelOf(Vec2{key->position().x - 22, key->position().y + 22});
    EXPECT_TRUE(Near(picture.At(x, y), Color::FromBytes(252, 240, 245), 24))
        << "key " << digit << " shows " << Describe(picture.At(x, y));
  }
  // Two dots entered.
  int dots = 0;
  // Only dots in the filled colour count. The children of PinDots that are still empty add 0, so
  // the total is the number of digits entered.
  for (const engine::Node* dot : client->scene().Find("PinDots")->children()) {
    const auto [x, y] = PixelOf(Vec2{dot->position().x, dot->position().y});
    dots += Near(picture.At(x, y), Color::FromBytes(217, 87, 127), 30) ? 1 : 0;
  }
  EXPECT_EQ(dots, 2);
  ExpectLikeReference(shot, "pin");
}

// Takes two pictures of the same scene that differ by the veil and compares the same pixel in
// both, so no exact button colour has to be known. One button hangs directly under Canvas and the
// other deep in the garden screen; the veil has to darken both.
TEST_F(WindowTest, TheLoadingVeilDimsTheGardenAndTheSettingsButtonAlike) {
  auto client = StartClient();
  engine::Scene& scene = client->scene();
  // With the login screen switched off, the pictures show the garden behind it.
  scene.Find("Canvas/LoginScreen")->SetActive(false);
  const auto shoot = [&](const std::string& name) {
    for (int i = 0; i < 3; ++i) {
      client->Frame(1.0 / 60);
    }
    return Shot(name);
  };
  const Picture clear(shoot("garden_clear"));
  scene.Find("GardenLoading")->SetActive(true);
  const Picture veiled(shoot("garden_veiled"));
  ASSERT_TRUE(clear.ok() && veiled.ok());
  for (const char* path : {"Canvas/BtnSettings", "Canvas/GardenScreen/GardenHud/BtnMenu"}) {
    // Left of the caption, on the button's face.
    const auto [x, y] = PixelOf(WorldOf(scene, path) + Vec2{-40, -8});
    const Uint8* before = clear.At(x, y);
    const Uint8* after = veiled.At(x, y);
    // Each channel must drop by more than 30: from 100, a value of 69 passes and 70 does not. The
    // bytes are widened to int before the addition, so 250 + 30 is 280 and does not wrap.
    EXPECT_TRUE(after[0] + 30 < before[0] && after[1] + 30 < before[1] && after[2] + 30 < before[2])
        << path << ": " << Describe(before) << " under the veil shows " << Describe(after);
  }
}

// Left and right edge of what a node of the top bar covers: a text as wide as
// its words, a picture as wide as its image.
std::pair<float, float> SpanOf(engine::Scene& scene, engine::sdl::TextPainter& painter,
                               const std::string& path) {
  const engine::Node* node = scene.Find(path);
  EXPECT_NE(node, nullptr) << path;
  if (node == nullptr) {
    return {0, 0};
  }
  // Stays 0 for a node with neither a text nor an image, which gives an empty span with left equal
  // to right.
  float half = 0;
  if (const auto* text = node->GetComponent<engine::Text>()) {
    // The node's position is taken as the middle of its words, so half the measured width goes to
    // each side: 120 wide at x 500 covers 440 to 560.
    half = static_cast<float>(painter.Measure(text->text(), text->fontSize())) / 2;
  } else if (const auto* image = node->GetComponent<engine::Image>()) {
    half = image->size().x / 2;
  }
  return {node->position().x - half, node->position().x + half};
}

// Works on positions and measured widths alone. No frame is drawn, because SpanOf reads the nodes
// directly and a changed text counts at once.
TEST_F(WindowTest, TheTopBarCaptionsStayClearOfThePointsAndTheRatings) {
  auto client = StartClient();
  engine::Scene& scene = client->scene();
  engine::sdl::TextPainter painter(nullptr);
  // Every text width below depends on the font, so the test stops here without one.
  ASSERT_TRUE(painter.hasFont());
  const std::string hud = "Canvas/GardenScreen/GardenHud/";
  // Wide numbers, as a well-tended garden has.
  for (const char* points : {"TxtGardenPoint", "TxtCouplePoint"}) {
    scene.Find(hud + points)->GetComponent<engine::Text>()->SetText("1,234,567");
  }
  // The points and the ratings take turns: each must leave both captions clear.
  const char* const kCaptions[] = {"GardenPointCaption", "CouplePointCaption"};
  const char* const kShown[] = {"TxtGardenPoint", "GardenRating", "TxtCouplePoint", "CoupleRating"};
  for (const char* caption : kCaptions) {
    const auto [left, right] = SpanOf(scene, painter, hud + caption);
    // Rejects an empty span, which would pass the checks below without proving anything.
    ASSERT_LT(left, right) << caption;
    for (const char* other : kShown) {
      const auto [otherLeft, otherRight] = SpanOf(scene, painter, hud + other);
      // Two spans are clear of each other when one ends before or exactly where the other begins.
      // Beside a caption at [100, 180], a text at [180, 260] passes and one at [179, 260] fails.
      EXPECT_TRUE(otherRight <= left || right <= otherLeft)
          << other << " [" << otherLeft << ", " << otherRight << "] covers " << caption << " ["
          << left << ", " << right << "]";
    }
  }
  // The couple slot ends before the page control begins.
  const float prevLeft = SpanOf(scene, painter, hud + "GardenPage/BtnPrevPage").first;
  EXPECT_LT(SpanOf(scene, painter, hud + "CoupleRating").second, prevLeft);
  EXPECT_LT(SpanOf(scene, painter, hud + "TxtCouplePoint").second, prevLeft);
}

// Opens the settings through their button and samples one pixel on each sound button.
TEST_F(WindowTest, TheSettingsPanelDrawsItsSoundButtonsWithTheirPictures) {
  auto client = StartClient();
  engine::Scene& scene = client->scene();
  ASSERT_TRUE(engine::PressButton(scene, "BtnSettings"));
  for (int i = 0; i < 3; ++i) {
    client->Frame(1.0 / 60);
  }
  const Picture shot(Shot("settings"));
  ASSERT_TRUE(shot.ok());
  // The stand-in box of a missing picture is lavender.
  constexpr Color kMissing = Color::FromBytes(200, 170, 220);
  for (const char* button : {"BtnSoundOn", "BtnSoundOff"}) {
    const auto [x, y] = PixelOf(
        WorldOf(scene, std::string("Canvas/Settings/SettingsPanel/") + button) + Vec2{-70, -12});
    // Only the placeholder's colour is ruled out, so the artwork can change without breaking this
    // test.
    EXPECT_FALSE(Near(shot.At(x, y), kMissing, 12)) << button << ": " << Describe(shot.At(x, y));
  }
}

// Uses a bare scene without the client. BuildGardenArtScene fills it and returns the points to
// sample with the colour expected at each.
TEST_F(WindowTest, GardenArtStandsWhereEachObjectIs) {
  engine::Scene scene;
  const std::vector<test::ArtProbe> probes = test::BuildGardenArtScene(scene);
  // The same handover as in StartClient, in the same order: keep the pointer, then move the
  // backend.
  drawn_ = backend_.get();
  scene.SetBackend(std::move(backend_));
  scene.Frame(1.0 / 60);
  const fs::path shot = Shot("garden");
  const Picture picture(shot);
  ASSERT_TRUE(picture.ok());
  for (const test::ArtProbe& probe : probes) {
    const auto [x, y] = PixelOf(probe.world);
    // Ends the test before At is asked for a pixel outside the picture.
    ASSERT_TRUE(x >= 0 && y >= 0 && x < picture.w() && y < picture.h()) << probe.what;
    EXPECT_TRUE(Near(picture.At(x, y), probe.colour, 40))
        << probe.what << " at " << x << "," << y << " shows " << Describe(picture.At(x, y));
  }
  ExpectLikeReference(shot, "garden");
}

// Follows the login by input alone: a click on the button, a click into the user name field, typed
// text, Backspace and Tab. Each input is queued as an SDL event and takes effect in the next
// Frame.
TEST_F(WindowTest, AMouseClickOnLoginAndTypedTextGoThroughSdlsQueue) {
  auto client = StartClient();
  client->Frame(1.0 / 60);
  engine::Scene& scene = client->scene();
  ASSERT_FALSE(scene.Find("LoginField")->activeSelf());
  Click(WorldOf(scene, "Canvas/LoginScreen/LoginButtons/BtnLogin"));
  client->Frame(1.0 / 60);
  // The click asked for the server directory: the buttons wait behind the
  // spinner, unless the refusal already came back within the same frame.
  EXPECT_TRUE(scene.Find("LoadingSpinner")->activeSelf() || client->messageBox().isShown());
  // No services run here: wait for the refusal, close it, and open the
  // user name panel as a connected login server would.
  for (int i = 0; i < 300 && !client->messageBox().isShown(); ++i) {
    client->Frame(1.0 / 60);
    SDL_Delay(10);
  }
  client->messageBox().CloseMessage();
  scene.Find("LoginButtons")->SetActive(false);
  scene.Find("LoginField")->SetActive(true);
  client->Frame(1.0 / 60);

  Click(WorldOf(scene, "Canvas/LoginScreen/LoginField/Username"));
  client->Frame(1.0 / 60);
  // Typed text needs a field with the focus, so the test stops here if the click did not give it
  // one.
  ASSERT_NE(drawn_->focusedField(), nullptr);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = drawn_->windowId();
  // The text ends in one character of three UTF-8 bytes. Backspace must remove all three: taking
  // off a single byte would leave two stray bytes after "romeo" and fail the comparison below.
  SDL_strlcpy(text.text.text, "romeo\xE0\xB8\x81", sizeof(text.text.text));
  ASSERT_EQ(SDL_PushEvent(&text), 1);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = drawn_->windowId();
  key.key.keysym.sym = SDLK_BACKSPACE;
  // Text and Backspace wait in the queue together and are handled in that order within one Frame.
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  client->Frame(1.0 / 60);
  const auto* username = scene.Find("Username")->GetComponent<engine::InputField>();
  EXPECT_EQ(username->text(), "romeo");

  // Tab moves to the password, which shows bullets.
  key.key.keysym.sym = SDLK_TAB;
  // Tab and the next text also share one Frame, so the focus has to move while the queue is being
  // worked through. Otherwise "secret" would land in the user name.
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  SDL_strlcpy(text.text.text, "secret", sizeof(text.text.text));
  ASSERT_EQ(SDL_PushEvent(&text), 1);
  client->Frame(1.0 / 60);
  // The field keeps the real text; the bullets exist only in the drawing.
  EXPECT_EQ(scene.Find("Password")->GetComponent<engine::InputField>()->text(), "secret");
  ExpectLikeReference(Shot("typed"), "typed");
}

// A canvas of 1280 × 720 units, one unit a pixel.
engine::Node& Canvas(engine::Scene& scene) {
  // The orthographic size is half the height in view, so 360 around y 360 shows 0 to 720, and the
  // window's 16:9 shape makes that 0 to 1280 across. World y points up while pixels count down:
  // world (100, 100) appears at pixel (100, 620).
  engine::Node& camera = scene.CreateNode("Main Camera");
  camera.SetLocalPosition({640, 360, -10});
  camera.AddComponent<engine::Camera>().SetOrthographicSize(360);
  return scene.CreateNode("Canvas");
}

// Covers the three ways a click can go while a list is involved: on an option, beside the open
// list, and on a button that the closed list no longer hides.
TEST_F(WindowTest, ADropDownOpensOnAClickAndAClickOnAnOptionPicksIt) {
  engine::Scene scene;
  engine::Node& canvas = Canvas(scene);
  engine::Node& fruit = scene.CreateNode("Fruit", &canvas);
  fruit.SetLocalPosition({640, 400, 0});
  // The box covers y 380 to 420. With rows of the same height the options lie below it, centred on
  // y 360, 320 and 280, so a click at 280 means the third one, index 2.
  fruit.AddComponent<engine::BoxHitArea>().SetSize({300, 40});
  auto& dropdown = fruit.AddComponent<engine::Dropdown>();
  engine::Node& caption = scene.CreateNode("Caption", &fruit);
  caption.SetLocalPosition({-140, 0, 0});
  auto& captionText = caption.AddComponent<engine::Text>();
  captionText.SetAlignment(engine::Text::Alignment::Left);
  captionText.SetColor(Color::FromBytes(30, 30, 30));
  dropdown.captionText = &captionText;
  dropdown.AddOptions({"Apple", "Banana", "Cherry"});
  // Collects every reported change, so a repeated or an unwanted report shows up as an extra
  // entry.
  std::vector<int> picked;
  dropdown.onValueChanged.Add([&](int v) { picked.push_back(v); });
  // Under the third option's row.
  engine::Node& below = scene.CreateNode("Below", &canvas);
  below.SetLocalPosition({640, 280, 0});
  below.AddComponent<engine::BoxHitArea>().SetSize({300, 40});
  below.AddComponent<engine::Image>().SetColor(Color::FromBytes(200, 30, 30));
  int clicks = 0;
  // Counts the clicks that get through to the button below the list.
  below.AddComponent<engine::Button>().onClick.Add([&] { ++clicks; });
  drawn_ = backend_.get();
  scene.SetBackend(std::move(backend_));
  scene.Frame(1.0 / 60);

  Click({640, 400});
  scene.Frame(1.0 / 60);
  ASSERT_EQ(drawn_->openDropdown(), &dropdown);
  {
    // The picture is taken while the list is open, since the next click closes it.
    const Picture picture(Shot("dropdown"));
    ASSERT_TRUE(picture.ok());
    // The rows cover the button: the third shows white, not the button's red.
    const auto [x, y] = PixelOf({700, 280});
    EXPECT_TRUE(Near(picture.At(x, y), Color::FromBytes(255, 255, 255), 8))
        << Describe(picture.At(x, y));
  }
  Click({640, 280});
  scene.Frame(1.0 / 60);
  EXPECT_EQ(drawn_->openDropdown(), nullptr);
  EXPECT_EQ(picked, std::vector<int>{2});
  EXPECT_EQ(dropdown.captionText->text(), "Cherry");
  // The press and the release both have to stop at the list, or the button at the same spot would
  // count a click.
  EXPECT_EQ(clicks, 0) << "the pick reached what lies under the list";

  // A click beside the open list only closes it.
  Click({640, 400});
  scene.Frame(1.0 / 60);
  ASSERT_EQ(drawn_->openDropdown(), &dropdown);
  // This point lies outside the dropdown's box, its rows and the button.
  Click({100, 100});
  scene.Frame(1.0 / 60);
  EXPECT_EQ(drawn_->openDropdown(), nullptr);
  // Still the single entry from before: closing without a choice is not a change of value.
  EXPECT_EQ(picked, std::vector<int>{2});

  // Closed, the button under it works again.
  Click({640, 280});
  scene.Frame(1.0 / 60);
  // The same point as the earlier pick now reaches the button, which proves that the 0 above came
  // from the list covering it.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(drawn_->openDropdown(), nullptr);
}

// Draws a picture with a red upper and a blue lower half, turns it in steps and samples two points
// to see where the halves went.
TEST_F(WindowTest, ASpinningImageTurnsAsFramesPass) {
  const fs::path file = folder_ / "half.svg";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the sprite that names it is drawn.
  std::ofstream(file) << "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
                         "<rect width='8' height='4' fill='#ff0000'/>"
                         "<rect y='4' width='8' height='4' fill='#0000ff'/></svg>";
  engine::Scene scene;
  engine::Node& canvas = Canvas(scene);
  engine::Node& spinner = scene.CreateNode("Spinner", &canvas);
  spinner.SetLocalPosition({640, 360, 0});
  auto sprite = std::make_shared<engine::Sprite>(engine::Sprite{"half", {80, 80}, file.string()});
  spinner.AddComponent<engine::Image>(sprite);
  spinner.AddComponent<engine::Spin>().degreesPerSecond = 180;
  drawn_ = backend_.get();
  scene.SetBackend(std::move(backend_));
  // One frame's time step and the colours expected afterwards. The seconds add up over the steps;
  // they are not counted from the start.
  struct Step {
    double seconds;
    Color top;
    Color left;
  };
  const Color red = Color::FromBytes(255, 0, 0);
  const Color blue = Color::FromBytes(0, 0, 255);
  // Counter-clockwise: after a quarter turn the top half stands on the left.
  const Step steps[] = {{0, red, red}, {0.5, blue, red}, {0.5, blue, blue}};
  for (const Step& step : steps) {
    scene.Frame(step.seconds);
    const Picture picture(Shot("spin"));
    ASSERT_TRUE(picture.ok());
    // Both points lie 30 units out from the centre and 5 units off the axis, which keeps them
    // clear of the line where the colours meet.
    const auto [tx, ty] = PixelOf({645, 390});
    const auto [lx, ly] = PixelOf({610, 365});
    EXPECT_TRUE(Near(picture.At(tx, ty), step.top, 30))
        << "top after " << step.seconds << " s: " << Describe(picture.At(tx, ty));
    EXPECT_TRUE(Near(picture.At(lx, ly), step.left, 30))
        << "left after " << step.seconds << " s: " << Describe(picture.At(lx, ly));
  }
}

// The child is much larger than the mask, so a point that shows no red can only have been cut off
// by the mask.
TEST_F(WindowTest, ARectMaskShowsItsChildrenOnlyInsideItsBox) {
  engine::Scene scene;
  engine::Node& canvas = Canvas(scene);
  engine::Node& mask = scene.CreateNode("Mask", &canvas);
  mask.SetLocalPosition({640, 360, 0});
  mask.AddComponent<engine::Image>().SetSize({100, 60});
  // Fully transparent, so the mask's own image adds no colour; its size still sets the box.
  mask.GetComponent<engine::Image>()->SetColor(Color::FromBytes(0, 0, 0, 0));
  mask.AddComponent<engine::RectMask>();
  engine::Node& inside = scene.CreateNode("Inside", &mask);
  // Left at its parent's centre, the child covers x 490 to 790 and y 210 to 510. That includes
  // every point tested, even the far one at (760, 480).
  inside.AddComponent<engine::Image>().SetSize({300, 300});
  const Color red = Color::FromBytes(255, 0, 0);
  inside.GetComponent<engine::Image>()->SetColor(red);
  drawn_ = backend_.get();
  scene.SetBackend(std::move(backend_));
  scene.Frame(0);
  const Picture picture(Shot("mask"));
  ASSERT_TRUE(picture.ok());
  struct Case {
    Vec2 world;
    bool shown;
  };
  // Within the box, just outside each edge, and far out.
  const Case cases[] = {{{640, 360}, true},  {{688, 386}, true},  {{695, 360}, false},
                        {{640, 395}, false}, {{585, 360}, false}, {{640, 325}, false},
                        {{760, 480}, false}};
  for (const Case& c : cases) {
    const auto [x, y] = PixelOf(c.world);
    // Compares against the expected flag, so a hidden point that shows red fails just as a visible
    // point without red does.
    EXPECT_EQ(Near(picture.At(x, y), red, 30), c.shown)
        << c.world.x << "," << c.world.y << ": " << Describe(picture.At(x, y));
  }
}

// A rectangle of the screenshot in drawable pixels (y down).
struct PixelBox {
  // Top is the smaller number. Right and bottom are treated as the first column and row outside
  // the box.
  int left, top, right, bottom;
};

// Takes size as centred on the node. The upper left corner adds half the height because world y
// points up. With the Canvas camera, a node at (640, 360) of size 100 by 60 gives left 590, top
// 330, right 690, bottom 390.
PixelBox BoxOf(const engine::sdl::SdlBackend& drawn, const engine::Node& node, Vec2 size) {
  const Vec2 a =
      drawn.WorldToWindow({node.position().x - size.x / 2, node.position().y + size.y / 2});
  const Vec2 b =
      drawn.WorldToWindow({node.position().x + size.x / 2, node.position().y - size.y / 2});
  return {static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x),
          static_cast<int>(b.y)};
}

// Boxes that merely touch do not overlap: one ending at 100 and one starting at 100 give false.
bool Overlap(const PixelBox& a, const PixelBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Shows four messages one after another in the same box and searches the pixels for the text's
// colour, to find where the first and last rows of writing lie and how many lines there are.
TEST_F(WindowTest, AMessageBoxHoldsItsWholeTextAboveItsButton) {
  auto client = StartClient();
  engine::Scene& scene = client->scene();
  auto* messages = ui::MessageBoxManager::Instance(scene);
  ASSERT_NE(messages, nullptr);
  const std::string panel = "Canvas/MessageBox/MessageBoxPanel";
  // confirm tells whether the button is wanted. minLines is a lower bound, as the exact wrapping
  // depends on the font; the long message has to reach at least four lines.
  const struct {
    const char* name;
    std::string text;
    bool confirm;
    int minLines;
  } cases[] = {
      {"message_short", "Logged out successfully.", true, 1},
      {"message_long",
       "This account cannot sign in at the moment. It was held after several wrong passwords "
       "in a row, and it stays held until the garden office releases it. Please ask the office "
       "through the web site, with your user name and the time shown here, and try again once "
       "it is released.",
       true, 4},
      {"message_thai",
       "\xe0\xb8\xaa\xe0\xb8\xa7\xe0\xb8\x99\xe0\xb8\x94\xe0\xb8\xad\xe0\xb8\x81\xe0\xb9\x84"
       "\xe0\xb8\xa1\xe0\xb9\x89 \xe0\xb8\x82\xe0\xb8\xad\xe0\xb8\x87\xe0\xb9\x80\xe0\xb8\xa3"
       "\xe0\xb8\xb2: Garden background changed.",
       true, 1},
      {"message_progress", "Collecting coupons ... 3 of 12", false, 1},
  };
  for (const auto& c : cases) {
    messages->ShowMessage(c.text, c.confirm);
    for (int i = 0; i < 3; ++i) {
      client->Frame(1.0 / 60);
    }
    const fs::path file = Shot(c.name);
    const Picture shot(file);
    ASSERT_TRUE(shot.ok());
    const engine::Node* frame = scene.Find(panel + "/Panel");
    const engine::Node* button = scene.Find(panel + "/BtnMessageConfirm");
    ASSERT_TRUE(frame != nullptr && button != nullptr);
    const PixelBox box = BoxOf(*drawn_, *frame, frame->GetComponent<engine::Image>()->size());
    EXPECT_EQ(button->activeInHierarchy(), c.confirm) << c.name;
    const PixelBox key =
        BoxOf(*drawn_, *button, button->GetComponent<engine::BoxHitArea>()->size());
    // The rows of the panel with the message's ink on them.
    int first = -1;
    int last = -1;
    int lines = 0;
    for (int y = box.top; y < box.bottom; ++y) {
      bool ink = false;
      // Leaves out 12 pixels on each side so the frame's border is not searched, and stops at the
      // first hit because one pixel is enough for a row.
      for (int x = box.left + 12; x < box.right - 12 && !ink; ++x) {
        ink = Near(shot.At(x, y), Color::FromBytes(70, 44, 56), 30);
      }
      // A line begins at an inked row that does not directly follow another. With ink on rows 100
      // to 110 and 118 to 128, row 118 starts the second line because 110 + 1 is less than 118.
      if (ink && (last < 0 || last + 1 < y)) {
        ++lines;
      }
      if (ink) {
        first = first < 0 ? y : first;
        last = y;
      }
    }
    // Both limits are still -1 when no ink was found, which would make the comparisons below
    // meaningless.
    ASSERT_GE(first, 0) << c.name << ": no text in the box";
    // A text cut by the frame would reach its edge.
    EXPECT_GT(first, box.top + 10) << c.name;
    // The text may run down to the button when there is one, and otherwise to the bottom of the
    // box, with more than 10 pixels to spare in both cases.
    EXPECT_LT(last, (c.confirm ? key.top : box.bottom) - 10) << c.name;
    EXPECT_GE(lines, c.minLines) << c.name;
    if (c.confirm) {
      EXPECT_TRUE(key.left > box.left && key.right < box.right && key.bottom < box.bottom)
          << c.name << ": the button leaves the box";
    }
    ExpectLikeReference(file, c.name);
  }
}

// Switches the panel on directly, so no server and no click is needed to reach it.
TEST_F(WindowTest, TheLoginPanelHoldsItsFieldsAndButtonsEachWithItsPicture) {
  auto client = StartClient();
  engine::Scene& scene = client->scene();
  scene.Find("LoginButtons")->SetActive(false);
  scene.Find("LoginField")->SetActive(true);
  for (int i = 0; i < 3; ++i) {
    client->Frame(1.0 / 60);
  }
  const fs::path file = Shot("login_field");
  const Picture shot(file);
  ASSERT_TRUE(shot.ok());
  const std::string field = "Canvas/LoginScreen/LoginField/";
  const engine::Node* panel = scene.Find(field + "Panel");
  const PixelBox frame = BoxOf(*drawn_, *panel, panel->GetComponent<engine::Image>()->size());
  for (const char* part : {"Username", "Password", "BtnLoginConfirm", "BtnRelayServer"}) {
    const engine::Node* node = scene.Find(field + part);
    // The parts are measured by the area that takes clicks, the panel by its picture. The
    // comparison is strict, so a part that touches the panel's edge fails.
    const PixelBox box = BoxOf(*drawn_, *node, node->GetComponent<engine::BoxHitArea>()->size());
    EXPECT_TRUE(frame.left < box.left && box.right < frame.right && frame.top < box.top &&
                box.bottom < frame.bottom)
        << part << " leaves the panel";
  }
  // The relay button's blue face, left of its words.
  const auto [x, y] = PixelOf(WorldOf(scene, field + "BtnRelayServer") + Vec2{-70, -8});
  EXPECT_TRUE(Near(shot.At(x, y), Color::FromBytes(96, 160, 222), 40)) << Describe(shot.At(x, y));
  ExpectLikeReference(file, "login_field");
}

// Opens the menu and compares boxes in pixels: it must miss every counter and bag, hang at the
// bar's lower edge and span the button that opened it.
TEST_F(WindowTest, TheMenuDropsDownClearOfTheCountersAndBags) {
  auto client = StartClient();
  engine::Scene& scene = client->scene();
  scene.Find("Canvas/LoginScreen")->SetActive(false);
  const std::string hud = "Canvas/GardenScreen/GardenHud/";
  ASSERT_TRUE(engine::PressButton(scene, hud + "BtnMenu"));
  for (int i = 0; i < 3; ++i) {
    client->Frame(1.0 / 60);
  }
  const auto boxOf = [&](const std::string& path) {
    const engine::Node* node = scene.Find(path);
    EXPECT_NE(node, nullptr) << path;
    // A missing node gives a box of zeros after the recorded failure, so the lambda never
    // dereferences null.
    return node != nullptr ? BoxOf(*drawn_, *node, node->GetComponent<engine::Image>()->size())
                           : PixelBox{};
  };
  const PixelBox menu = boxOf(hud + "Menu/MenuBox/Panel");
  // A hidden node still has a position and a size, so the box checks alone would not notice a menu
  // that failed to open.
  ASSERT_TRUE(scene.Find(hud + "Menu/MenuBox")->activeInHierarchy());
  for (const char* covered : {"WaterHolderBack", "FertilizerHolderBack", "NutrientHolderBack",
                              "RevivalHolderBack", "CgCouponInfo/TxtDenBagBack",
                              "CgCouponInfo/TxtHeartBagBack", "CgCouponInfo/TxtItemBagBack"}) {
    EXPECT_FALSE(Overlap(menu, boxOf(hud + covered))) << "the menu covers " << covered;
  }
  // It hangs from the top bar, under its button.
  const PixelBox bar = boxOf(hud + "TopBar");
  const engine::Node* button = scene.Find(hud + "BtnMenu");
  const PixelBox opener =
      BoxOf(*drawn_, *button, button->GetComponent<engine::BoxHitArea>()->size());
  // The menu's top may lie up to 8 pixels above or below the bar's lower edge: for a bar ending at
  // 60, anything from 52 to 68 passes.
  EXPECT_GE(menu.top, bar.bottom - 8);
  EXPECT_LE(menu.top, bar.bottom + 8);
  EXPECT_TRUE(menu.left <= opener.left && opener.right <= menu.right);
  ExpectLikeReference(Shot("menu"), "menu");
}

}  // namespace
}  // namespace bloomlet
