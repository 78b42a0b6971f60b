/*
 * Counts down one pending scene load, a frame per Step, and on the last frame runs the registered
 * builder on a new scene. LoadSceneAsync gives the caller a shared record whose progress Step
 * updates; the finished scene then waits in loaded_ until TakeLoadedScene moves it out.
 */
#include "engine/scene_loader.h"

#include <exception>
#include <string>

#include "base/log.h"
#include "engine/scene.h"

namespace bloomlet::engine {

void SceneLoader::Register(int buildIndex, Builder builder, int frames) {
  builders_[buildIndex] = Entry{std::move(builder), frames < 1 ? 1 : frames};
}

std::shared_ptr<const LoadOperation> SceneLoader::LoadSceneAsync(int buildIndex) {
  const auto it = builders_.find(buildIndex);
  if (it == builders_.end()) {
    Log::Error("Scene " + std::to_string(buildIndex) + " is not in the build");
    return nullptr;
  }
  current_ = std::make_shared<LoadOperation>();
  current_->buildIndex_ = buildIndex;
  current_->frames_ = it->second.frames;
  return current_;
}

std::unique_ptr<Scene> SceneLoader::TakeLoadedScene() {
  return std::move(loaded_);
}

void SceneLoader::Step() {
  if (!current_ || current_->done_) {
    return;
  }
  LoadOperation& op = *current_;
  ++op.elapsed_;
  // With frames_ at 10, the first nine steps report 0.1 to 0.9 and the tenth builds the scene.
  if (op.elapsed_ < op.frames_) {
    op.progress_ = static_cast<float>(op.elapsed_) / static_cast<float>(op.frames_);
    return;
  }
  auto scene = std::make_unique<Scene>(resourceRoot_);
  try {
    builders_.at(op.buildIndex_).builder(*scene);
    // Reached only when the builder returns, so a throw discards the half-built scene and leaves
    // loaded_ as it was.
    loaded_ = std::move(scene);
  } catch (const std::exception& e) {
    Log::Error("Scene " + std::to_string(op.buildIndex_) + " failed to build: " + e.what());
    op.failed_ = true;
  }
  op.progress_ = 1;
  op.done_ = true;
  current_.reset();
}

}  // namespace bloomlet::engine
