#pragma once

// The daily love check. Node names, unique in the scene:
//
//   Canvas/Mark                 MarkManager
//   Canvas/MarkPanel            the love check (hidden until opened)
//     HeartNormal, HeartMax, HeartMask, HeartGlow
//     MarkDays                  the day count's digits
//     InputMarkMessage          the shared message
//     BtnMarkMale, BtnMarkFemale with TxtMarkWho*, MarkIndicator*,
//                               MarkDone*, MarkAnimButton*, MarkUsed*
//     MarkAnimationMale, MarkAnimationFemale
//                               Animator (Mark) and MarkItemAnim, with
//                               MarkAnimation*Effect: Animator (Effect) and
//                               MarkAnimEffect; their ends light HeartGlow
//     MarkRewardAnimation, MarkReward (MarkReward)
//     BtnMarkClose
//   MenuBox/BtnLoveCheck        opens the love check

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::economy {
class MarkManager;
}

namespace bloomlet::scene {

economy::MarkManager& BuildLoveCheckPanel(engine::Node& canvas, engine::Node* menuBox);

}  // namespace bloomlet::scene
