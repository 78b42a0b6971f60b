#pragma once

// The auto-mix panel: the products to choose from, then the quantity page.
// Node names:
//
//   Canvas/Secret Auto Mix Manager      SecretAutoMixManager
//   Canvas/SecretAutoMixPanel           the panel (hidden)
//     AutoMixSelectionPage              AutoMixSelections: "AutoMix [SN: …]" rows; BtnAutoMixNext
//     AutoMixQuantityPage               AutoMixProductImage, AutoMixProductName,
//                                       AutoMixRequirements, AutoMixSlider, AutoMixCount,
//                                       BtnAutoMixDecrease, BtnAutoMixIncrease, AutoMixModes
//                                       (BtnAutoMixPotion, BtnAutoMixSeed), BtnAutoMixStart,
//                                       BtnAutoMixBack
//     AutoMixPopup                      AutoMixPopupText, BtnAutoMixConfirm, BtnAutoMixCancel
//     BtnAutoMixClose

#include <cstdint>

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::secret_garden {
class SecretAutoMixManager;
}

namespace bloomlet::scene {

// The products offered, in the order shown.
inline constexpr std::uint32_t kAutoMixProducts[] = {87, 88, 89, 90, 91, 92, 93, 94, 95, 371, 372};

secret_garden::SecretAutoMixManager& BuildAutoMixPanel(engine::Node& canvas);

}  // namespace bloomlet::scene
