#pragma once

#include "engine/component.h"

namespace bloomlet::engine {
class SpriteRenderer;
}

namespace bloomlet::scene {

// The secret garden's own background, over the couple garden's while the
// secret garden is on screen.
class SecretBackdrop : public engine::Component {
 public:
  engine::SpriteRenderer* renderer = nullptr;

  void Update() override;
};

}  // namespace bloomlet::scene
