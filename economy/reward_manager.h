#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "base/event.h"
#include "economy/reward.h"
#include "engine/ref.h"
#include "engine/singleton.h"
#include "garden_protocol/i_reward_display.h"

namespace bloomlet::engine {
class Node;
struct AnimationSet;
struct Sprite;
}  // namespace bloomlet::engine

namespace bloomlet::economy {

// Shows what opened coupons gave, one reward at a time from a queue, and
// what a slot machine spin gave, at once.
class RewardManager : public engine::Singleton<RewardManager>, public garden::IRewardDisplay {
 public:
  static constexpr std::uint32_t kDensX2SN = 1999;
  static constexpr std::uint32_t kExpX2SN = 1998;
  static constexpr std::uint32_t kCouplePointX2SN = 16097;
  static constexpr std::uint32_t kCouplePointsSN = 6929;
  static constexpr std::uint32_t kTimedGoodSN = 99;

  // The reward panel object; its Reward component is found on first use.
  engine::Ref<engine::Node> GainItem;
  std::shared_ptr<const engine::AnimationSet> denAnimatorController;
  std::shared_ptr<const engine::AnimationSet> coupleAnimatorController;
  std::shared_ptr<const engine::Sprite> itemDensX2;
  std::shared_ptr<const engine::Sprite> itemExpX2;
  std::shared_ptr<const engine::Sprite> itemCouplePointX2;
  std::shared_ptr<const engine::Sprite> itemBox;
  engine::Ref<Reward> reward;
  std::deque<RewardData> rewardList;

  // Raised when a reward is shown on the panel.
  bloomlet::Event<const Reward&> OnRewardShown;

  void GainReward(bool isMe, RewardType rewardType, std::uint8_t byID, std::uint8_t page,
                  std::uint32_t dwDenAmount, std::uint16_t wHeartAmount, std::uint32_t dwItemSN,
                  std::uint16_t wItemPeriod, std::uint8_t byGender) override;
  void GainGachaReward(RewardType rewardType, std::uint32_t dwItemSN, std::uint32_t dwItemDuration,
                       std::uint32_t dwItemCount) override;
  // Shows the next queued coupon reward or closes the panel; after a slot
  // machine reward (`isGacha`) it closes and reopens the machine.
  void LoadNextItem(bool isGacha);
  void CancelReward() override;
  bool IsShowing() const;

 protected:
  void OnAwake() override;
  void OnDestroyed() override;

 private:
  Reward* Panel();
  void ShowPanel(bool show);
  void LoadItem(Reward& panel);
  void LoadAvatarItem(Reward& panel);
  void LoadSeed(Reward& panel);
  void LoadGachaItem(Reward& panel);
  void LoadGardenGood(Reward& panel);
  void LoadGachaAvatarItem(Reward& panel);
};

}  // namespace bloomlet::economy
