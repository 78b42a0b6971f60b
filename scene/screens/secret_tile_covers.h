#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace bloomlet::engine {
class SpriteRenderer;
}

namespace bloomlet::field {
class Tile;
}

namespace bloomlet::scene {

// Turf over the secret grid's tiles that are not yet opened, drawn while the
// secret garden is on screen, so that a person sees which tiles take a herb
// and which a plot deed would open. Under the tiles' own highlight.
class SecretTileCovers : public engine::Component {
 public:
  struct Cover {
    engine::Ref<field::Tile> tile;
    engine::SpriteRenderer* renderer = nullptr;
  };
  std::vector<Cover> covers;

  void Update() override;
};

}  // namespace bloomlet::scene
