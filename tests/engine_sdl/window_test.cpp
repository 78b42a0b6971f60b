// The window backend drawing through SDL's software renderer on the
// offscreen driver, and SDL's own event queue driving the client.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "access/pin_manager.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_backend.h"
#include "garden_art_scene.h"
#include "scene/client_scene.h"
#include "shell/message_box_manager.h"

namespace bloomlet {
namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Vec2;

fs::path SourceDir() {
  const char* dir = std::getenv("BLOOMLET_SOURCE_DIR");
  return dir != nullptr ? fs::path(dir) : fs::path(BLOOMLET_SOURCE_DIR);
}

// A PNG read back as RGBA bytes.
class Picture {
 public:
  explicit Picture(const fs::path& file) {
    if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Picture() { SDL_FreeSurface(surface_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  bool ok() const { return surface_ != nullptr; }
  int w() const { return surface_->w; }
  int h() const { return surface_->h; }
  const Uint8* At(int x, int y) const {
    return static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

std::string Describe(const Uint8* p) {
  return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) +
         ")";
}

bool Near(const Uint8* p, Color want, int tolerance) {
  const int r = static_cast<int>(want.r * 255 + 0.5f);
  const int g = static_cast<int>(want.g * 255 + 0.5f);
  const int b = static_cast<int>(want.b * 255 + 0.5f);
  return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
         std::abs(p[2] - b) <= tolerance;
}

// Compares with the reference image beside the tests: at most 1 % of the
// pixels may differ by more than 48 in a channel (font hinting, rounding).
// BLOOMLET_UPDATE_REFERENCES=1 writes the references instead.
void ExpectLikeReference(const fs::path& shot, const std::string& name) {
  const fs::path reference = SourceDir() / "tests/engine_sdl/reference" / (name + ".png");
  if (std::getenv("BLOOMLET_UPDATE_REFERENCES") != nullptr) {
    fs::create_directories(reference.parent_path());
    fs::copy_file(shot, reference, fs::copy_options::overwrite_existing);
    return;
  }
  const Picture got(shot);
  const Picture want(reference);
  ASSERT_TRUE(got.ok() && want.ok()) << reference;
  ASSERT_EQ(got.w(), want.w());
  ASSERT_EQ(got.h(), want.h());
  long off = 0;
  for (int y = 0; y < got.h(); ++y) {
    for (int x = 0; x < got.w(); ++x) {
      const Uint8* a = got.At(x, y);
      const Uint8* b = want.At(x, y);
      if (std::abs(a[0] - b[0]) > 48 || std::abs(a[1] - b[1]) > 48 || std::abs(a[2] - b[2]) > 48) {
        ++off;
      }
    }
  }
  EXPECT_LE(off, static_cast<long>(got.w()) * got.h() / 100)
      << name << ": " << off << " pixels differ";
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    engine::sdl::WindowOptions options;
    options.offscreen = true;
    options.mute = true;
    options.width = 1280;
    options.height = 720;
    std::string error;
    backend_ = engine::sdl::SdlBackend::Create(options, &error);
    ASSERT_TRUE(backend_) << error;
  }

  std::unique_ptr<scene::ClientScene> StartClient() {
    scene::ClientSceneOptions options;
    options.settingsFolder = folder_ / "settings";
    auto client = std::make_unique<scene::ClientScene>(std::move(options));
    drawn_ = backend_.get();
    client->scene().SetBackend(std::move(backend_));
    return client;
  }

  fs::path Shot(const std::string& name) {
    const fs::path file = folder_ / (name + ".png");
    std::string error;
    EXPECT_TRUE(drawn_->SaveScreenshot(file, &error)) << error;
    return file;
  }

  // Where a node's centre lands in the screenshot (drawable pixels).
  std::pair<int, int> PixelOf(Vec2 world) const {
    const Vec2 p = drawn_->WorldToWindow(world);
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
  }

  void Click(Vec2 world) {
    const Vec2 at = drawn_->WorldToWindow(world);
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event event{};
      event.type = type;
      event.button.windowID = drawn_->windowId();
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.clicks = 1;
      event.button.x = static_cast<Sint32>(at.x);
      event.button.y = static_cast<Sint32>(at.y);
      ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
  }

  const fs::path folder_ =
      fs::temp_directory_path() / ("bloomlet-window-" + std::to_string(::getpid()));
  std::unique_ptr<engine::sdl::SdlBackend> backend_;
  engine::sdl::SdlBackend* drawn_ = nullptr;
};

Vec2 WorldOf(engine::Scene& scene, const std::string& path) {
  const engine::Node* node = scene.Find(path);
  EXPECT_NE(node, nullptr) << path;
  return node != nullptr ? Vec2{node->position().x, node->position().y} : Vec2{};
}

struct Probe {
  const char* node;
  Color colour;
};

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
    const engine::Node* key = client->scene().Find("Pin" + std::to_string(digit));
    ASSERT_NE(key, nullptr);
    // The key's face, off its digit.
    const auto [x, y] = PixelOf(Vec2{key->position().x - 22, key->position().y + 22});
    EXPECT_TRUE(Near(picture.At(x, y), Color::FromBytes(252, 240, 245), 24))
        << "key " << digit << " shows " << Describe(picture.At(x, y));
  }
  // Two dots entered.
  int dots = 0;
  for (const engine::Node* dot : client->scene().Find("PinDots")->children()) {
    const auto [x, y] = PixelOf(Vec2{dot->position().x, dot->position().y});
    dots += Near(picture.At(x, y), Color::FromBytes(217, 87, 127), 30) ? 1 : 0;
  }
  EXPECT_EQ(dots, 2);
  ExpectLikeReference(shot, "pin");
}

TEST_F(WindowTest, GardenArtStandsWhereEachObjectIs) {
  engine::Scene scene;
  const std::vector<test::ArtProbe> probes = test::BuildGardenArtScene(scene);
  drawn_ = backend_.get();
  scene.SetBackend(std::move(backend_));
  scene.Frame(1.0 / 60);
  const fs::path shot = Shot("garden");
  const Picture picture(shot);
  ASSERT_TRUE(picture.ok());
  for (const test::ArtProbe& probe : probes) {
    const auto [x, y] = PixelOf(probe.world);
    ASSERT_TRUE(x >= 0 && y >= 0 && x < picture.w() && y < picture.h()) << probe.what;
    EXPECT_TRUE(Near(picture.At(x, y), probe.colour, 40))
        << probe.what << " at " << x << "," << y << " shows " << Describe(picture.At(x, y));
  }
  ExpectLikeReference(shot, "garden");
}

TEST_F(WindowTest, AMouseClickOnLoginAndTypedTextGoThroughSdlsQueue) {
  auto client = StartClient();
  client->Frame(1.0 / 60);
  engine::Scene& scene = client->scene();
  ASSERT_FALSE(scene.Find("LoginField")->activeSelf());
  Click(WorldOf(scene, "Canvas/LoginScreen/LoginButtons/BtnLogin"));
  client->Frame(1.0 / 60);
  // The click asked for the server directory: the buttons wait behind the spinner.
  EXPECT_FALSE(scene.Find("LoginButtons")->activeSelf());
  EXPECT_TRUE(scene.Find("LoadingSpinner")->activeSelf());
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
  ASSERT_NE(drawn_->focusedField(), nullptr);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = drawn_->windowId();
  SDL_strlcpy(text.text.text, "romeo\xE0\xB8\x81", sizeof(text.text.text));
  ASSERT_EQ(SDL_PushEvent(&text), 1);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = drawn_->windowId();
  key.key.keysym.sym = SDLK_BACKSPACE;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  client->Frame(1.0 / 60);
  const auto* username = scene.Find("Username")->GetComponent<engine::InputField>();
  EXPECT_EQ(username->text(), "romeo");

  // Tab moves to the password, which shows bullets.
  key.key.keysym.sym = SDLK_TAB;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  SDL_strlcpy(text.text.text, "secret", sizeof(text.text.text));
  ASSERT_EQ(SDL_PushEvent(&text), 1);
  client->Frame(1.0 / 60);
  EXPECT_EQ(scene.Find("Password")->GetComponent<engine::InputField>()->text(), "secret");
  ExpectLikeReference(Shot("typed"), "typed");
}

}  // namespace
}  // namespace bloomlet
