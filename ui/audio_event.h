#pragma once

#include "engine/component.h"

namespace bloomlet::ui {

// On a one-shot player: returns the player to the sound pool once its clip
// has played.
class AudioEvent : public engine::Component {
 public:
  float audioLength = 0;

  // After audioLength seconds, the player goes back to the pool.
  void Initialize();

  void OnDestroy() override;

 private:
  engine::TimerId pending_ = 0;
};

}  // namespace bloomlet::ui
