/*
 * Calls the bag functions directly on small lists of SN and count pairs, without a scene or
 * messages. The cases fix which entry is changed when an SN repeats, when an entry is removed and
 * when sorting happens, then do the same for special items.
 */
#include "garden_protocol/garden_bag.h"

#include <gtest/gtest.h>

namespace bloomlet::garden {
namespace {

TEST(GardenBag, AddIncreasesTheFirstMatchingEntry) {
  // SN 5 occurs twice: the first entry grows from 1 to 5, the second keeps its 7, and false
  // reports that nothing was appended.
  GardenItemList bag{{5, 1}, {3, 2}, {5, 7}};
  EXPECT_FALSE(AddToBag(bag, 5, 4));
  EXPECT_EQ(bag, (GardenItemList{{5, 5}, {3, 2}, {5, 7}}));
}

TEST(GardenBag, AddAppendsANewSN) {
  GardenItemList bag{{5, 1}};
  EXPECT_TRUE(AddToBag(bag, 2, 3));
  EXPECT_EQ(bag, (GardenItemList{{5, 1}, {2, 3}}));
}

TEST(GardenBag, AddAndSortSortsOnlyAfterAnAppend) {
  GardenItemList bag{{9, 1}, {4, 1}};
  // Raising 9 leaves the order 9, 4 alone; only the appended 6 triggers the sort.
  AddToBagAndSort(bag, 9, 1);
  EXPECT_EQ(bag, (GardenItemList{{9, 2}, {4, 1}}));
  AddToBagAndSort(bag, 6, 1);
  EXPECT_EQ(bag, (GardenItemList{{4, 1}, {6, 1}, {9, 2}}));
}

TEST(GardenBag, TakeRemovesTheEntryWhenNothingIsLeft) {
  GardenItemList bag{{101, 3}, {102, 1}};
  TakeFromBag(bag, 101, 1);
  EXPECT_EQ(bag, (GardenItemList{{101, 2}, {102, 1}}));
  TakeFromBag(bag, 102, 1);
  EXPECT_EQ(bag, (GardenItemList{{101, 2}}));
}

TEST(GardenBag, TakeMoreThanOwnedEmptiesTheEntryInsteadOfWrapping) {
  GardenItemList bag{{101, 2}};
  // Unsigned 2 - 5 would wrap to a huge count, so taking too many must end at removal.
  TakeFromBag(bag, 101, 5);
  EXPECT_TRUE(bag.empty());
}

TEST(GardenBag, TakeOfAMissingSNChangesNothing) {
  GardenItemList bag{{101, 2}};
  TakeFromBag(bag, 7, 1);
  TakeOneWithoutRemoval(bag, 7);
  EXPECT_EQ(bag, (GardenItemList{{101, 2}}));
}

TEST(GardenBag, TakeOneWithoutRemovalKeepsTheEntryAtZero) {
  GardenItemList bag{{15, 1}};
  TakeOneWithoutRemoval(bag, 15);
  EXPECT_EQ(bag, (GardenItemList{{15, 0}}));
  TakeOneWithoutRemoval(bag, 15);
  EXPECT_EQ(bag, (GardenItemList{{15, 0}}));
}

TEST(GardenBag, SortIsAscendingBySNAcrossTheWholeRange) {
  // 0x90000000 is negative as a signed 32-bit value, so a signed comparison would sort it first.
  GardenItemList bag{{0x90000000u, 1}, {374, 1}, {0, 1}, {0x7FFFFFFFu, 1}, {15, 1}};
  SortGardenItemInfoList(bag);
  EXPECT_EQ(bag, (GardenItemList{{0, 1}, {15, 1}, {374, 1}, {0x7FFFFFFFu, 1}, {0x90000000u, 1}}));
}

TEST(SpecialItems, RefreshUpdatesEveryEntryWithTheSN) {
  GardenSpecialItemList items{{367, "a", 1}, {99, "", 2}, {367, "b", 3}};
  EXPECT_FALSE(RefreshSpecialItem(items, 367, 40, "2030-01-01"));
  EXPECT_EQ(items,
            (GardenSpecialItemList{{367, "2030-01-01", 40}, {99, "", 2}, {367, "2030-01-01", 40}}));
}

TEST(SpecialItems, RefreshAppendsWhenNoEntryMatches) {
  GardenSpecialItemList items{{99, "", 2}};
  EXPECT_TRUE(RefreshSpecialItem(items, 294, 10, "x"));
  EXPECT_EQ(items.back(), (GardenSpecialItemInfo{294, "x", 10}));
}

}  // namespace
}  // namespace bloomlet::garden
