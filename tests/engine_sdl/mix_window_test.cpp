// The cauldron's mixing panel over the secret field, drawn through SDL's
// software renderer on the offscreen driver.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/widget_driver.h"
#include "garden_protocol/garden_server_manager.h"
#include "reference_image.h"
#include "scene/client_scene.h"
#include "secret_garden/secret_mix_manager.h"
#include "shell/garden_manager.h"
#include "support/temp_folder.h"

namespace bloomlet {
namespace {

namespace fs = std::filesystem;
using test::Describe;
using test::Picture;

// The brew in the cauldron and the can-mix sign's fill (tools/make_art.py).
constexpr engine::Color kBrew = engine::Color::FromBytes(127, 208, 95);

// Draws the secret field and the mixing panel with no login: the test hides the login screen and
// writes the item amounts straight into the garden. The fixture builds a client on an offscreen
// backend, steps it by hand and saves screenshots. The test then goes from the field to the panel,
// picks a target, moves the slider, and checks both the manager's numbers and the drawn pixels.
class MixWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::sdl::WindowOptions window;
    window.offscreen = true;
    window.mute = true;
    window.width = 1280;
    window.height = 720;
    std::string error;
    auto backend = engine::sdl::SdlBackend::Create(window, &error);
    ASSERT_TRUE(backend) << error;
    scene::ClientSceneOptions options;
    options.settingsFolder = folder_ / "settings";
    client_ = std::make_unique<scene::ClientScene>(std::move(options));
    // The raw pointer is taken before the move, which leaves backend empty; screenshots and
    // coordinate lookups go through it afterwards.
    drawn_ = backend.get();
    client_->scene().SetBackend(std::move(backend));
  }

  engine::Scene& scene() { return client_->scene(); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      // The step is fixed, so a given count of frames covers the same scene time on a slow or a
      // fast machine.
      client_->Frame(1.0 / 60);
    }
  }

  fs::path Shot(const std::string& name) {
    const fs::path file = folder_ / (name + ".png");
    std::string error;
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. After a
    // failure the path is still returned, and the caller's ok() check stops the test.
    EXPECT_TRUE(drawn_->SaveScreenshot(file, &error)) << error;
    return file;
  }

  // Members are built in the order declared and destroyed in reverse, so folder_ can read temp_
  // and the client goes before its folder does.
  const bloomlet::testing::TempFolder temp_{"bloomlet-mix-window"};
  const fs::path folder_ = temp_.path();
  std::unique_ptr<scene::ClientScene> client_;
  engine::sdl::SdlBackend* drawn_ = nullptr;
};

TEST_F(MixWindowTest, TheMixingPanelShowsTheTargetItsIngredientsAndTheirAmounts) {
  scene().Find("Canvas/LoginScreen")->SetActive(false);
  client_->garden().mySecretItem = {{80, 9}, {83, 2}, {84, 40}, {87, 3}};
  client_->gardenScreen().LoadSecretGarden();
  // A hundred frames of 1/60 make about 1.7 seconds of scene time.
  Frames(100);  // past the loading veil
  {
    // The cauldron stands on the secret field, its brew showing.
    const Picture field(Shot("secret_field"));
    ASSERT_TRUE(field.ok());
    const engine::Node& cauldron = *scene().Find("Secret Cauldron");
    // The brew is probed 0.14 units above the cauldron's own position.
    const engine::Vec2 brew = drawn_->NodeToWindow(
        cauldron, engine::Vec2{cauldron.position().x, cauldron.position().y + 0.14F});
    const Uint8* seen = field.At(static_cast<int>(brew.x), static_cast<int>(brew.y));
    EXPECT_TRUE(test::Near(seen, kBrew, 40)) << Describe(seen);
  }
  auto* mix = secret_garden::SecretMixManager::Instance(scene());
  ASSERT_NE(mix, nullptr);
  mix->LoadMixUI(true);
  Frames(2);
  secret_garden::SecretMixItem* essence = nullptr;
  // The rows are searched after LoadMixUI and two frames have run. The list keeps ownership;
  // essence is a borrowed pointer.
  for (const auto& row : mix->itemList) {
    if (row->ItemSN == 87) {
      essence = row.get();
    }
  }
  ASSERT_NE(essence, nullptr);
  ASSERT_TRUE(engine::Tap(essence->btnSelect->node()));
  ASSERT_TRUE(engine::SetSlider(scene(), "MixSlider", 2));
  Frames(3);
  // With the slider at 2 the first ingredient needs 6 and the second 2, so amounts that ignored
  // the slider or were swapped would show up here.
  EXPECT_EQ(mix->Required(0), 6);
  EXPECT_EQ(mix->Required(1), 2);
  EXPECT_EQ(engine::ReadText(scene(), "MixTargetName"), "Verdant Essence");
  EXPECT_TRUE(engine::IsShown(scene(), "BtnSecretMix"));
  const fs::path shot = Shot("mix_panel");
  const Picture picture(shot);
  ASSERT_TRUE(picture.ok());
  const engine::Node& sign = *scene().Find("MixCanMix");
  // The sign is probed nine units left of its position, and its fill is the same colour as the
  // brew.
  const engine::Vec2 at =
      drawn_->NodeToWindow(sign, engine::Vec2{sign.position().x - 9, sign.position().y});
  const Uint8* seen = picture.At(static_cast<int>(at.x), static_cast<int>(at.y));
  EXPECT_TRUE(test::Near(seen, kBrew, 40)) << Describe(seen);
  test::ExpectLikeReference(shot, "mix_panel");
}

}  // namespace
}  // namespace bloomlet
