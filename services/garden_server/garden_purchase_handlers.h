#pragma once

#include "services/garden_server/garden_request.h"

namespace bloomlet::services {

// BuyCountableItem (7): item SN, count, period, a zero word, pay from the
// couple bank book. The good, its price and what the count and period may
// be come from the catalogues; the payment, what it buys and its ledger entry
// are committed together, then both partners are answered (buyer flag 1 to
// the buyer), with the buyer's new balances and the bank book's. Refusals
// (NotEnoughDens, NotEnoughCash and the shop's own codes) change nothing.
void HandleBuyCountableItem(GardenRequest& request);

}  // namespace bloomlet::services
