#pragma once

// The two market screens, their purchase panels and the garden screen's Shop
// and My items buttons. Node names, unique in the scene (<M> is "Couple" or
// "Secret"):
//
//   GardenHud/BtnShop, BtnMyItems       Buttons: the market of the garden on screen
//   Canvas/<M>MarketManager             CoupleMarketManager or SecretMarketManager
//   Canvas/<M>Market                    its panel (hidden until opened)
//       <M>MyShop, <M>MyItem            the mode's title: "Shop" or "My Items"
//       Btn<M>MarketMode                Button: Shop ⇄ My Items
//       Btn<M>MarketClose               Button: hides the market
//       Btn<M>Tab<Name>                 MarketTabButton: Seeds, Accessories, Goods, Items
//       <M>ShopScroll/<M>ShopContent    the rows, four to a line
//         <M>Row<N>                     MarketItem; its Button is the row tap
//           <M>RowName<N>, <M>RowCost<N>, <M>RowImage<N>, <M>RowBadge<Code>_<N>
//           Btn<M>RowBuy<N>, Btn<M>RowUse<N>, Btn<M>RowUnuse<N>
//       <M>Pool                         the spare rows (hidden)
//       Txt<M>Dens, Txt<M>Cash, Txt<M>BankDens
//       Btn<M>BankCheck                 Button: pay from the couple bank; <M>CheckOn/Off
//       <M>MarketNotice                 the notice (hidden)
//         <M>NoticeBody/<M>NoticeText, Btn<M>NoticeOk
//   Canvas/<M>Purchase                  see purchase_panel.h

#include <vector>

#include "engine/ref.h"

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::shell {
class GardenManager;
}

namespace bloomlet::scene {

// The market panels, to be counted among the garden's windows.
std::vector<engine::Ref<engine::Node>> BuildMarketPanels(engine::Node& canvas,
                                                         shell::GardenManager& garden);

}  // namespace bloomlet::scene
