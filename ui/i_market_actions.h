#pragma once

// The care action controller as the market starts an action from a My Items
// row. Provided by the action manager in the scene; an absent one is
// skipped. Main thread.

#include <cstdint>
#include <memory>
#include <string>

namespace bloomlet::engine {
struct AnimationSet;
}

namespace bloomlet::ui {

class IMarketActions {
 public:
  // The action states a market row starts, with the action manager's values.
  enum class State : int { Sow = 1, Nutrients = 8, Settings = 10, Expansion = 12 };

  virtual ~IMarketActions() = default;
  virtual void SetPlantSeedId(std::uint32_t sn) = 0;
  virtual void SetAccessoryId(std::uint32_t sn) = 0;
  virtual void SetBoosterId(std::uint32_t sn) = 0;
  virtual void StartMarketAction(State state, const std::string& txtAction,
                                 std::shared_ptr<const engine::AnimationSet> animator) = 0;
  // The secret garden, the couple garden's first page, or page 2 once bought.
  virtual bool CanAction() = 0;
};

}  // namespace bloomlet::ui
