/*
 * Turns pointer events on the cauldron into its animation, its pressed look and a tap. A tap is a
 * press and release with no exit between them, tracked by isPressed, and it leads to OpenCauldron.
 * Missing picture or animator parts are logged at start and skipped later.
 */
#include "secret_garden/secret_cauldron.h"

#include <string>

#include "access/i_action_manager.h"
#include "base/log.h"
#include "engine/animator.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "secret_garden/secret_selection_manager.h"
#include "ui/audio_manager.h"
#include "ui/i_secret_tiles.h"

namespace bloomlet::secret_garden {

void SecretCauldron::Start() {
  if (!picture) {
    Log::Warning("[Secret Cauldron] Picture is not setup!");
  }
  if (!animator) {
    Log::Warning("[Secret Cauldron] Animator is not setup!");
  }
}

void SecretCauldron::Animate(bool on) {
  if (animator) {
    animator->SetEnabled(on);
  }
}

void SecretCauldron::OnPointerDown() {
  isPressed = true;
  Animate(false);
  if (picture) {
    picture->SetSprite(spritePressed);
  }
}

void SecretCauldron::OnPointerEnter() {
  Animate(true);
}

void SecretCauldron::OnPointerExit() {
  // Leaving cancels the press, so a later release doesn't count as a tap.
  isPressed = false;
  Animate(false);
  if (picture) {
    picture->SetSprite(spriteNormal);
  }
}

void SecretCauldron::OnPointerUp() {
  // Copied before the flag is cleared, since the tap is handled only after the normal look is
  // back.
  const bool tapped = isPressed;
  isPressed = false;
  Animate(true);
  if (picture) {
    picture->SetSprite(spriteNormal);
  }
  if (tapped) {
    OpenCauldron();
  }
}

void SecretCauldron::OpenCauldron() {
  engine::Scene& s = scene();
  // While a garden window is open the tap does nothing, not even the click sound.
  if (const auto* field = s.Find<ui::ISecretTiles>(); field != nullptr && field->IsGardenUIOpen()) {
    return;
  }
  if (auto* audio = ui::AudioManager::Instance(s)) {
    audio->AudioClick();
  }
  s.Use<access::IActionManager>(
      [](access::IActionManager& actions) { actions.ResetActionState(); });
  if (auto* selection = SecretSelectionManager::Instance(s)) {
    selection->ShowSelection(true);
  }
}

}  // namespace bloomlet::secret_garden
