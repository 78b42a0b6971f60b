#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio_clip.h"
#include "engine/component.h"

namespace bloomlet::engine {

// Plays a clip. Headless it "plays" for the clip's length on scene time;
// every play is recorded in the scene's Audio.
class AudioSource : public Component {
 public:
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  void SetVolume(float volume) { volume_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume); }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  // Plays `clip()` from its start; nothing without a clip or while the
  // source is not active and enabled.
  void Play();
  // Plays `clip` once over whatever plays, without making it the clip.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip);
  void Stop();
  // `clip()` started by Play and not yet at its end (always, when looping).
  bool isPlaying() const;

  void OnDisable() override;

 private:
  std::shared_ptr<const AudioClip> clip_;
  std::shared_ptr<const AudioClip> playing_;
  std::int64_t startNanos_ = 0;
  float volume_ = 1;
  bool loop_ = false;
};

}  // namespace bloomlet::engine
