#include "field/field_sound.h"

#include "engine/scene.h"

namespace bloomlet::field {

void PlayFieldSound(engine::Scene& scene, SoundEffect effect) {
  scene.Use<garden::ISoundService>([effect](garden::ISoundService& s) { s.PlaySound(effect); });
}

}  // namespace bloomlet::field
