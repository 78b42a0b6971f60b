#pragma once

// The second-PIN panel (hidden until a session key opens it). Node names,
// unique in the scene:
//
//   SecondPin
//     Shade, Panel, DotSlots
//     PinGroup              the grid of nine keys
//     PinParent             holds the tenth key, below the grid
//       Pin0 ... Pin9       the digit keys: Button + PinButton, Label text
//     PinPool               spare holder
//     PinDots               one "PinDot" per digit entered
//     Tries/Try0 ... Try5   try pictures
//     BtnPinConfirm         Button: checks the PIN (enabled at six digits)
//     BtnPinClear           Button: clears the digits
//     BtnPinCancel          Button: closes the panel
//     Title
//
// The keys move between PinGroup and PinParent each time the panel opens.

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::access {
class PinManager;
}

namespace bloomlet::scene {

engine::Node& BuildPinPanel(engine::Node& parent, access::PinManager& pinManager);

}  // namespace bloomlet::scene
