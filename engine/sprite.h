#pragma once

#include <string>

#include "engine/vec.h"

namespace bloomlet::engine {

// A picture: its name (the last part of its resource path), its size in
// world units, and the image file behind it when there is one (a windowed
// backend draws it; the headless one needs only the size).
struct Sprite {
  std::string name;
  Vec2 size;
  std::string imageFile;
};

}  // namespace bloomlet::engine
