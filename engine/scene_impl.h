#pragma once

// Internal state of a Scene, shared by scene.cpp, node.cpp and component.cpp.

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/application.h"
#include "engine/audio.h"
#include "engine/backend.h"
#include "engine/clock.h"
#include "engine/graphics.h"
#include "engine/input.h"
#include "engine/notifications.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/stored_settings.h"
#include "engine/timers.h"

namespace bloomlet::engine {

struct Scene::Impl {
  explicit Impl(Scene& scene, std::filesystem::path resourceRoot);

  // Lifecycle steps.
  void Wake(Component& c);
  void ActivationChanged(Node& node);
  void Attached(Component& c);
  void RunStarts();
  void RunUpdates();
  void EndCallbacks(Component& c);
  void FlushAwake();
  void CollectGarbage();

  Scene& scene;
  std::unique_ptr<Node> root;
  Clock clock;
  Timers timers{clock};
  Application application;
  Random random;
  Resources resources;
  Graphics graphics;
  Audio audio;
  Notifications notifications{clock};
  std::unique_ptr<Input> input;
  std::mutex settingsMutex;  // settings may first be reached from any thread
  std::unique_ptr<StoredSettings> settings;
  std::filesystem::path settingsFile;
  std::unique_ptr<SceneLoader> loader;
  std::unique_ptr<Backend> backend;

  std::vector<Component*> all;  // creation order: the order of Update
  std::vector<Component*> startQueue;
  std::vector<Component*> pendingAwake;
  int batchDepth = 0;
  bool inFrame = false;
  bool dirty = false;  // some component or node was destroyed
  std::vector<std::unique_ptr<Node>> deadNodes;
  std::vector<std::unique_ptr<Component>> deadComponents;
};

}  // namespace bloomlet::engine
