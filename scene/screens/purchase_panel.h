#pragma once

// The purchase panel of one market: the good, its quantity or period, the
// total and the buy button with its confirmation. Node names, unique in the
// scene (<M> is "Couple" or "Secret"):
//
//   Canvas/<M>Purchase          the panel (hidden until a good is chosen)
//     <M>PurchaseManager        Purchase
//       <M>PurchaseImage, <M>PurchaseName, <M>PurchaseDescription,
//       <M>PurchaseCost         Text: "500 DENS"
//       <M>PurchaseOptions      Dropdown: "10 Qty", "30 Days", …
//       <M>PurchaseFixed        Text: "30 Days" or "Indefinite"
//       <M>PurchaseBadge<Code>  the badge of code 1, 3, 12, 13 or 14
//       Btn<M>PurchaseBuy       Button: opens the confirmation
//       Btn<M>PurchaseClose     Button: hides the panel
//       <M>PurchaseConfirm      the confirmation (hidden)
//         Btn<M>PurchaseConfirm Button: sends the purchase
//         Btn<M>PurchaseBack    Button: back to the panel

#include <string>

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::economy {
class Purchase;
}

namespace bloomlet::scene {

economy::Purchase& BuildPurchasePanel(engine::Node& canvas, const std::string& market);

}  // namespace bloomlet::scene
