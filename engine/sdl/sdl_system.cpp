/*
 * Starts and stops the SDL libraries by counting users under a mutex. The first Acquire sets the
 * hints and starts everything, later ones only add to the count, and the Release that brings it to
 * zero shuts down. Each successful Acquire needs one Release; a failed one is not counted.
 */
#include "engine/sdl/sdl_system.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <mutex>

#include "base/log.h"

namespace bloomlet::engine::sdl {
namespace {

constexpr int kMixChannels = 16;

std::mutex mutex;
int users = 0;
bool audioOpen = false;

}  // namespace

bool SdlSystem::Acquire(bool offscreen, bool mute, std::string* error) {
  const std::lock_guard lock(mutex);
  if (users == 0) {
    if (offscreen) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
      // A driver named in the environment is kept over the silent one.
      if (std::getenv("SDL_AUDIODRIVER") == nullptr) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
      }
      // Else SDL hands the drawn frame to an OpenGL texture each present,
      // which Mesa's software rasteriser draws again on its own threads.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      *error = std::string("SDL cannot start its video: ") + SDL_GetError();
      return false;
    }
    IMG_Init(IMG_INIT_PNG);
    // Missing fonts are only logged, since a window can work without text.
    if (TTF_Init() != 0) {
      Log::Warning(std::string("SDL_ttf cannot start: ") + TTF_GetError());
    }
    // The chain stops at the first failure, and muting skips the audio start altogether.
    // SdlSound::Play then finds audio() false and returns.
    audioOpen = !mute && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
                Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    if (audioOpen) {
      Mix_AllocateChannels(kMixChannels);
    } else if (!mute) {
      Log::Info(std::string("No sound device: ") + SDL_GetError());
    }
  }
  ++users;
  return true;
}

void SdlSystem::Release() {
  const std::lock_guard lock(mutex);
  if (--users > 0) {
    return;
  }
  if (audioOpen) {
    // The mixer closes before SDL_Quit takes down the audio it runs on.
    Mix_CloseAudio();
    audioOpen = false;
  }
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

bool SdlSystem::audio() {
  return audioOpen;
}

}  // namespace bloomlet::engine::sdl
