#pragma once

// The VIP panel (hidden until opened). Node names, unique in the scene:
//
//   VIPPanel
//     Shade, Panel
//     VIPExpiry             Text: the membership's end, or "No VIP Membership"
//     VIPUsername           Text: the user name
//     RedemptionCode        InputField
//     ConfirmUsername       InputField: the user name typed again
//     BtnRedeem             Button: redeems the code
//     BtnVIPClose           Button: hides the panel
//     Title

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::access {
class VIPManager;
}

namespace bloomlet::scene {

engine::Node& BuildVipPanel(engine::Node& parent, access::VIPManager& vipManager);

}  // namespace bloomlet::scene
