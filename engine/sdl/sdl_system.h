#pragma once

#include <string>

namespace bloomlet::engine::sdl {

// SDL with its image, font and mixer libraries, started by the first window
// of the process and stopped with the last.
class SdlSystem {
 public:
  // False, with `error` set, when SDL cannot start its video.
  static bool Acquire(bool offscreen, bool mute, std::string* error);
  static void Release();
  // A sound device is open.
  static bool audio();
};

}  // namespace bloomlet::engine::sdl
