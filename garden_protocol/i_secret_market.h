#pragma once

#include <cstdint>
#include <string>

#include "garden_protocol/i_couple_market.h"

namespace bloomlet::garden {

// The secret garden's market, as the shop answer refreshes it and tells the
// buyer there how the purchase went. Main thread.
class ISecretMarket {
 public:
  virtual ~ISecretMarket() = default;
  virtual void RefreshMarketPage() = 0;
  virtual void LoadPurchaseMessage(PurchaseMessage msgType, const std::string& msg, MarketTab iType,
                                   std::uint32_t itemSN) = 0;
  virtual void UpdateCurrencyValue() = 0;
};

}  // namespace bloomlet::garden
