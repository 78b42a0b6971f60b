#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/sales_type.h"
#include "services/store/garden_state.h"

namespace bloomlet::data {
struct CatalogueSet;
}  // namespace bloomlet::data

namespace bloomlet::services {

// The shop's goods as the client's catalogues describe them, and what the
// purchase panel can ask for. Prices come from the same tables the client
// lists them from.

// Which catalogue array sells a good.
enum class ShopKind : std::uint8_t {
  kSeed,
  kSecretSeed,
  kManagement,
  kAccessory,
  kSecretAccessory,
  kItem,  // a timed good, kept among the couple's special items
};

struct ShopGood {
  std::uint32_t itemSN = 0;
  ShopKind kind = ShopKind::kSeed;
  std::uint32_t unitPrice = 0;
  bool cash = false;                                              // paid in Cash; otherwise in Dens
  data::ItemSalesType itemSalesType = data::ItemSalesType::DENS;  // items only
};

// The good sold as `itemSN`: the first array, in the order of ShopKind, that
// holds it and sells it (not HIDDEN, purchasable, a price of 0 or more).
std::optional<ShopGood> FindShopGood(const data::CatalogueSet& catalogues, std::uint32_t itemSN);

// A quantity and period the purchase panel sends for a good, and what they
// cost and give.
struct ShopOrder {
  std::uint32_t count = 0;
  std::uint32_t period = 0;
  std::uint32_t multiplier = 0;  // of the unit price
  GardenSeconds duration = 0;    // of a timed good; 0: it has no time limit
};

// None when the purchase panel cannot send `count` and `period` for `good`.
std::optional<ShopOrder> CheckOrder(const ShopGood& good, std::uint32_t count,
                                    std::uint32_t period);

// Why the shop does not offer `itemSN` to `garden` at `now`; empty when it
// does.
std::string NotOffered(const GardenState& garden, std::uint32_t itemSN, GardenSeconds now);

// The item type byte of the shop message for a countable good.
std::uint8_t ShopItemType(const ShopGood& good);

// The couple's entry of `itemSN` among the timed items still running at
// `now` (or without a time limit), if any.
const GardenTimedItem* RunningItem(const GardenState& garden, std::uint32_t itemSN,
                                   GardenSeconds now);

}  // namespace bloomlet::services
