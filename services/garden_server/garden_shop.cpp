/*
 * Turns an item SN into a good with its price, then tests whether a purchase of it is valid. The
 * functions keep no state and change nothing they are given. FindShopGood searches the catalogues
 * and fills a ShopGood, whose kind and payment type decide which rules CheckOrder applies and
 * which byte ShopItemType gives. NotOffered is separate: it looks only at the SN and the couple's
 * garden, with RunningItem for timed items, so a purchase needs both it and CheckOrder to agree.
 */
#include "services/garden_server/garden_shop.h"

#include <algorithm>
#include <initializer_list>

#include "data/catalogues.h"

namespace bloomlet::services {
namespace {

using data::GoodsSalesType;
using data::ItemSalesType;

constexpr GardenSeconds kDay = 86400;
// A code rather than a number of days: an item bought with it gets duration 0, no time limit.
constexpr std::uint32_t kPermanentPeriod = 999;
constexpr std::uint32_t kYearPeriod = 364;
// Goods the panel always sends as permanent.
constexpr std::uint32_t kAlwaysPermanent[] = {329, 330};

constexpr std::uint32_t kWater = 12;
constexpr std::uint32_t kFertilizer = 13;
constexpr std::uint32_t kNutrients = 14;

// A rental's price does not grow in step with its days: at a unit price of 100, 30 days cost 100,
// 90 days 200 and 365 days 600.
struct RentalOption {
  std::uint32_t days;
  std::uint32_t multiplier;
};
constexpr RentalOption kRentals[] = {{30, 1}, {90, 2}, {365, 6}};

// The threshold is inclusive: 100000 points are enough for 368, 99999 are not.
struct RatingNeed {
  std::uint32_t itemSN;
  std::uint32_t gardenPoints;
};
constexpr RatingNeed kRatingNeeds[] = {{368, 100000}, {369, 140000}, {370, 180000}};

struct LevelGood {
  std::uint32_t itemSN;
  std::uint8_t level;  // the expansion level it is offered at
};
// The level must match exactly, not just be reached: at level 2 only 292 of these four is offered.
constexpr LevelGood kLevelGoods[] = {{68, 0}, {69, 1}, {292, 2}, {495, 3}};
constexpr std::uint32_t kGardenPage2 = 495;
constexpr std::uint32_t kLoveCheck = 214;
constexpr std::uint32_t kMandrakeGoods[] = {238, 239};
constexpr std::uint32_t kDenMoleCollector = 70;
constexpr std::uint32_t kHoneyBee = 119;

// The first record with the SN wins. The pointer leads into the catalogue's own vector, so it
// lasts only as long as that vector is left unchanged.
template <typename Record>
const Record* FindIn(const std::vector<Record>& records, std::uint32_t itemSN) {
  const auto found = std::find_if(records.begin(), records.end(), [itemSN](const Record& r) {
    return static_cast<std::uint32_t>(r.SN) == itemSN;
  });
  return found != records.end() ? &*found : nullptr;
}

// Seeds, accessories and management goods: CASH takes the Cash price.
template <typename Record>
ShopGood Goods(const Record& record, ShopKind kind) {
  // The casts to unsigned rely on SoldGoods having refused negative prices. The closing DENS is
  // only a filler, since CheckOrder reads the item sales type for kItem alone.
  const bool cash = record.salesType == GoodsSalesType::CASH;
  return {static_cast<std::uint32_t>(record.SN), kind,
          static_cast<std::uint32_t>(cash ? record.cash : record.den), cash, ItemSalesType::DENS};
}

template <typename Record>
std::optional<ShopGood> SoldGoods(const std::vector<Record>& records, std::uint32_t itemSN,
                                  ShopKind kind) {
  const Record* record = FindIn(records, itemSN);
  // Both prices must be 0 or more, even the one not charged: den 50 with cash -1 is refused
  // although the good sells for Dens. Cast to unsigned, -1 would become 4294967295.
  if (record == nullptr || record->salesType == GoodsSalesType::HIDDEN || record->den < 0 ||
      record->cash < 0) {
    return std::nullopt;
  }
  return Goods(*record, kind);
}

std::optional<ShopGood> SoldSeed(const std::vector<data::PlantCSVData>& records,
                                 std::uint32_t itemSN, ShopKind kind) {
  const data::PlantCSVData* record = FindIn(records, itemSN);
  if (record == nullptr || !record->purchasable) {
    return std::nullopt;
  }
  return SoldGoods(records, itemSN, kind);
}

// Items: DENS takes the Den price, every other sales type the Cash price.
std::optional<ShopGood> SoldItem(const std::vector<data::ItemCSVData>& records,
                                 std::uint32_t itemSN) {
  const data::ItemCSVData* record = FindIn(records, itemSN);
  if (record == nullptr || record->salesType == ItemSalesType::HIDDEN || record->den < 0 ||
      record->cash < 0) {
    return std::nullopt;
  }
  const bool cash = record->salesType != ItemSalesType::DENS;
  // The sales type goes along with the price because CheckItemOrder picks the allowed periods by
  // it.
  return ShopGood{itemSN, ShopKind::kItem,
                  static_cast<std::uint32_t>(cash ? record->cash : record->den), cash,
                  record->salesType};
}

bool OneOf(std::uint32_t value, std::initializer_list<std::uint32_t> allowed) {
  return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

template <std::size_t N>
bool Among(std::uint32_t value, const std::uint32_t (&list)[N]) {
  return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

std::optional<ShopOrder> CheckItemOrder(const ShopGood& good, std::uint32_t count,
                                        std::uint32_t period) {
  // Items are sold singly, so their multiplier comes from the period and never from the count.
  if (count != 1) {
    return std::nullopt;
  }
  switch (good.itemSalesType) {
    case ItemSalesType::DAYS30CASH:
      if (period == 30) {
        return ShopOrder{1, period, 1, 30 * kDay};
      }
      return std::nullopt;
    case ItemSalesType::CASH:
      if (period == kPermanentPeriod) {
        return ShopOrder{1, period, 1, 0};
      }
      return std::nullopt;
    case ItemSalesType::DURATIONALCASH:
      // The period must equal one of the listed rentals: 90 gives multiplier 2 and 90 * 86400 =
      // 7776000 seconds, while 60 is refused.
      for (const RentalOption& option : kRentals) {
        if (option.days == period) {
          return ShopOrder{1, period, option.multiplier, option.days * kDay};
        }
      }
      return std::nullopt;
    case ItemSalesType::DENS:
      if (period == 0) {
        return ShopOrder{1, 0, 1, 0};
      }
      return std::nullopt;
    case ItemSalesType::HIDDEN:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ShopGood> FindShopGood(const data::CatalogueSet& catalogues, std::uint32_t itemSN) {
  // A hidden or unpurchasable record does not end the search; a later array may still sell the
  // same SN.
  if (auto good = SoldSeed(catalogues.plants.plantCSVData, itemSN, ShopKind::kSeed)) {
    return good;
  }
  if (auto good = SoldSeed(catalogues.plants.sgPlantCSVData, itemSN, ShopKind::kSecretSeed)) {
    return good;
  }
  if (auto good =
          SoldGoods(catalogues.management.managementCSVData, itemSN, ShopKind::kManagement)) {
    return good;
  }
  if (auto good =
          SoldGoods(catalogues.accessories.accessoriesCSVData, itemSN, ShopKind::kAccessory)) {
    return good;
  }
  if (auto good = SoldGoods(catalogues.accessories.sgAccessoriesCSVData, itemSN,
                            ShopKind::kSecretAccessory)) {
    return good;
  }
  if (auto good = SoldItem(catalogues.items.itemCSVData, itemSN)) {
    return good;
  }
  return SoldItem(catalogues.items.sgItemCSVData, itemSN);
}

std::optional<ShopOrder> CheckOrder(const ShopGood& good, std::uint32_t count,
                                    std::uint32_t period) {
  if (good.kind == ShopKind::kItem) {
    return CheckItemOrder(good, count, period);
  }
  // The condition groups as (listed or cash), so 329 needs period 999 even when it is priced in
  // Dens, while other Dens goods need 364.
  const std::uint32_t expected =
      Among(good.itemSN, kAlwaysPermanent) || good.cash ? kPermanentPeriod : kYearPeriod;
  if (period != expected) {
    return std::nullopt;
  }
  bool allowed = false;
  if (good.kind == ShopKind::kSeed) {
    allowed = OneOf(count, {1, 5, 10, 50, 100});
  } else if (good.kind == ShopKind::kManagement && !good.cash) {
    // Management goods for Dens start at 10; those for Cash fall to the last branch with
    // accessories and secret seeds, where 50 is refused.
    allowed = OneOf(count, {10, 50, 100});
  } else {
    allowed = OneOf(count, {1, 5, 10});
  }
  if (!allowed) {
    return std::nullopt;
  }
  // The price scales with the count: 50 seeds at a unit price of 20 cost 1000. The duration stays
  // 0 even for period 364, which is only checked and passed back.
  return ShopOrder{count, period, count, 0};
}

// The first rule that fails gives the reason. An SN no rule mentions yields an empty string, so an
// empty result does not prove that the shop sells it; FindShopGood settles that.
std::string NotOffered(const GardenState& garden, std::uint32_t itemSN, GardenSeconds now) {
  for (const LevelGood& good : kLevelGoods) {
    if (good.itemSN == itemSN && garden.byExpandLevel != good.level) {
      return "offered at expansion level " + std::to_string(good.level) +
             " only, the garden's is " + std::to_string(garden.byExpandLevel);
    }
  }
  // The level loop has already required level 3 for this SN, so both conditions must hold.
  if (itemSN == kGardenPage2 && garden.bySecondPage != 0) {
    return "the second page is open already";
  }
  // A love check that has run out no longer blocks a new one.
  if (itemSN == kLoveCheck && RunningItem(garden, itemSN, now) != nullptr) {
    return "the couple holds the love check";
  }
  if (Among(itemSN, kMandrakeGoods) && garden.byIsMandrakePet != 0) {
    return "the couple has the mandrake pet";
  }
  if (itemSN == kDenMoleCollector && (garden.byQueenBee != 0 || garden.byHoneyBee != 0)) {
    return "the couple has the Queen Bee or the Honey Bee";
  }
  if (itemSN == kHoneyBee && garden.byQueenBee != 0) {
    return "the couple has the Queen Bee";
  }
  for (const RatingNeed& need : kRatingNeeds) {
    if (need.itemSN == itemSN && garden.dwGardenPoint < need.gardenPoints) {
      return "needs " + std::to_string(need.gardenPoints) + " garden points, the garden has " +
             std::to_string(garden.dwGardenPoint);
    }
  }
  return {};
}

std::uint8_t ShopItemType(const ShopGood& good) {
  switch (good.kind) {
    case ShopKind::kSeed:
      return 0;
    case ShopKind::kSecretSeed:
      return 7;
    case ShopKind::kManagement:
      // Three management goods have bytes of their own; the rest share 4.
      return good.itemSN == kWater        ? 1
             : good.itemSN == kFertilizer ? 2
             : good.itemSN == kNutrients  ? 3
                                          : 4;
    case ShopKind::kAccessory:
      return 5;
    case ShopKind::kSecretAccessory:
    case ShopKind::kItem:
      break;
  }
  return 6;
}

const GardenTimedItem* RunningItem(const GardenState& garden, std::uint32_t itemSN,
                                   GardenSeconds now) {
  const auto found =
      std::find_if(garden.myItem.begin(), garden.myItem.end(), [&](const GardenTimedItem& item) {
        // The end is exclusive: an item with expiresAt 1000 still runs at 999 and is over at 1000.
        // The result points into the garden's own list, so it must not be kept across a change to
        // it.
        return item.dwItemSN == itemSN && (item.expiresAt == 0 || item.expiresAt > now);
      });
  return found != garden.myItem.end() ? &*found : nullptr;
}

}  // namespace bloomlet::services
