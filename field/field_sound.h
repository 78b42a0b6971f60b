#pragma once

#include "shell/sound_effect.h"

namespace bloomlet::engine {
class Scene;
}

namespace bloomlet::field {

using shell::SoundEffect;

// Plays `effect` through the scene's sound service, if there is one.
void PlayFieldSound(engine::Scene& scene, SoundEffect effect);

}  // namespace bloomlet::field
