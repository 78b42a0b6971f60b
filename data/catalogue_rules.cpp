/*
 * Stateless rules that turn a row's two prices into a sales type or a purchasable flag, and names
 * into display form. In the goods and secret-item rules, a price of 1 beside a larger one selects
 * the larger one's currency, and pairs that no rule covers leave the caller's `current` type.
 */
#include "data/catalogue_rules.h"

namespace bloomlet::data {
namespace {

char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::string UppercaseString(std::string_view name) {
  std::string result;
  result.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char lower = LowerAscii(name[i]);
    // The test reads the source character before this one, so "rED rose-BUD" becomes "Red
    // Rose-bud".
    result.push_back((i == 0 || name[i - 1] == ' ') ? UpperAscii(lower) : lower);
  }
  return result;
}

GoodsSalesType GoodsSalesTypeOf(int32_t den, int32_t cash, GoodsSalesType current) {
  if (den == 1 && cash == 1) {
    return GoodsSalesType::HIDDEN;
  }
  if (den == 1 && cash > 1) {
    return GoodsSalesType::CASH;
  }
  if (den > 1 && cash == 1) {
    return GoodsSalesType::DENS;
  }
  // Reached when both prices exceed 1 or when either is below 1: den 5 with cash 9 keeps
  // `current`.
  return current;
}

GoodsSalesType SecretAccessorySalesTypeOf(int32_t den, int32_t cash, GoodsSalesType current) {
  if (den == 0 && cash == 0) {
    return GoodsSalesType::HIDDEN;
  }
  return GoodsSalesTypeOf(den, cash, current);
}

ItemSalesType CoupleItemSalesTypeOf(int32_t den, int32_t cash, ItemSalesType column) {
  return (den == 1 && cash == 1) ? ItemSalesType::HIDDEN : column;
}

ItemSalesType SecretItemSalesTypeOf(int32_t SN, int32_t den, int32_t cash, ItemSalesType current) {
  if (den == 1 && cash == 1) {
    return ItemSalesType::HIDDEN;
  }
  if (den == 1 && cash > 1) {
    // The SN matters only for a cash sale: SN 70 at den 20 and cash 1 still gives DENS.
    if (SN == 70 || SN == 119 || SN == 294) {
      return ItemSalesType::DURATIONALCASH;
    }
    if (SN >= 304 && SN <= 306) {
      return ItemSalesType::DAYS30CASH;
    }
    return ItemSalesType::CASH;
  }
  if (den > 1 && cash == 1) {
    return ItemSalesType::DENS;
  }
  // A den of 0 hides the item at any cash price, while den 1 with cash 0 keeps `current`.
  return den == 0 ? ItemSalesType::HIDDEN : current;
}

bool CouplePlantPurchasable(std::string_view parts) {
  return parts == "s";
}

bool SecretPlantPurchasable(int32_t den, int32_t cash) {
  return !(den == 1 && cash == 1);
}

bool ItemSalesTypeFromValue(int64_t value, ItemSalesType& type) {
  // Switching on the full 64-bit value before the cast rejects large numbers instead of narrowing
  // them; on false, `type` is left untouched.
  switch (value) {
    case 0:
    case 2:
    case 3:
    case 7:
    case 8:
      type = static_cast<ItemSalesType>(value);
      return true;
    default:
      return false;
  }
}

}  // namespace bloomlet::data
