#pragma once

#include <cstdint>

namespace bloomlet::garden {

enum class RewardType : std::uint8_t { Dens = 0, Hearts = 1, Item = 2, Seed = 3, Garden = 4 };

// The reward panel: what an opened coupon or a slot machine spin gave. Main thread.
class IRewardDisplay {
 public:
  virtual ~IRewardDisplay() = default;
  virtual void GainReward(bool isMe, RewardType rewardType, std::uint8_t byID, std::uint8_t page,
                          std::uint32_t dwDenAmount, std::uint16_t wHeartAmount,
                          std::uint32_t dwItemSN, std::uint16_t wItemPeriod,
                          std::uint8_t byGender) = 0;
  // A slot machine win, shown at once; its confirm reopens the machine.
  virtual void GainGachaReward(RewardType rewardType, std::uint32_t dwItemSN,
                               std::uint32_t dwItemDuration, std::uint32_t dwItemCount) = 0;
  // Drops the rewards waiting to be shown and hides the panel.
  virtual void CancelReward() = 0;
};

}  // namespace bloomlet::garden
