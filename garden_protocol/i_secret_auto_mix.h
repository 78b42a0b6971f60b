#pragma once

#include <cstdint>

namespace bloomlet::garden {

// The auto-mix screen's run, as the mix answers and the garden screen reach
// it. Main thread.
class ISecretAutoMix {
 public:
  virtual ~ISecretAutoMix() = default;
  // A run is under way.
  virtual bool bAutoMix() const = 0;
  // One answer of the run; `itemSN` 0 means Dens.
  virtual void GainReward(std::uint32_t itemSN, std::uint32_t itemCount) = 0;
  // Ends a run without its final message.
  virtual void StopAutoMix() = 0;
  // Hides the auto-mix panel and ends a run.
  virtual void CloseAutoMix() = 0;
};

}  // namespace bloomlet::garden
