#pragma once

#include <string>

namespace bloomlet::engine {

// A sound: its name (the last part of its resource path), its length in
// seconds, and the sound file behind it when there is one.
struct AudioClip {
  std::string name;
  double length = 0;
  std::string soundFile;
};

}  // namespace bloomlet::engine
