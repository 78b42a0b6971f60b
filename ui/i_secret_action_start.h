#pragma once

#include <cstdint>
#include <memory>

namespace bloomlet::engine {
struct AnimationSet;
}

namespace bloomlet::ui {

// The secret garden's tools that its own goods start (a secret market's My
// Items row): a secret seed to sow, a plot deed to open a tile. Provided by
// the care action manager, which takes the tool in hand with the row's
// action animation, plays its sound and tells the partner. Main thread.
class ISecretActionStart {
 public:
  virtual ~ISecretActionStart() = default;
  virtual void StartSecretSow(std::uint32_t seedSN,
                              std::shared_ptr<const engine::AnimationSet> animation) = 0;
  virtual void StartSecretExpansion(std::shared_ptr<const engine::AnimationSet> animation) = 0;
};

}  // namespace bloomlet::ui
