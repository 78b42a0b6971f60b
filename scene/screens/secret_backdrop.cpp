/*
 * On each Update, switches the renderer on in secret garden mode and off otherwise; without a
 * GardenManager it is off.
 */
#include "scene/screens/secret_backdrop.h"

#include "engine/sprite_renderer.h"
#include "shell/garden_manager.h"

namespace bloomlet::scene {

void SecretBackdrop::Update() {
  const auto* garden = shell::GardenManager::Instance(scene());
  const bool secret = garden != nullptr && garden->gardenMode() == shell::GardenMode::SecretGarden;
  if (renderer != nullptr && renderer->enabled() != secret) {
    renderer->SetEnabled(secret);
  }
}

}  // namespace bloomlet::scene
