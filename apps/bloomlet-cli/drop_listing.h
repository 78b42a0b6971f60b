#pragma once

// The bugs and coupons of the field listing, and the reward panel's texts.

#include "apps/bloomlet-cli/event_stream.h"

namespace bloomlet::engine {
class Scene;
}

namespace bloomlet::economy {
class Reward;
}

namespace bloomlet::cli {

// Adds "bugs" (lane, position, hit points) and "coupons" (kind, value,
// position) to `listing`, and their readable lines. Main thread.
void AddDropListing(engine::Scene& scene, Json& listing);

// The texts of the reward on the panel.
Json RewardEvent(const economy::Reward& reward);

}  // namespace bloomlet::cli
