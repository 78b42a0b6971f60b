#pragma once

// A real client, logged in against bloomlet-services, drawn through SDL's
// software renderer on the offscreen driver.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "e2e/running_services.h"
#include "engine/sdl/sdl_backend.h"
#include "scene/client_scene.h"
#include "support/temp_folder.h"

namespace bloomlet::test {

class ServicesWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  engine::Scene& scene() { return client_->scene(); }
  // The text of the named widget, "<none>" when there is none.
  std::string Text(const std::string& name);
  // Steps frames until `done` (at most 60 s of wall time).
  bool RunUntil(const std::function<bool()>& done);
  void Frames(int count);
  // Logs `who` in and waits for the couple garden, the top bar kept on one
  // face (points or ratings) so that pictures compare.
  void EnterGarden(const std::string& who);
  // The window as a PNG; BLOOMLET_SHOTS_DIR, when set, keeps a copy.
  std::filesystem::path Shot(const std::string& name);

  inline static bloomlet::testing::RunningServices* services_ = nullptr;
  const bloomlet::testing::TempFolder temp_{"bloomlet-window"};
  const std::filesystem::path folder_ = temp_.path();
  std::unique_ptr<scene::ClientScene> client_;
  engine::sdl::SdlBackend* drawn_ = nullptr;
};

}  // namespace bloomlet::test
