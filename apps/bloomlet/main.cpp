// bloomlet: the desktop client, one window at its login screen.

#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "apps/bloomlet/auto_login.h"
#include "apps/bloomlet/desktop_options.h"
#include "apps/stop_signal/stop_signal.h"
#include "engine/application.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/stored_settings.h"
#include "net/cipher_keys.h"
#include "scene/client_scene.h"
#include "shell/garden_manager.h"

namespace {

// Used while the application's own target rate is 0 or below.
constexpr int kDefaultFrameRate = 60;

// How long a --login waits for each panel, as a patient person would.
constexpr double kLoginTimeoutSeconds = 60;
// How long the garden is drawn before --quit-in-garden ends the program.
constexpr double kGardenSettleSeconds = 2;

// Runs the client until a stop signal, a quit request from the application or one of the quit
// options ends it. Returns 2 when it could not start, 1 when the login, the screenshot or the wait
// for the garden failed, 0 otherwise.
int Run(const bloomlet::desktop::DesktopOptions& options) {
  using namespace bloomlet;
  std::string error;
  try {
    // The result is dropped: the call is made here so that a failure shows before a window is
    // opened.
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
  // The scene takes over the backend below; this plain pointer is kept for SaveScreenshot and is
  // good only while the scene holds the backend.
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
  std::optional<desktop::AutoLogin> login;
  if (!options.loginUser.empty()) {
    login.emplace(options.loginUser, options.loginPassword, kLoginTimeoutSeconds);
  }
  bool gardenLoaded = false;
  client.gardenScreen().OnCall.Add([&gardenLoaded](const std::string& call) {
    if (call == "LoadGarden") {
      gardenLoaded = true;
      std::cout << "garden loaded" << std::endl;
    }
  });
  double gardenShownAt = -1;

  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  auto last = started;
  // With no screenshot asked for it counts as taken, so --quit-after need not wait for one.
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
    // A failed login is reported once and dropped, but the window stays open and only the exit
    // status remembers it. The error has to be read before reset destroys its owner.
    if (login && !login->done() && !login->Advance(scene, elapsed)) {
      std::cerr << "bloomlet: --login: " << login->error() << "\n";
      login.reset();
      status = 1;
    }
    // Only the first load sets the time: a garden loaded at 12 s is left at 14 s, even if it loads
    // again in between.
    if (gardenLoaded && gardenShownAt < 0) {
      gardenShownAt = elapsed;
    }
    const bool leaveGarden = options.quitInGarden && gardenShownAt >= 0 &&
                             elapsed >= gardenShownAt + kGardenSettleSeconds;
    // With --quit-in-garden the value of --screenshot-after is ignored, and the picture is taken
    // on the frame that ends the program.
    const bool screenshotDue =
        options.quitInGarden ? leaveGarden : elapsed >= options.screenshotAfter;
    if (!screenshotTaken && screenshotDue) {
      // Marked before the attempt, so a failing save is tried once and not on each frame.
      screenshotTaken = true;
      if (!drawn->SaveScreenshot(options.screenshot, &error)) {
        std::cerr << "bloomlet: " << error << "\n";
        status = 1;
      } else {
        std::cout << "screenshot " << options.screenshot << std::endl;
      }
    }
    // A pending screenshot holds back the quit: --quit-after 1 with a screenshot due at 2 s ends
    // at about 2 s. With --quit-in-garden the value is instead the longest wait for the garden,
    // and running out before it has loaded is a failure.
    if (options.quitAfter > 0 && elapsed >= options.quitAfter &&
        (screenshotTaken || options.quitInGarden)) {
      if (options.quitInGarden && !gardenLoaded) {
        std::cerr << "bloomlet: the garden was not shown within " << options.quitAfter << " s\n";
        status = 1;
      }
      break;
    }
    if (leaveGarden) {
      break;
    }
    // Counted from the frame's start, so the work done is part of the frame's time; a frame that
    // ran over is followed at once by the next.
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
