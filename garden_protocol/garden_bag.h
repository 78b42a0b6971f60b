#pragma once

// Operations on the bags (lists of GardenItemInfo) and the timed item list.

#include <cstdint>
#include <string>

#include "garden_protocol/garden_records.h"

namespace bloomlet::garden {

// Sorts a bag in ascending dwItemSN; equal SNs may change places.
void SortGardenItemInfoList(GardenItemList& toSort);

// Adds `count` of `itemSN`: the first entry with that SN grows, or a new entry
// is appended. Returns true when an entry was appended.
bool AddToBag(GardenItemList& bag, std::uint32_t itemSN, std::uint32_t count);
// As AddToBag, and the bag is sorted when an entry was appended.
void AddToBagAndSort(GardenItemList& bag, std::uint32_t itemSN, std::uint32_t count);

// Takes `count` of `itemSN` from the first entry with that SN; the entry is
// removed when nothing is left. Nothing happens when no entry matches.
void TakeFromBag(GardenItemList& bag, std::uint32_t itemSN, std::uint32_t count);
// Takes one of `itemSN`; the entry stays in the bag even at 0.
void TakeOneWithoutRemoval(GardenItemList& bag, std::uint32_t itemSN);

// Gives every entry with `itemSN` the new time left and expiry text, or
// appends an entry when none has that SN. Returns true when it appended.
bool RefreshSpecialItem(GardenSpecialItemList& items, std::uint32_t itemSN,
                        std::uint32_t remainHour, const std::string& expiryDate);

}  // namespace bloomlet::garden
