// bloomlet: the desktop client, one window at its login screen.

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "apps/bloomlet/desktop_options.h"
#include "apps/stop_signal/stop_signal.h"
#include "engine/application.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/stored_settings.h"
#include "engine/widget_driver.h"
#include "net/cipher_keys.h"
#include "scene/client_scene.h"

namespace {

constexpr int kDefaultFrameRate = 60;

// Fills the user name panel and confirms, as the person would.
void Login(bloomlet::engine::Scene& scene, const std::string& user, const std::string& password) {
  using namespace bloomlet::engine;
  for (const DriveResult& step :
       {PressButton(scene, "BtnLogin"), TypeText(scene, "Username", user),
        TypeText(scene, "Password", password), PressButton(scene, "BtnLoginConfirm")}) {
    if (!step) {
      std::cerr << "bloomlet: --login: " << step.error << "\n";
      return;
    }
  }
}

int Run(const bloomlet::desktop::DesktopOptions& options) {
  using namespace bloomlet;
  std::string error;
  try {
    net::CipherKeys::Default();
  } catch (const std::exception& e) {
    std::cerr << "bloomlet: " << e.what() << "\n";
    return 2;
  }
  const auto config = scene::ClientScene::LoadClientConfig(options.configPath, &error);
  if (!config) {
    std::cerr << "bloomlet: " << error << "\n";
    return 2;
  }
  engine::sdl::WindowOptions window;
  window.title = options.title;
  window.x = options.x;
  window.y = options.y;
  window.width = options.width;
  window.height = options.height;
  window.offscreen = options.offscreen;
  window.mute = options.mute;
  window.desktopNotifications = !options.offscreen;
  auto backend = engine::sdl::SdlBackend::Create(window, &error);
  if (!backend) {
    std::cerr << "bloomlet: " << error << "\n";
    return 2;
  }
  engine::sdl::SdlBackend* drawn = backend.get();

  scene::ClientSceneOptions sceneOptions;
  sceneOptions.config = *config;
  sceneOptions.settingsFolder = options.dataDir.empty()
                                    ? engine::StoredSettings::DefaultPath().parent_path()
                                    : std::filesystem::path(options.dataDir);
  scene::ClientScene client(std::move(sceneOptions));
  engine::Scene& scene = client.scene();
  scene.application().SetPlatform(engine::Platform::Desktop);
  scene.SetBackend(std::move(backend));
  if (!options.loginUser.empty()) {
    Login(scene, options.loginUser, options.loginPassword);
  }

  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  auto last = started;
  bool screenshotTaken = options.screenshot.empty();
  int status = 0;
  while (!bloomlet::apps::StopRequested() && !scene.application().quitRequested()) {
    const int fps = scene.application().targetFrameRate() > 0
                        ? scene.application().targetFrameRate()
                        : kDefaultFrameRate;
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const auto now = Clock::now();
    client.Frame(std::chrono::duration<double>(now - last).count());
    last = now;
    const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
    if (!screenshotTaken && elapsed >= options.screenshotAfter) {
      screenshotTaken = true;
      if (!drawn->SaveScreenshot(options.screenshot, &error)) {
        std::cerr << "bloomlet: " << error << "\n";
        status = 1;
      } else {
        std::cout << "screenshot " << options.screenshot << std::endl;
      }
    }
    if (options.quitAfter > 0 && elapsed >= options.quitAfter && screenshotTaken) {
      break;
    }
    std::this_thread::sleep_until(now + frame);
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = bloomlet::desktop::ParseDesktopOptions(argc, argv, &error);
  if (!options) {
    std::cerr << "bloomlet: " << error << "\n";
    return 2;
  }
  if (options->help) {
    std::cout << bloomlet::desktop::DesktopHelp();
    return 0;
  }
  bloomlet::apps::InstallStopSignals();
  return Run(*options);
}
