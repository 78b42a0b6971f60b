#pragma once

// The item collection window on the screen. Node names:
//
//   Canvas/GardenScreen/GardenHud/CgCouponInfo/BtnItemCollect
//                                                   opens the window (the
//                                                   couple garden's only)
//   Canvas/ItemCollect                              the window (hidden)
//     Shade, Panel
//     No Item Text, Content (the entries)
//     ToggleDens, ToggleHearts, ToggleGifts         ItemCollectToggle each
//     BtnCollectHalf, BtnCollectAll, BtnItemCollectClose
//     Confirm Popup: Shade, Panel, Text, BtnConfirmCollect, BtnCancelCollect
//     Title

namespace bloomlet::engine {
class Node;
}
namespace bloomlet::field {
class ItemCollectManager;
}
namespace bloomlet::shell {
class GardenManager;
}

namespace bloomlet::scene {

// Moves the window of `items` onto `canvas` and gives it its switches,
// buttons and entry template; the window counts as a garden window of
// `garden`. Returns the window; null, logged, when `items` has none.
engine::Node* BuildItemCollectPanel(engine::Node& canvas, field::ItemCollectManager& items,
                                    shell::GardenManager& garden);

}  // namespace bloomlet::scene
