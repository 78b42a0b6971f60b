#pragma once

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::economy {
class RewardManager;
}

namespace bloomlet::scene {

// The reward panel ("GainItem", hidden) under `canvas` and its manager.
economy::RewardManager& BuildRewardPanel(engine::Node& canvas);

}  // namespace bloomlet::scene
