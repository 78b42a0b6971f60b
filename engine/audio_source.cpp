/*
 * Plays clips for a node, recording each start in the scene's Audio and passing it to the backend.
 * Whether the main clip still plays is worked out from its start time on the scene clock.
 */
#include "engine/audio_source.h"

#include "engine/audio.h"
#include "engine/backend.h"
#include "engine/clock.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace bloomlet::engine {

void AudioSource::Play() {
  if (!clip_ || !isActiveAndEnabled()) {
    return;
  }
  playing_ = clip_;
  startNanos_ = scene().clock().timeNanos();
  scene().audio().Record({clip_->name, node().Path(), scene().clock().time(), false});
  scene().backend().Play(*clip_, *this);
}

// Leaves playing_ alone, so a one-shot neither replaces the main clip nor shows in isPlaying.
void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip) {
  if (!clip || !isActiveAndEnabled()) {
    return;
  }
  scene().audio().Record({clip->name, node().Path(), scene().clock().time(), true});
  scene().backend().Play(*clip, *this);
}

void AudioSource::Stop() {
  if (playing_) {
    playing_.reset();
    scene().backend().Stop(*this);
  }
}

bool AudioSource::isPlaying() const {
  if (!playing_) {
    return false;
  }
  if (loop_) {
    return true;
  }
  return scene().clock().timeNanos() - startNanos_ < Clock::ToNanos(playing_->length);
}

void AudioSource::OnDisable() {
  Stop();
}

}  // namespace bloomlet::engine
