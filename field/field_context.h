#pragma once

// The garden-wide values the field reads, each with its default when its
// owner is absent: the couple garden, page 0, no window open, expansion
// level 0, no action.

#include <cstdint>

#include "field/action_state.h"
#include "field/i_garden_view.h"

namespace bloomlet::engine {
class Scene;
}

namespace bloomlet::field {

class GardenGridManager;

GardenMode CurrentGardenMode(engine::Scene& scene);
std::int32_t GardenPageOnScreen(engine::Scene& scene);
bool IsGardenUIOpen(engine::Scene& scene);
bool IsPageOnScreen(engine::Scene& scene, std::int32_t page);
std::uint8_t GardenExpandLevel(engine::Scene& scene);
ActionState CurrentAction(engine::Scene& scene);
// The grid of the garden on screen; null when it is absent.
GardenGridManager* ActiveGrid(engine::Scene& scene);
GardenGridManager* CoupleGrid(engine::Scene& scene);
GardenGridManager* SecretGrid(engine::Scene& scene);

}  // namespace bloomlet::field
