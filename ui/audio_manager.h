#pragma once

#include <memory>
#include <vector>

#include "engine/prefab.h"
#include "engine/ref.h"
#include "engine/singleton.h"
#include "ui/sound_effect.h"

namespace bloomlet::engine {
class AudioSource;
class Node;
struct AudioClip;
}  // namespace bloomlet::engine

namespace bloomlet::ui {

struct AudioMapping {
  SoundEffect soundEffect = SoundEffect::RemoveAccessories;
  std::shared_ptr<const engine::AudioClip> audioSource;  // the clip
};

// Plays the sound effects through pooled one-shot players, and the button
// click through its own source, while the sound setting is on.
class AudioManager : public engine::Singleton<AudioManager> {
 public:
  // The first mapping of an effect wins.
  std::vector<AudioMapping> audioMaps;
  std::shared_ptr<const engine::AudioClip> audioClick;
  // Parent of the idle players.
  engine::Ref<engine::Node> audioPool;
  // A one-shot player: a node with an AudioSource and an AudioEvent.
  engine::Prefab audioPlayerTemplate;
  engine::Ref<engine::AudioSource> audioSource;
  // Idle players, oldest first.
  std::vector<engine::Ref<engine::Node>> poolItem;

  void PlaySound(SoundEffect effect);
  void AudioClick();
  // Puts `player` at the end of the pool, under audioPool, hidden.
  void ReturnSoundToPool(engine::Node& player);

  void Start() override;

 private:
  engine::Node* TakePlayer();
};

}  // namespace bloomlet::ui
