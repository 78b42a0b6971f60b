#pragma once

// The item collection window on the screen. Node names:
//
//   Canvas/GardenScreen/GardenHud/CgCouponInfo/BtnItemCollect
//                                                   opens the window (the
//                                                   couple garden's only)
//   Canvas/ItemCollect                              the window (hidden)
//     ToggleDens, ToggleHearts, ToggleGifts         ItemCollectToggle each
//     No Item Text, Content (the entries)
//     BtnCollectHalf, BtnCollectAll, BtnItemCollectClose
//     Confirm Popup: Text, BtnConfirmCollect, BtnCancelCollect

namespace bloomlet::engine {
class Node;
}
namespace bloomlet::shell {
class GardenManager;
}

namespace bloomlet::scene {

// Moves the item collection manager's window onto `canvas` and gives it its
// switches, buttons and entry template; the window counts as a garden
// window of `garden`.
void BuildItemCollectPanel(engine::Node& canvas, shell::GardenManager& garden);

}  // namespace bloomlet::scene
