#pragma once

// A garden page built from sprites of our art, standing in for the field
// until it exists: tiles with their highlights, plants by growth stage and
// condition, bugs, coupons, accessories and counters. Each object is listed
// with the colour a person sees at its centre.

#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/vec.h"

namespace bloomlet::engine {
class Scene;
}

namespace bloomlet::test {

struct ArtProbe {
  std::string what;
  engine::Vec2 world;    // where the object's telling colour is
  engine::Color colour;  // what it should look like there
};

// Adds a camera, a background and the objects; returns where to look.
std::vector<ArtProbe> BuildGardenArtScene(engine::Scene& scene);

}  // namespace bloomlet::test
