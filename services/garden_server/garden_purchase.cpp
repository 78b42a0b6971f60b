/*
 * Applies one checked order to a pending garden change: payment first, then delivery, then the
 * ledger entry and the buyer's answer. MakePurchase drives it: Pay picks the purse, then
 * DeliverTimed handles special items and DeliverCounted the other kinds. Wallet money is only
 * recorded in the ledger entry's `spent`, while bank book Dens are taken from `change.next` at
 * once. Since a delivery can still fail after that, a refused change may already be altered and
 * must not be committed.
 */
#include "services/garden_server/garden_purchase.h"

#include <algorithm>
#include <limits>

#include "services/garden_server/garden_messages.h"
#include "services/garden_server/garden_results.h"

namespace bloomlet::services {
namespace {

constexpr std::uint64_t kMaxDWord = std::numeric_limits<std::uint32_t>::max();
constexpr GardenSeconds kHour = 3600;
// A good without time limit is told to the client as running until then,
// which it shows as "Permanent".
constexpr GardenSeconds kPermanentUntil = 3818447940;  // 2090-12-31 23:59 UTC
constexpr const char* kPermanentText = "2090-12-31 23:59";

constexpr std::uint32_t kCoupleBankBook = 367;
constexpr std::uint32_t kGardenPage2 = 495;
// A timed good that sets byExpandLevel. The level is the good's own, not a step up, so delivering
// it twice gives the same level.
struct Expansion {
  std::uint32_t itemSN;
  std::uint8_t level;
};
constexpr Expansion kExpansions[] = {{68, 1}, {69, 2}, {292, 3}};

constexpr std::uint32_t kWater = 12;
constexpr std::uint32_t kFertilizer = 13;
constexpr std::uint32_t kNutrients = 14;

// Takes `total` from `wallet` or the bank book into `purchase`; the refusal
// code, or Success.
std::uint8_t Pay(const ShopGood& good, bool fromBank, const Wallet& wallet, GardenSeconds now,
                 GardenChange& change, GardenPurchase& purchase) {
  const std::uint32_t total = purchase.price;
  if (good.cash) {
    // Event Cash is spent first, then Cash.
    if (std::uint64_t{wallet.cash} + wallet.eventCash < total) {
      return GardenResult::NotEnoughCash;
    }
    purchase.currency = PurchaseCurrency::kCash;
    // With 30 event Cash, 100 Cash and a total of 50, this takes 30 and then 20. The check above
    // ensures that the rest fits in wallet.cash.
    purchase.spent.eventCash = std::min(wallet.eventCash, total);
    purchase.spent.cash = total - purchase.spent.eventCash;
    return GardenResult::Success;
  }
  if (fromBank) {
    if (RunningItem(change.next, kCoupleBankBook, now) == nullptr) {
      return GardenResult::NoBankBook;
    }
    if (change.next.dwCoupleBankDen < total) {
      return GardenResult::NotEnoughDens;
    }
    change.next.dwCoupleBankDen -= total;
    purchase.currency = PurchaseCurrency::kBankDens;
    purchase.bankDens = total;
    return GardenResult::Success;
  }
  if (wallet.den < total) {
    return GardenResult::NotEnoughDens;
  }
  purchase.currency = PurchaseCurrency::kDens;
  purchase.spent.den = total;
  return GardenResult::Success;
}

// Adds `count` to `counter`; false when it would pass 32 bits.
bool AddCount(std::uint32_t& counter, std::uint32_t count) {
  // The sum is widened first: 4294967290 + 10 is refused as 4294967300, where 32 bits would wrap
  // to 4.
  if (std::uint64_t{counter} + count > kMaxDWord) {
    return false;
  }
  counter += count;
  return true;
}

// Leaves the bag untouched and returns false when the SN's count would pass 32 bits. With
// `sortNew`, an SN not yet in the bag causes a re-sort by SN; otherwise the order is as AddToBag
// leaves it.
bool AddToShopBag(std::vector<GardenBagItem>& bag, std::uint32_t itemSN, std::uint32_t count,
                  bool sortNew) {
  if (std::uint64_t{BagCount(bag, itemSN)} + count > kMaxDWord) {
    return false;
  }
  // Must be asked before AddToBag, which puts the SN in the bag.
  const bool isNew = std::none_of(bag.begin(), bag.end(), [itemSN](const GardenBagItem& item) {
    return item.dwItemSN == itemSN;
  });
  AddToBag(bag, itemSN, count);
  if (isNew && sortNew) {
    std::stable_sort(bag.begin(), bag.end(), [](const GardenBagItem& a, const GardenBagItem& b) {
      return a.dwItemSN < b.dwItemSN;
    });
  }
  return true;
}

// A countable good into its bag or counter; false when a count would pass 32
// bits.
bool DeliverCounted(GardenState& garden, const ShopGood& good, std::uint32_t count) {
  switch (good.kind) {
    case ShopKind::kSeed:
      return AddToShopBag(garden.mySeed, good.itemSN, count, false);
    case ShopKind::kSecretSeed:
      return AddToShopBag(garden.mySecretSeed, good.itemSN, count, false);
    case ShopKind::kManagement:
      if (good.itemSN == kWater) {
        return AddCount(garden.dwWaterCount, count);
      }
      if (good.itemSN == kFertilizer) {
        return AddCount(garden.dwFertilizerCount, count);
      }
      if (good.itemSN == kNutrients) {
        return AddCount(garden.dwVitaminCount, count);
      }
      return AddToShopBag(garden.myManagement, good.itemSN, count, true);
    case ShopKind::kAccessory:
      return AddToShopBag(garden.myAccessories, good.itemSN, count, false);
    case ShopKind::kSecretAccessory:
      return AddToShopBag(garden.mySecretItem, good.itemSN, count, false);
    // Special items go through DeliverTimed; one passed here would return false, which
    // MakePurchase reports as TooMuch.
    case ShopKind::kItem:
      break;
  }
  return false;
}

// A timed good among the special items: a running one is extended by
// `duration`, an expired or new one runs `duration` from `now`; a duration
// of 0 gives it no time limit. Every entry of the SN gets the new expiry.
GardenSeconds DeliverTimed(GardenState& garden, std::uint32_t itemSN, GardenSeconds duration,
                           GardenSeconds now) {
  const GardenTimedItem* running = RunningItem(garden, itemSN, now);
  // Worked out before the loop overwrites the entries. A day (86400) bought with an hour left ends
  // at now + 90000. A running item with expiry 0 would give 0 + duration, a time near the epoch,
  // so MakePurchase refuses those before it gets here.
  const GardenSeconds expiresAt =
      duration == 0 ? 0 : (running != nullptr ? running->expiresAt : now) + duration;
  bool found = false;
  for (GardenTimedItem& item : garden.myItem) {
    if (item.dwItemSN == itemSN) {
      item.expiresAt = expiresAt;
      found = true;
    }
  }
  if (!found) {
    garden.myItem.push_back({itemSN, expiresAt});
  }
  for (const Expansion& expansion : kExpansions) {
    if (expansion.itemSN == itemSN) {
      garden.byExpandLevel = expansion.level;
    }
  }
  if (itemSN == kGardenPage2) {
    garden.bySecondPage = 1;
  }
  return expiresAt;
}

// Whole hours are rounded down but never below 1: 5400 seconds left gives 1, and so does 1800. An
// expiry of 0 means no limit and is counted to kPermanentUntil instead.
void SetExpiry(wire::BuyCountableItemAnswer& answer, GardenSeconds expiresAt, GardenSeconds now) {
  if (expiresAt == 0) {
    answer.dwRemainHour = static_cast<std::uint32_t>(std::max<GardenSeconds>(
        1, std::min<GardenSeconds>((kPermanentUntil - now) / kHour, kMaxDWord)));
    answer.szExpiryDate = kPermanentText;
    return;
  }
  answer.dwRemainHour = static_cast<std::uint32_t>(
      std::clamp<GardenSeconds>((expiresAt - now) / kHour, 1, kMaxDWord));
  answer.szExpiryDate = ExpiryText(expiresAt);
}

}  // namespace

std::uint8_t MakePurchase(GardenChange& change, const PurchaseOrder& purchase, const Wallet& wallet,
                          GardenSeconds now, wire::BuyCountableItemAnswer& answer) {
  const ShopGood& good = purchase.good;
  const std::uint32_t itemSN = good.itemSN;
  if (good.kind == ShopKind::kItem) {
    const GardenTimedItem* running = RunningItem(change.next, itemSN, now);
    if (running != nullptr && running->expiresAt == 0) {
      return GardenResult::HeldForGood;
    }
  }
  GardenPurchase entry;
  entry.userSN = purchase.buyerSN;
  entry.dwItemSN = itemSN;
  entry.count = purchase.order.count;
  entry.period = purchase.order.period;
  entry.price = purchase.total;
  entry.gardenTime = now;
  // Paying comes before delivery, so buying the bank book itself with bank Dens needs one that is
  // already running.
  if (const std::uint8_t paid = Pay(good, purchase.fromBank, wallet, now, change, entry);
      paid != GardenResult::Success) {
    return paid;
  }
  answer = {};
  answer.byBuyer = 1;
  answer.dwItemSN = itemSN;
  answer.dwCount = purchase.order.count;
  answer.byItemType = ShopItemType(good);
  if (good.kind == ShopKind::kItem) {
    SetExpiry(answer, DeliverTimed(change.next, itemSN, purchase.order.duration, now), now);
    // Only the first book sets the bank's number; a renewal keeps the one it has.
    if (itemSN == kCoupleBankBook && change.next.dwCoupleBankSN == 0) {
      change.next.dwCoupleBankSN = purchase.weddingSN;
    }
  } else if (!DeliverCounted(change.next, good, purchase.order.count)) {
    return GardenResult::TooMuch;
  }
  change.TouchDocument();
  change.Purchased(entry);
  // The wallet itself is unchanged, so the new balances are worked out here. Pay has checked the
  // amounts against them, so none drops below zero; the bank's figure already has the payment
  // taken off.
  answer.dwUserDen = wallet.den - entry.spent.den;
  answer.dwUserCash = wallet.cash - entry.spent.cash;
  answer.dwUserEventCash = wallet.eventCash - entry.spent.eventCash;
  answer.dwCoupleBankDen = change.next.dwCoupleBankDen;
  return GardenResult::Success;
}

}  // namespace bloomlet::services
