#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace bloomlet::engine {
struct AudioClip;
class AudioSource;
}  // namespace bloomlet::engine

namespace bloomlet::engine::sdl {

// Clips played through SDL_mixer: each sound file loaded once, each source's
// playing channels remembered so that stopping the source halts them. Plays
// nothing without a sound device.
class SdlSound {
 public:
  SdlSound() = default;
  ~SdlSound();
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  void Play(const AudioClip& clip, const AudioSource& source);
  void Stop(const AudioSource& source);

 private:
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<const AudioSource*, std::vector<std::pair<int, Mix_Chunk*>>> channels_;
};

}  // namespace bloomlet::engine::sdl
