#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::field {

// One bug lane: bugs walk from the start tile to the end tile.
struct WormLocation {
  std::uint8_t byID = 0;
  engine::Ref<engine::Node> startPoint;
  engine::Ref<engine::Node> endPoint;
};

// The lanes of the garden's bugs, set when the couple grid is built; the bug
// manager is (or carries) this component.
class WormLanes : public engine::Component {
 public:
  std::vector<WormLocation> wormLocation;
};

}  // namespace bloomlet::field
