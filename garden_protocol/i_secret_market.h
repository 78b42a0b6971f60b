#pragma once

namespace bloomlet::garden {

// The secret market, refreshed when the secret bags change. Main thread.
class ISecretMarket {
 public:
  virtual ~ISecretMarket() = default;
  virtual void RefreshMarketPage() = 0;
};

}  // namespace bloomlet::garden
