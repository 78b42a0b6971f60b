/*
 * Gives one placed accessory its look and switches its move effect, both chosen from the catalogue
 * entry that data::AccessoriesData holds for ItemSN. ItemSN therefore has to be set before either
 * call; without an entry they log a warning and change nothing.
 */
#include "field/accessories.h"

#include "base/log.h"
#include "data/components/accessories_data.h"
#include "engine/animator.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "shell/master_animations.h"

namespace bloomlet::field {

// Looks at direct children alone and returns the first match, so a component on the node itself or
// deeper down is not found.
Accessories* Accessories::Of(const engine::Node& accessoryNode) {
  for (engine::Node* child : accessoryNode.children()) {
    if (auto* accessory = child->GetComponent<Accessories>()) {
      return accessory;
    }
  }
  return nullptr;
}

void Accessories::CheckAccessoriesAnimation() {
  const auto* catalogue = data::AccessoriesData::Instance(scene());
  const auto* entry =
      catalogue != nullptr ? catalogue->GetAccessoriesCSVData(static_cast<int>(ItemSN)) : nullptr;
  if (entry == nullptr) {
    Log::Warning("Accessories Data cannot be found!");
    return;
  }
  if (!animator) {
    Log::Warning("[Accessories] Animator Not Found!");
  }
  if (!picture) {
    Log::Warning("[Accessories] Sprite Renderer Not Found!");
  }
  // A nonzero frame means an animated accessory, which returns without touching the sprite; frame
  // 0 means a still picture, shown with the animator off.
  if (entry->frame != 0) {
    if (animator) {
      animator->SetEnabled(true);
      if (entry->animator) {
        animator->SetController(entry->animator);
        const auto* master =
            scene().Shared<shell::MasterAnimations>().Get(shell::RefreshItem::plant);
        // Starting from the master's time keeps accessories set up at different moments in step;
        // without a master the state starts at 0.
        if (!animator->currentState().empty()) {
          animator->Play(animator->currentState(),
                         master != nullptr ? master->GetMasterAnimationTime() : 0.0F);
        }
      }
    }
    return;
  }
  if (animator) {
    animator->SetEnabled(false);
  }
  if (picture && entry->sprite) {
    picture->SetSprite(entry->sprite);
  }
}

void Accessories::ToggleMoveEffect(bool bOn) {
  const auto* catalogue = data::AccessoriesData::Instance(scene());
  const auto* entry =
      catalogue != nullptr ? catalogue->GetAccessoriesCSVData(static_cast<int>(ItemSN)) : nullptr;
  if (entry == nullptr) {
    Log::Warning("Accessories Data cannot be found!");
    return;
  }
  // A 1x1 accessory uses moveEffectSmall; a 2x1 or 1x2 one already takes moveEffect.
  const bool small = entry->width == 1 && entry->height == 1;
  const engine::Ref<engine::Node>& effect = small ? moveEffectSmall : moveEffect;
  if (!effect) {
    Log::Warning(small ? "[Accessory] Move Effect Small Not Found!"
                       : "[Accessory] Move Effect Not Found!");
    return;
  }
  effect->SetActive(bOn);
}

}  // namespace bloomlet::field
