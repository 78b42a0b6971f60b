#pragma once

#include <cstdint>

namespace bloomlet::garden {

// The secret garden's reward panel: what an opened herb or a mix gave.
// Main thread.
class ISecretRewardDisplay {
 public:
  virtual ~ISecretRewardDisplay() = default;
  virtual void GainReward(bool isMe, std::uint8_t byCouponID, std::uint32_t dwItemSN,
                          std::uint32_t dens, bool mixing) = 0;
  // Empties the queue and hides the panel.
  virtual void CancelReward() = 0;
};

}  // namespace bloomlet::garden
