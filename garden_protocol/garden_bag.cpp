/*
 * Edits item lists in place, finding entries by a linear search on the SN, so an unsorted bag
 * works too. Edits of a counted bag touch the first match, while the timed list refreshes all
 * matches. Adding an unknown SN appends it, and sorting is a separate step.
 */
#include "garden_protocol/garden_bag.h"

#include <algorithm>

namespace bloomlet::garden {

namespace {

// The pointer refers to an element inside the bag, so use it before the bag is resized or sorted.
GardenItemInfo* FindEntry(GardenItemList& bag, std::uint32_t itemSN) {
  const auto it = std::ranges::find(bag, itemSN, &GardenItemInfo::dwItemSN);
  return it == bag.end() ? nullptr : &*it;
}

}  // namespace

void SortGardenItemInfoList(GardenItemList& toSort) {
  std::ranges::sort(toSort, {}, &GardenItemInfo::dwItemSN);
}

bool AddToBag(GardenItemList& bag, std::uint32_t itemSN, std::uint32_t count) {
  if (GardenItemInfo* entry = FindEntry(bag, itemSN)) {
    entry->dwItemCount += count;
    return false;
  }
  bag.push_back({itemSN, count});
  return true;
}

void AddToBagAndSort(GardenItemList& bag, std::uint32_t itemSN, std::uint32_t count) {
  // A grown count cannot disturb the SN order, so only an append needs the sort.
  if (AddToBag(bag, itemSN, count)) {
    SortGardenItemInfoList(bag);
  }
}

void TakeFromBag(GardenItemList& bag, std::uint32_t itemSN, std::uint32_t count) {
  const auto it = std::ranges::find(bag, itemSN, &GardenItemInfo::dwItemSN);
  if (it == bag.end()) {
    return;
  }
  // This test also guards the unsigned subtraction: taking 5 from 3 erases the entry instead of
  // wrapping.
  if (it->dwItemCount <= count) {
    bag.erase(it);
  } else {
    it->dwItemCount -= count;
  }
}

void TakeOneWithoutRemoval(GardenItemList& bag, std::uint32_t itemSN) {
  if (GardenItemInfo* entry = FindEntry(bag, itemSN); entry != nullptr && entry->dwItemCount > 0) {
    --entry->dwItemCount;
  }
}

bool RefreshSpecialItem(GardenSpecialItemList& items, std::uint32_t itemSN,
                        std::uint32_t remainHour, const std::string& expiryDate) {
  bool matched = false;
  for (GardenSpecialItemInfo& item : items) {
    if (item.dwItemSN == itemSN) {
      item.dwRemainHour = remainHour;
      item.szExpiryDate = expiryDate;
      matched = true;
    }
  }
  if (!matched) {
    items.push_back({itemSN, expiryDate, remainHour});
  }
  return !matched;
}

}  // namespace bloomlet::garden
