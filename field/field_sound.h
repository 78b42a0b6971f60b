#pragma once

#include "garden_protocol/i_sound_service.h"

namespace bloomlet::engine {
class Scene;
}

namespace bloomlet::field {

using garden::SoundEffect;

// Plays `effect` through the scene's sound service, if there is one.
void PlayFieldSound(engine::Scene& scene, SoundEffect effect);

}  // namespace bloomlet::field
