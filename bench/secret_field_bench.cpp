// Frame cost of drawing the secret field in the window backend (offscreen,
// software renderer, 1280 × 720): every one of its 80 tiles carrying a herb,
// against the same secret garden with none, in the same run.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/scene.h"
#include "engine/sdl/sdl_backend.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/i_garden_screen.h"
#include "scene/client_scene.h"
#include "secret_garden/secret_plant_manager.h"

namespace {

using bloomlet::garden::GardenServerManager;
using bloomlet::garden::SecretGardenFlowerInfo;

constexpr int kColumns = 10;
constexpr int kTiles = 80;

void SecretField(benchmark::State& state, bool planted) {
  bloomlet::scene::ClientSceneOptions options;
  options.settingsFolder = std::filesystem::temp_directory_path() / "bloomlet-bench-secret";
  bloomlet::scene::ClientScene client(std::move(options));
  bloomlet::engine::Scene& scene = client.scene();
  auto* garden = GardenServerManager::Instance(scene);
  garden->bySecretTiles.fill(1);
  if (planted) {
    for (int tile = 0; tile < kTiles; ++tile) {
      const auto x = static_cast<std::uint8_t>(tile % kColumns);
      const auto y = static_cast<std::uint8_t>(tile / kColumns + 1);
      const auto seed = static_cast<std::uint32_t>(96 + tile % 3);
      garden->mySecretFlowerData.push_back(SecretGardenFlowerInfo{
          static_cast<std::uint8_t>(tile + 1), seed, x, y, 1, static_cast<std::uint8_t>(tile % 2),
          static_cast<std::uint8_t>(tile % 4)});
    }
  }
  auto* screen = scene.Find<bloomlet::garden::IGardenScreen>();
  screen->LoadGarden();
  screen->LoadSecretGarden();
  bloomlet::engine::sdl::WindowOptions window;
  window.offscreen = true;
  window.mute = true;
  std::string error;
  scene.SetBackend(bloomlet::engine::sdl::SdlBackend::Create(window, &error));
  for (int frame = 0; frame < 120; ++frame) {
    scene.Frame(1.0 / 60);  // past the loading veil; pictures are made once
  }
  const auto* herbs = bloomlet::secret_garden::SecretPlantManager::Instance(scene);
  state.counters["herbs"] = herbs != nullptr ? static_cast<double>(herbs->plantList.size()) : 0;
  for (auto _ : state) {
    scene.Frame(1.0 / 60);
  }
}

void BM_SecretFieldEmpty(benchmark::State& state) {
  SecretField(state, false);
}
BENCHMARK(BM_SecretFieldEmpty)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_SecretFieldPlanted(benchmark::State& state) {
  SecretField(state, true);
}
BENCHMARK(BM_SecretFieldPlanted)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
