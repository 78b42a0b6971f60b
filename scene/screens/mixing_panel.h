#pragma once

// The cauldron's mixing panel. Node names, unique in the scene:
//
//   Canvas/Secret Mix Manager           SecretMixManager
//   Canvas/SecretMixPanel               the panel (hidden)
//     BtnMixCraft, BtnMixMaterial       the tabs
//     MixRows                           rows "Mix Item [SN: …]", each with its BtnMixSelect
//     MixTargetImage, MixTargetName, MixTargetQuantity
//     MixIngredient0..2, MixAmount0..2, MixShortage0..2
//     MixSlider, BtnMixDecrease, BtnMixIncrease
//     BtnMixOptimized (MixOptimizedOff while off), MixCanMix, BtnSecretMix, BtnMixClose
//     MixPopup                          MixPopupText, BtnMixConfirm, BtnMixCancel
//   Canvas/SecretMixScreen              the mix animation (hidden)

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::secret_garden {
class SecretMixManager;
}

namespace bloomlet::scene {

// The manager, the panel and the mix animation on `canvas`.
secret_garden::SecretMixManager& BuildMixingPanel(engine::Node& canvas);

}  // namespace bloomlet::scene
