#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/ref.h"

namespace bloomlet::engine {
class LoadOperation;
class Text;
}  // namespace bloomlet::engine

namespace bloomlet::ui {

// The start-up screen: loads the scene with build index 1 in the background
// and shows its progress.
class LoadingScreen : public engine::Component {
 public:
  static constexpr int kNextScene = 1;
  engine::Ref<engine::Text> txtLoading;
  std::shared_ptr<const engine::LoadOperation> operation;

  void Start() override;
  void Update() override;
};

}  // namespace bloomlet::ui
