/*
 * Waits for the mix animation on its own node's animator to end and then has SecretMixManager send
 * the mix, so the request follows the animation.
 */
#include "secret_garden/secret_mix_anim_event.h"

#include <string>

#include "base/log.h"
#include "engine/animator.h"
#include "engine/node.h"
#include "secret_garden/secret_mix_manager.h"

namespace bloomlet::secret_garden {

void SecretMixAnimEvent::Awake() {
  auto* animator = node().GetComponent<engine::Animator>();
  if (animator == nullptr) {
    Log::Warning("[Secret Mix Manager] Unable to get Animator Component!");
    return;
  }
  token_ = animator->stateEnded.Add([this](const std::string& state) {
    // The animator reports other states through the same event, and their end must not send a mix.
    if (state == SecretMixManager::kMixState) {
      FinishAnimation();
    }
  });
}

void SecretMixAnimEvent::OnDestroy() {
  // A zero token means Awake added no listener, so there is nothing to remove.
  if (auto* animator = node().GetComponent<engine::Animator>(); animator != nullptr && token_) {
    animator->stateEnded.Remove(token_);
  }
}

void SecretMixAnimEvent::FinishAnimation() {
  if (auto* mix = SecretMixManager::Instance(scene())) {
    mix->SecretMixServer();
  }
}

}  // namespace bloomlet::secret_garden
