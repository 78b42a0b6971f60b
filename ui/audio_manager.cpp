/*
 * Plays effects through recycled player nodes. PlaySound takes a player from the pool or builds
 * one from the template, gives it the clip and starts its AudioEvent, whose timer later calls
 * ReturnSoundToPool. The click bypasses the pool and uses the manager's own source. Both paths
 * check the sound setting only when a sound is about to start.
 */
#include "ui/audio_manager.h"

#include <algorithm>

#include "base/log.h"
#include "engine/audio_source.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "ui/audio_event.h"
#include "ui/settings_manager.h"

namespace bloomlet::ui {

namespace {
constexpr const char* kTag = "[Audio Manager] ";
}

void AudioManager::Start() {
  if (audioMaps.empty()) {
    Log::Warning(std::string(kTag) + "Audio Maps is not setup!");
  }
  if (!audioClick) {
    Log::Warning(std::string(kTag) + "Audio Click is not setup!");
  }
  if (!audioPool) {
    Log::Warning(std::string(kTag) + "Audio Pool is not setup!");
  }
  if (!audioPlayerTemplate) {
    Log::Warning(std::string(kTag) + "Audio Player Template is not setup!");
  }
  if (!audioSource) {
    Log::Warning(std::string(kTag) + "Audio Source is not setup!");
  }
}

// Needs a valid template, which PlaySound checks first. Pool entries whose node is gone are
// dropped on the way, and an empty pool leads to a new player, so overlapping sounds each get
// their own node.
engine::Node* AudioManager::TakePlayer() {
  while (!poolItem.empty()) {
    engine::Node* player = poolItem.front().get();
    poolItem.erase(poolItem.begin());
    if (player != nullptr) {
      player->SetParent(node());
      player->SetActive(true);
      return player;
    }
  }
  engine::Node& player = audioPlayerTemplate.Instantiate(node());
  player.SetActive(true);
  return &player;
}

void AudioManager::PlaySound(SoundEffect effect) {
  if (!IsSoundOn(scene()) || !audioPlayerTemplate) {
    return;
  }
  engine::Node* player = TakePlayer();
  auto* source = player->GetComponent<engine::AudioSource>();
  if (source == nullptr) {
    Log::Error(std::string(kTag) + "Unable to get Audio Source Component!");
    scene().Destroy(*player);
    return;
  }
  auto* event = player->GetComponent<AudioEvent>();
  if (event == nullptr) {
    Log::Error(std::string(kTag) + "Unable to get Audio Event Component!");
    scene().Destroy(*player);
    return;
  }
  const auto mapping =
      std::find_if(audioMaps.begin(), audioMaps.end(),
                   [effect](const AudioMapping& m) { return m.soundEffect == effect; });
  if (mapping == audioMaps.end() || !mapping->audioSource) {
    // Nothing plays; the player goes straight back.
    ReturnSoundToPool(*player);
    return;
  }
  // Initialize reads audioLength to set its timer, so the length must be stored before that call.
  event->audioLength = static_cast<float>(mapping->audioSource->length);
  source->SetClip(mapping->audioSource);
  source->Play();
  event->Initialize();
}

void AudioManager::AudioClick() {
  if (!IsSoundOn(scene()) || !audioClick || !audioSource) {
    return;
  }
  if (audioSource->clip() != audioClick) {
    audioSource->SetClip(audioClick);
  }
  audioSource->Play();
}

void AudioManager::ReturnSoundToPool(engine::Node& player) {
  if (player.destroyed()) {
    return;
  }
  // Removing an earlier entry first keeps a player in the pool at most once; otherwise two sounds
  // could be given the same node.
  std::erase_if(poolItem, [&player](const engine::Ref<engine::Node>& p) { return p == &player; });
  poolItem.emplace_back(&player);
  // Without a pool node, idle players stay under the manager itself.
  player.SetParent(audioPool ? *audioPool : node());
  player.SetActive(false);
}

}  // namespace bloomlet::ui
