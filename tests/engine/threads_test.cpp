#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/stored_settings.h"
#include "engine/text.h"
#include "support/temp_folder.h"

namespace bloomlet::engine {
namespace {

// A receive thread queues screen work through the scene's dispatcher and
// writes stored settings while the main thread runs frames; the queued work
// runs in order on the main thread.
TEST(SceneThreads, WorkerQueuesToTheFrameAndWritesSettings) {
  const bloomlet::testing::TempFolder folder("bloomlet-thr");
  const std::filesystem::path& dir = folder.path();
  Scene scene;
  scene.UseSettingsFile(dir / "settings.json");
  Text& text = scene.CreateNode("Label").AddComponent<Text>();
  const std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<int> offMain{0};
  std::thread worker([&] {
    for (int i = 1; i <= 50; ++i) {
      scene.settings().SetInt("count", i);
      scene.dispatcher().Invoke([&, i] {
        offMain += std::this_thread::get_id() == mainThread ? 0 : 1;
        text.SetText(text.text() + std::to_string(i) + ",");
      });
    }
  });
  while (text.text().size() < 141) {  // "1,2,...,50,"
    scene.Frame(0.001);
    std::this_thread::yield();
  }
  worker.join();
  scene.Frame(0.001);
  EXPECT_EQ(offMain.load(), 0);
  EXPECT_EQ(text.text().substr(0, 6), "1,2,3,");
  EXPECT_EQ(scene.settings().GetInt("count"), 50);
  EXPECT_EQ(StoredSettings(dir / "settings.json").GetInt("count"), 50);
}

}  // namespace
}  // namespace bloomlet::engine
