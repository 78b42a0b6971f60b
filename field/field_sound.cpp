/*
 * Passes a sound effect to the scene's sound service; the callback holds its own copy of the
 * effect.
 */
#include "field/field_sound.h"

#include "field/field_links.h"

namespace bloomlet::field {

void PlayFieldSound(engine::Scene& scene, SoundEffect effect) {
  UseLink<garden::ISoundService>(scene, "Sound service",
                                 [effect](garden::ISoundService& s) { s.PlaySound(effect); });
}

}  // namespace bloomlet::field
