#pragma once

#include <cstdint>

#include "services/store/garden_state.h"
#include "services/store/store_records.h"

namespace bloomlet::services {

// How a purchase was paid.
enum class PurchaseCurrency : std::uint8_t { kDens = 0, kCash = 1, kBankDens = 2 };

// One shop purchase as the purchase ledger keeps it: who bought what, how
// many and for how long, the price and what paid it, on the garden clock.
struct GardenPurchase {
  std::uint32_t userSN = 0;
  std::uint32_t dwItemSN = 0;
  std::uint32_t count = 0;
  std::uint32_t period = 0;  // days as the purchase panel sent them
  std::uint32_t price = 0;   // the total
  PurchaseCurrency currency = PurchaseCurrency::kDens;
  Wallet spent;                // from the buyer's own wallet
  std::uint32_t bankDens = 0;  // from the couple bank book
  GardenSeconds gardenTime = 0;

  bool operator==(const GardenPurchase&) const = default;
};

const char* CurrencyName(PurchaseCurrency currency);

}  // namespace bloomlet::services
