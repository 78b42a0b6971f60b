/*
 * Plays clips on SDL_mixer channels and halts them by source. Play loads a chunk on first use and
 * notes the channel it got; Stop looks those notes up again. The chunks belong to this object and
 * are freed in its destructor, after the channels are halted.
 */
#include "engine/sdl/sdl_sound.h"

#include <SDL_mixer.h>

#include <cmath>

#include "base/log.h"
#include "engine/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/sdl/sdl_system.h"

namespace bloomlet::engine::sdl {

SdlSound::~SdlSound() {
  if (SdlSystem::audio()) {
    Mix_HaltChannel(-1);
  }
  for (auto& [file, chunk] : chunks_) {
    Mix_FreeChunk(chunk);
  }
}

void SdlSound::Play(const AudioClip& clip, const AudioSource& source) {
  if (!SdlSystem::audio() || clip.soundFile.empty()) {
    return;
  }
  Mix_Chunk*& chunk = chunks_[clip.soundFile];
  if (chunk == nullptr) {
    chunk = Mix_LoadWAV(clip.soundFile.c_str());
    if (chunk == nullptr) {
      Log::Warning("Cannot play " + clip.soundFile + ": " + Mix_GetError());
      // The lookup above already inserted a null entry; removing it leaves the file to be tried
      // again next time.
      chunks_.erase(clip.soundFile);
      return;
    }
  }
  const int channel = Mix_PlayChannel(-1, chunk, source.loop() ? -1 : 0);
  if (channel < 0) {
    return;
  }
  Mix_Volume(channel, static_cast<int>(std::lround(source.volume() * MIX_MAX_VOLUME)));
  auto& playing = channels_[&source];
  // Finished channels are dropped at each play, so the list does not grow with every sound.
  std::erase_if(playing, [](const auto& p) { return Mix_Playing(p.first) == 0; });
  playing.emplace_back(channel, chunk);
}

void SdlSound::Stop(const AudioSource& source) {
  const auto it = channels_.find(&source);
  if (it == channels_.end()) {
    return;
  }
  for (const auto& [channel, chunk] : it->second) {
    // SDL_mixer reuses channel numbers, so a channel that now plays another chunk is left alone.
    if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == chunk) {
      Mix_HaltChannel(channel);
    }
  }
  channels_.erase(it);
}

}  // namespace bloomlet::engine::sdl
