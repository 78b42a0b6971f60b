#pragma once

namespace bloomlet::garden {

// The couple garden's market. Main thread.
class ICoupleMarket {
 public:
  virtual ~ICoupleMarket() = default;
  // Updates the counts of My Items in place while they are shown.
  virtual void RefreshMarketPage() = 0;
};

}  // namespace bloomlet::garden
