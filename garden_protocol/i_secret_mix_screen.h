#pragma once

#include <cstdint>

namespace bloomlet::garden {

// The cauldron's mixing panel, as the mix answers and the garden screen
// reach it. Main thread.
class ISecretMixScreen {
 public:
  virtual ~ISecretMixScreen() = default;
  // An optimized sequence is running.
  virtual bool bAutoMix() const = 0;
  // One answer of the optimized sequence; `itemSN` 0 means Dens.
  virtual void GainReward(std::uint32_t itemSN, std::uint32_t itemCount) = 0;
  // This user's whole-quantity mix was answered: the mix screen goes away.
  virtual void SecretMixDone() = 0;
  // The partner mixed, or a mix failed: the list and shortages are redrawn.
  virtual void SecretMixReset() = 0;
  virtual void LoadMixMenu() = 0;
  // Ends an optimized sequence without its final message.
  virtual void StopAutoMix() = 0;
  // Hides the panel and its popup and ends an optimized sequence.
  virtual void CloseMixUI() = 0;
};

}  // namespace bloomlet::garden
