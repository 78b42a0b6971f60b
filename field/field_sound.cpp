#include "field/field_sound.h"

#include "field/field_links.h"
#include "shell/audio_manager.h"

namespace bloomlet::field {

void PlayFieldSound(engine::Scene& scene, SoundEffect effect) {
  if (auto* audio = shell::AudioManager::Instance(scene)) {
    audio->PlaySound(effect);
  } else {
    detail::ReportAbsent(scene, typeid(shell::AudioManager), "Sound service");
  }
}

}  // namespace bloomlet::field
