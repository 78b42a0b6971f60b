// Frame cost of the window backend: offscreen driver, software renderer,
// 1280 × 720, a full garden page against an empty scene in the same run.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/camera.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_backend.h"
#include "garden_art_scene.h"
#include "scene/client_scene.h"

namespace {

using bloomlet::engine::Scene;

std::unique_ptr<bloomlet::engine::sdl::SdlBackend> Window() {
  bloomlet::engine::sdl::WindowOptions options;
  options.offscreen = true;
  options.mute = true;
  std::string error;
  return bloomlet::engine::sdl::SdlBackend::Create(options, &error);
}

void Frames(benchmark::State& state, Scene& scene) {
  scene.SetBackend(Window());
  scene.Frame(1.0 / 60);  // pictures and texts are made once
  for (auto _ : state) {
    scene.Frame(1.0 / 60);
  }
}

void BM_EmptyScene(benchmark::State& state) {
  Scene scene;
  scene.CreateNode("Main Camera").AddComponent<bloomlet::engine::Camera>();
  Frames(state, scene);
}
BENCHMARK(BM_EmptyScene)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_GardenPage(benchmark::State& state) {
  Scene scene;
  bloomlet::test::BuildGardenArtScene(scene);
  Frames(state, scene);
}
BENCHMARK(BM_GardenPage)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

// The whole client: the garden screen and both grids under the login screen.
void BM_ClientScene(benchmark::State& state) {
  bloomlet::scene::ClientSceneOptions options;
  options.settingsFolder = std::filesystem::temp_directory_path() / "bloomlet-bench-window";
  bloomlet::scene::ClientScene client(std::move(options));
  Frames(state, client.scene());
}
BENCHMARK(BM_ClientScene)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
