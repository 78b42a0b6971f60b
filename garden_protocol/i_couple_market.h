#pragma once

#include <cstdint>
#include <string>

namespace bloomlet::garden {

// The market's tabs and notice kinds; the values are fixed.
enum class MarketTab : std::uint8_t { Null = 0, Seed = 1, Accessory = 2, Management = 3, Item = 4 };
enum class PurchaseMessage : std::uint8_t { Success = 0, Error = 1 };

// The couple garden's market. Main thread.
class ICoupleMarket {
 public:
  virtual ~ICoupleMarket() = default;
  // Updates the counts of My Items in place while they are shown.
  virtual void RefreshMarketPage() = 0;
  // The notice popup: `msg` for an error, the good's name from the tab's
  // catalogue for a success.
  virtual void LoadPurchaseMessage(PurchaseMessage msgType, const std::string& msg, MarketTab iType,
                                   std::uint32_t itemSN) = 0;
  // Rebuilds the list of the current tab and mode.
  virtual void LoadShopTab() = 0;
  // The Dens, Cash and couple bank labels.
  virtual void UpdateCurrencyValue() = 0;
};

}  // namespace bloomlet::garden
