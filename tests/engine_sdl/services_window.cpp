/*
 * Runs a client against live services for the window tests. The services start once for a test
 * suite and are shared by its tests, while the client, its settings folder and its offscreen
 * backend are made anew for each test. EnterGarden drives the login through the widgets, and
 * RunUntil keeps stepping frames while the answers arrive.
 */
#include "services_window.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/widget_driver.h"
#include "shell/garden_manager.h"

namespace bloomlet::test {

namespace fs = std::filesystem;

void ServicesWindowTest::SetUpTestSuite() {
  services_ = new bloomlet::testing::RunningServices(1);
}

void ServicesWindowTest::TearDownTestSuite() {
  delete services_;
  // The pointer is shared by the suites derived from this fixture, so it is cleared before another
  // suite starts its own services.
  services_ = nullptr;
}

void ServicesWindowTest::SetUp() {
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
  // Taken before the move empties backend; it must not be used once the client is gone.
  drawn_ = backend.get();
  client_->scene().SetBackend(std::move(backend));
}

void ServicesWindowTest::TearDown() {
  client_.reset();
}

std::string ServicesWindowTest::Text(const std::string& name) {
  return engine::ReadText(scene(), name).value_or("<none>");
}

bool ServicesWindowTest::RunUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // The condition is tested first, so one that already holds costs no frame.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    client_->Frame(1.0 / 60);
    // A pass advances the scene by about 16.7 ms but sleeps 5 ms, which leaves the services time
    // to answer; scene time can therefore run ahead of the clock.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

void ServicesWindowTest::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    client_->Frame(1.0 / 60);
  }
}

void ServicesWindowTest::EnterGarden(const std::string& who) {
  const nlohmann::json& account = services_->Account(who);
  ASSERT_TRUE(engine::PressButton(scene(), "BtnLogin"));
  ASSERT_TRUE(RunUntil([&] { return engine::IsShown(scene(), "LoginField"); }));
  ASSERT_TRUE(engine::TypeText(scene(), "Username", who));
  ASSERT_TRUE(engine::TypeText(scene(), "Password", account.at("password").get<std::string>()));
  ASSERT_TRUE(engine::PressButton(scene(), "BtnLoginConfirm"));
  auto* garden = shell::GardenManager::Instance(scene());
  ASSERT_NE(garden, nullptr);
  // Set before the wait below, whose frames would otherwise already count towards a shorter
  // period.
  garden->period = 1e9F;
  ASSERT_TRUE(RunUntil([&] {
    // Loaded data is not enough: the loading screen must be gone too, or it would be in the
    // pictures.
    return garden->isGardenLoaded() && !engine::IsShown(scene(), "GardenLoading");
  })) << "the garden did not load";
  Frames(3);
}

fs::path ServicesWindowTest::Shot(const std::string& name) {
  const fs::path file = folder_ / (name + ".png");
  std::string error;
  EXPECT_TRUE(drawn_->SaveScreenshot(file, &error)) << error;
  // A failed screenshot does not end this function, and copy_file would throw on an absent file.
  if (const char* keep = std::getenv("BLOOMLET_SHOTS_DIR"); keep != nullptr && fs::exists(file)) {
    fs::copy_file(file, fs::path(keep) / file.filename(), fs::copy_options::overwrite_existing);
  }
  return file;
}

}  // namespace bloomlet::test
