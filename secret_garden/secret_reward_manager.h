#pragma once

#include <cstdint>
#include <deque>

#include "base/event.h"
#include "engine/ref.h"
#include "engine/singleton.h"
#include "garden_protocol/i_secret_reward_display.h"
#include "secret_garden/secret_reward.h"

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::secret_garden {

// Shows what a herb pick-up or a mix gave, one reward at a time from a
// queue; once mixing results are confirmed, the mixing panel recounts.
class SecretRewardManager : public engine::Singleton<SecretRewardManager>,
                            public garden::ISecretRewardDisplay {
 public:
  static constexpr std::uint32_t kSpecialSeed = 270;

  // The panel object; its SecretReward is found on first use.
  engine::Ref<engine::Node> GainItem;
  engine::Ref<SecretReward> reward;
  std::deque<SecretRewardData> rewardList;
  bool bMixing = false;

  // Raised when a reward is shown on the panel.
  bloomlet::Event<const SecretReward&> OnRewardShown;

  void GainReward(bool isMe, std::uint8_t byCouponID, std::uint32_t dwItemSN, std::uint32_t dens,
                  bool mixing) override;
  void LoadNextItem();
  void CancelReward() override;
  bool IsShowing() const;

 protected:
  void OnAwake() override;
  void OnDestroyed() override;

 private:
  SecretReward* Panel();
  void LoadItem(SecretReward& panel);
};

}  // namespace bloomlet::secret_garden
