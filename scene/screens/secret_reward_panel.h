#pragma once

// The secret garden's reward panel. Node names:
//
//   Canvas/Secret Reward Manager        SecretRewardManager
//   Canvas/SecretGainItem               SecretReward (hidden): SecretRewardImage,
//                                       SecretRewardName, SecretRewardQuantity,
//                                       SecretRewardCost, SecretRewardDescription,
//                                       SecretRewardDigits, BtnSecretRewardConfirm

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::secret_garden {
class SecretRewardManager;
}

namespace bloomlet::scene {

secret_garden::SecretRewardManager& BuildSecretRewardPanel(engine::Node& canvas);

}  // namespace bloomlet::scene
