#pragma once

#include "engine/component.h"
#include "engine/ref.h"

namespace bloomlet::engine {
class Animator;
}

namespace bloomlet::field {

// An effect that switches its node off once it has played: after
// invokeTime seconds with useOverrideTime, else after its animation.
class ActionEffect : public engine::Component {
 public:
  engine::Ref<engine::Animator> animAction;
  double invokeTime = 1.0;
  bool useOverrideTime = false;

  void OnEnable() override;
};

}  // namespace bloomlet::field
