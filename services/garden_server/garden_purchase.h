#pragma once

#include <cstdint>

#include "garden_wire/shop_messages.h"
#include "services/garden_server/couple_garden.h"
#include "services/garden_server/garden_shop.h"
#include "services/store/store_records.h"

namespace bloomlet::services {

// One purchase checked against the catalogues and the panel's options.
struct PurchaseOrder {
  ShopGood good;
  ShopOrder order;
  std::uint32_t total = 0;  // unit price times the order's multiplier
  bool fromBank = false;    // Dens from the couple bank book
  std::uint32_t buyerSN = 0;
  std::uint32_t weddingSN = 0;
};

// Pays for `purchase` from `wallet` (the buyer's, as the store holds it) or
// the bank book of `change`, and puts what it buys into `change`, with its
// ledger entry, at garden time `now`. Returns Success with `answer` filled
// for the buyer, or the refusal (NotEnoughDens, NotEnoughCash, NoBankBook,
// HeldForGood, TooMuch), leaving `change` to be dropped.
std::uint8_t MakePurchase(GardenChange& change, const PurchaseOrder& purchase, const Wallet& wallet,
                          GardenSeconds now, wire::BuyCountableItemAnswer& answer);

}  // namespace bloomlet::services
