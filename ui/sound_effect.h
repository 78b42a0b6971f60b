#pragma once

#include "garden_protocol/i_sound_service.h"

namespace bloomlet::ui {

// One list of effects for the sound service and the audio manager.
using SoundEffect = garden::SoundEffect;

}  // namespace bloomlet::ui
