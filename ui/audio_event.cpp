/*
 * Times a player's stay outside the pool and takes destroyed players off the pool's list.
 */
#include "ui/audio_event.h"

#include <algorithm>

#include "engine/node.h"
#include "engine/scene.h"
#include "ui/audio_manager.h"

namespace bloomlet::ui {

void AudioEvent::Initialize() {
  // A reused player starts a new timer; an older one still pending would return it too early.
  CancelInvoke(pending_);
  pending_ = Invoke(
      [this] {
        pending_ = 0;
        if (AudioManager* manager = AudioManager::Instance(scene())) {
          manager->ReturnSoundToPool(node());
        } else {
          // Without a manager there is no pool to return to.
          scene().Destroy(node());
        }
      },
      audioLength);
}

void AudioEvent::OnDestroy() {
  if (AudioManager* manager = AudioManager::Instance(scene())) {
    std::erase_if(manager->poolItem,
                  [this](const engine::Ref<engine::Node>& p) { return !p || p == &node(); });
  }
}

}  // namespace bloomlet::ui
