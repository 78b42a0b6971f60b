#pragma once

// The templates of the field's objects, with placeholder parts: a plant
// (picture and animation, condition and move effects, care effects, the
// nutrient ring, the condition and harvest boxes) and an accessory (picture,
// animation, move effects).

#include "engine/prefab.h"

namespace bloomlet::engine {
class Resources;
}

namespace bloomlet::field {

engine::Prefab MakePlantTemplate(engine::Resources& resources);
engine::Prefab MakeAccessoryTemplate();

}  // namespace bloomlet::field
