#pragma once

// The daily love check. Node names, unique in the scene:
//
//   Canvas/Mark                 MarkManager
//   Canvas/MarkPanel            the love check (hidden until opened)
//     HeartGlow                 behind the heart, lit by a mark's arrival
//     HeartNormal               the heart's empty inside, with
//       HeartFill/MarkHeartMask a mask (HeartMask) whose box uncovers
//         HeartMaskStill/HeartFillPicture   the fill up to the marked days
//       HeartOutline
//     HeartMax                  the full heart
//     MarkDays                  the day count's digits
//     InputMarkMessage          the shared message
//     BtnMarkMale, BtnMarkFemale shown only while they can be pressed, with
//                               TxtMarkWho*, MarkIndicator* (an empty
//                               heart), MarkDone* (a marked heart),
//                               MarkAnimButton*, MarkUsed*
//     MarkAnimationMale, MarkAnimationFemale
//                               the "+1" heart: Animator (Mark) and
//                               MarkItemAnim, with MarkAnimation*Effect:
//                               Animator (Effect) and MarkAnimEffect; their
//                               ends light HeartGlow
//     MarkRewardAnimation       a sparkle as a reward arrives
//     MarkReward (MarkReward)   the reward's row: MarkRewardPicture (the
//                               good, or the couple points' Animator),
//                               CouplePointDigits, ItemDigitsParent/ItemDigits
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
