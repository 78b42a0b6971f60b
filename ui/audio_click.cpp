/*
 * Checks the node's button, then hands the tap to the AudioManager, which applies the sound
 * setting itself. Without a manager the tap is silent.
 */
#include "ui/audio_click.h"

#include "engine/button.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "ui/audio_manager.h"

namespace bloomlet::ui {

void AudioClick::OnPointerClick() {
  const auto* button = node().GetComponent<engine::Button>();
  if (button != nullptr && !(button->enabled() && button->interactable())) {
    return;
  }
  if (AudioManager* manager = AudioManager::Instance(scene())) {
    manager->AudioClick();
  }
}

}  // namespace bloomlet::ui
