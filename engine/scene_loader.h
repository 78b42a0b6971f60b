#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

namespace bloomlet::engine {

class Scene;

// Progress of one background scene load.
class LoadOperation {
 public:
  int buildIndex() const { return buildIndex_; }
  // From 0 to 1; 1 once done.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // Done, but the scene failed to build (logged) and is not handed over.
  bool failed() const { return failed_; }

 private:
  friend class SceneLoader;
  int buildIndex_ = 0;
  int frames_ = 1;
  int elapsed_ = 0;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

// Loads scenes by build index in the background of the current scene: the
// load advances one step per frame over the frames registered for it, then
// builds the new scene, which the app takes after the frame and runs in
// place of the current one.
class SceneLoader {
 public:
  using Builder = std::function<void(Scene&)>;

  // New scenes take their resources from `resourceRoot`.
  explicit SceneLoader(std::filesystem::path resourceRoot)
      : resourceRoot_(std::move(resourceRoot)) {}

  // `frames` (at least 1) is how many frames the load takes.
  void Register(int buildIndex, Builder builder, int frames = 10);

  // Null (logged) for an index that is not registered.
  std::shared_ptr<const LoadOperation> LoadSceneAsync(int buildIndex);
  // The scene built by the last finished load, once.
  std::unique_ptr<Scene> TakeLoadedScene();

  // Frame step.
  void Step();

 private:
  struct Entry {
    Builder builder;
    int frames = 1;
  };
  std::filesystem::path resourceRoot_;
  std::map<int, Entry> builders_;
  std::shared_ptr<LoadOperation> current_;
  std::unique_ptr<Scene> loaded_;
};

}  // namespace bloomlet::engine
