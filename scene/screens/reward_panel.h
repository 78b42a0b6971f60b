#pragma once

// The reward panel: what an opened coupon or a spin gave, one reward at a
// time. Node names, unique in the scene:
//
//   Canvas/Reward Manager     RewardManager
//   Canvas/GainItem           Reward (hidden until a reward is shown)
//     Shade, Panel
//     ItemImage               Image: the good's picture
//     TxtName, TxtQuantity, TxtCost, TxtDescription
//     RewardAnimation         Image, Animator: the Dens or couple-point animation
//     NumberHolder            the amount's digits, under the animation
//     BtnRewardConfirm        Button: the next reward, or closes the panel

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::economy {
class RewardManager;
}

namespace bloomlet::scene {

economy::RewardManager& BuildRewardPanel(engine::Node& canvas);

}  // namespace bloomlet::scene
