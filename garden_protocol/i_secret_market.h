#pragma once

namespace bloomlet::garden {

// The secret garden's market, as the shop answer refreshes it. Main thread.
class ISecretMarket {
 public:
  virtual ~ISecretMarket() = default;
  virtual void RefreshMarketPage() = 0;
  virtual void UpdateCurrencyValue() = 0;
};

}  // namespace bloomlet::garden
