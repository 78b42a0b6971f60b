#pragma once

#include "engine/component.h"

namespace bloomlet::engine {

// Turns the node's Image at a steady rate while enabled, as a busy
// indicator does.
class Spin : public Component {
 public:
  // Negative turns clockwise.
  float degreesPerSecond = -360;

  void Update() override;
};

}  // namespace bloomlet::engine
