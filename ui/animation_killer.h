#pragma once

#include "engine/component.h"

namespace bloomlet::ui {

// Destroys its own node destroyTime seconds after it starts.
class AnimationKiller : public engine::Component {
 public:
  float destroyTime = 0.3f;

  void Start() override;
};

}  // namespace bloomlet::ui
