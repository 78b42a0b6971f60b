#pragma once

#include "engine/animator.h"
#include "ui/master_animations.h"

namespace bloomlet::engine {
class Scene;
}

namespace bloomlet::ui {

// Attached to animation states: while its state runs, every frame restarts
// the state at the normalized time of the master animation of its kind, so
// that all copies move in step. Without a master of that kind it leaves the
// animation alone.
class AnimatorRefresh : public engine::StateBehaviour {
 public:
  explicit AnimatorRefresh(RefreshItem item) : refreshItem(item) {}

  RefreshItem refreshItem;

  void OnStateUpdate(engine::Animator& animator, const std::string& state) override;
};

}  // namespace bloomlet::ui
