#pragma once

#include "engine/component.h"

namespace bloomlet::engine {

// Clips what the children of its node draw to the node's box: its image's
// size, else its hit area's.
class RectMask : public Component {};

}  // namespace bloomlet::engine
