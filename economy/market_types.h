#pragma once

// The market's enumerations; the values are fixed.

#include <cstdint>

#include "data/sales_type.h"
#include "garden_protocol/i_couple_market.h"

namespace bloomlet::economy {

using garden::MarketTab;
using garden::PurchaseMessage;
// The item catalogue's sales types; those of the other catalogues share
// their values.
using SalesType = data::ItemSalesType;

enum class MarketShopItem : std::uint8_t { Shop = 0, Item = 1 };
enum class Category : std::uint8_t { Shop = 0, MyItem = 1 };
enum class Currency : std::uint8_t { Den = 0, Cash = 1 };
enum class ItemType : std::uint8_t { Seed = 0, Accessory = 1, Management = 2, Item = 3 };

// Badge codes of the catalogues' `logo`.
inline constexpr int kBadgeNew = 1;
inline constexpr int kBadgeHot = 3;
inline constexpr int kBadgeR = 12;
inline constexpr int kBadgeF = 13;
inline constexpr int kBadgeD = 14;

}  // namespace bloomlet::economy
