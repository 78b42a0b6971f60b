// One headless frame of a busy scene against an empty frame in the same run.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_renderer.h"

namespace {

using bloomlet::engine::Component;
using bloomlet::engine::Node;
using bloomlet::engine::Scene;
using bloomlet::engine::Sprite;
using bloomlet::engine::SpriteRenderer;

class Ticker : public Component {
 public:
  void Update() override { ++ticks_; }

 private:
  long ticks_ = 0;
};

// 2,000 active components with a per-frame call and 500 sprite renderers,
// on nodes three deep (like tiles under a grid under a page).
void BuildBusyScene(Scene& scene) {
  const auto sprite = std::make_shared<Sprite>(Sprite{"tile", {1.28f, 0.64f}, {}});
  for (int page = 0; page < 5; ++page) {
    Node& pageNode = scene.CreateNode("Page " + std::to_string(page));
    for (int group = 0; group < 10; ++group) {
      Node& groupNode = scene.CreateNode("Group " + std::to_string(group), &pageNode);
      groupNode.SetLocalPosition({static_cast<float>(group), 0, 0});
      for (int i = 0; i < 40; ++i) {
        Node& leaf = scene.CreateNode("Item", &groupNode);
        leaf.SetLocalPosition({0, static_cast<float>(-i), 0});
        leaf.AddComponent<Ticker>();
        if (i % 4 == 0) {
          leaf.AddComponent<SpriteRenderer>(sprite, i % 7);
        }
      }
    }
  }
  scene.Frame(1.0 / 60);  // every Start done
}

void BM_EmptyFrame(benchmark::State& state) {
  Scene scene;
  scene.Frame(1.0 / 60);
  for (auto _ : state) {
    scene.Frame(1.0 / 60);
  }
}
BENCHMARK(BM_EmptyFrame);

void BM_BusyFrame(benchmark::State& state) {
  Scene scene;
  BuildBusyScene(scene);
  for (auto _ : state) {
    scene.Frame(1.0 / 60);
  }
  state.counters["components"] = 2000;
  state.counters["renderers"] = 500;
}
BENCHMARK(BM_BusyFrame);

}  // namespace
