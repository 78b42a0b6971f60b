/*
 * Claims the scene's single instance in Awake and releases it in OnDestroy, unless the claim
 * marked this one a duplicate.
 */
#include "ui/help_manager.h"

#include "engine/singleton.h"

namespace bloomlet::ui {

HelpManager* HelpManager::Instance(const engine::Scene& scene) {
  return scene.Instance<HelpManager>();
}

void HelpManager::Awake() {
  engine::ClaimInstance(*this, &isDuplicate_);
}

void HelpManager::OnDestroy() {
  if (!isDuplicate_) {
    engine::ReleaseInstance(*this);
  }
}

}  // namespace bloomlet::ui
