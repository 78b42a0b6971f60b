/*
 * Maps a purchase currency to a fixed lower-case name, with "?" for a value outside the
 * enumerators.
 */
#include "services/store/garden_purchase.h"

namespace bloomlet::services {

const char* CurrencyName(PurchaseCurrency currency) {
  switch (currency) {
    case PurchaseCurrency::kDens:
      return "dens";
    case PurchaseCurrency::kCash:
      return "cash";
    case PurchaseCurrency::kBankDens:
      return "bank";
  }
  return "?";
}

}  // namespace bloomlet::services
