// The secret field's tiles and the herbs' care cycle rules.

#include "services/garden_server/secret_herbs.h"

#include <gtest/gtest.h>

namespace bloomlet::services {
namespace {

// The herbs and marks below are dated as offsets from this second. It is not 0, so a computed
// ripensAt can't be confused with the 0 of a herb that isn't ripening.
constexpr GardenSeconds kCaredAt = 100'000;

// Leaves ripensAt unset, so a test that wants a growing herb must call StartRipening itself.
GardenSecretFlower CaredHerb(std::uint8_t water, std::uint8_t fertilizer, std::uint8_t level) {
  GardenSecretFlower herb;
  herb.dwSeedSN = 96;
  herb.byWaterState = water;
  herb.byFertilizeState = fertilizer;
  herb.byGrowthLevel = level;
  herb.updatedAt = kCaredAt;
  return herb;
}

struct MarkCase {
  const char* what;
  GardenSecretFlower herb;
  GardenSeconds markAt;
  bool changed;
  std::uint8_t level;
  std::uint8_t water;
};

TEST(SecretHerbsTest, AMarkRipensCaredHerbsAndKillsNeglectedOnes) {
  const SecretGardenRules rules;  // rosemary ripens in 440 s, neglect kills after 12 h
  GardenSecretFlower ripening = CaredHerb(1, 1, 1);
  StartRipening(ripening, kCaredAt, rules);
  ASSERT_EQ(ripening.ripensAt, kCaredAt + 440);
  GardenSecretFlower halfGrown = ripening;
  // Keeps the ripensAt of the copied herb, so its mark at 439 s falls one second before the end.
  halfGrown.byGrowthLevel = 2;
  const GardenSeconds day = 24 * 3600;
  const MarkCase cases[] = {
      {"ripening, before half its time", ripening, kCaredAt + 100, false, 1, 1},
      {"ripening, at half its time", ripening, kCaredAt + 220, true, 2, 1},
      {"half grown, before its time", halfGrown, kCaredAt + 439, false, 2, 1},
      {"ripening, a mark past its time (caught up at once)", ripening, kCaredAt + day, true, 3, 1},
      {"ripe, long after", CaredHerb(1, 1, 3), kCaredAt + 30 * day, false, 3, 1},
      {"dead", CaredHerb(0, 0, 0), kCaredAt + 30 * day, false, 0, 0},
      {"short of water, before twelve hours", CaredHerb(0, 1, 1), kCaredAt + 12 * 3600 - 1, false,
       1, 0},
      {"short of water, at twelve hours", CaredHerb(0, 1, 2), kCaredAt + 12 * 3600, true, 0, 0},
      {"short of fertiliser, long after", CaredHerb(1, 0, 1), kCaredAt + day, true, 0, 0},
  };
  for (const MarkCase& test : cases) {
    SCOPED_TRACE(test.what);
    // The cases are const and ApplyHerbMark changes the herb in place, so it works on a copy.
    GardenSecretFlower herb = test.herb;
    EXPECT_EQ(ApplyHerbMark(herb, test.markAt, rules), test.changed);
    EXPECT_EQ(herb.byGrowthLevel, test.level);
    EXPECT_EQ(herb.byWaterState, test.water);
    // Death clears the other care too: the herb short of water at twelve hours starts with
    // fertiliser 1 and must end with 0.
    if (test.level == kHerbDead) {
      EXPECT_EQ(herb.byFertilizeState, 0);
    }
  }
}

TEST(SecretHerbsTest, OnlyAHerbWithBothCaresRipens) {
  const SecretGardenRules rules;
  GardenSecretFlower watered = CaredHerb(1, 0, 1);
  StartRipening(watered, kCaredAt, rules);
  EXPECT_EQ(watered.ripensAt, 0);
  GardenSecretFlower peppermint = CaredHerb(1, 1, 1);
  // The ripening time depends on the seed: 98 takes 7640 s where 96 takes 440 s.
  peppermint.dwSeedSN = 98;
  StartRipening(peppermint, kCaredAt, rules);
  EXPECT_EQ(peppermint.ripensAt, kCaredAt + 7640);
}

TEST(SecretHerbsTest, TilesAreRowsOfTenAndAnExpansionNeedsAnOpenNeighbourOnItsOwnRow) {
  // Columns count from 0 and rows from 1, so (9, 8) is 7 * 10 + 9 = 79, the last tile. Row 0 and
  // column 10 give no tile.
  EXPECT_EQ(SecretTileOfHerb(3, 1), 3u);
  EXPECT_EQ(SecretTileOfHerb(9, 8), 79u);
  EXPECT_EQ(SecretTileOfHerb(3, 0), std::nullopt);
  EXPECT_EQ(SecretTileOfHerb(10, 1), std::nullopt);
  // Expansion rows lie one further down: (7, 2) is 2 * 10 + 7 = 27, and row 8 would pass tile 79.
  EXPECT_EQ(SecretTileOfExpansion(7, 2), 27u);  // herb tile (7, 3)
  EXPECT_EQ(SecretTileOfExpansion(0, 8), std::nullopt);

  GardenState garden;
  garden.bySecretTiles[9] = 1;  // the end of the first row
  EXPECT_TRUE(BesideOpenSecretTile(garden, 8));
  // Tile 19 is directly below tile 9, so a vertical neighbour counts; the diagonal tile 18 does
  // not.
  EXPECT_TRUE(BesideOpenSecretTile(garden, 19));
  EXPECT_FALSE(BesideOpenSecretTile(garden, 10));  // the next row's start is not beside it
  EXPECT_FALSE(BesideOpenSecretTile(garden, 18));
}

TEST(SecretHerbsTest, TheFirstEntryOpensTheFirstRowsOnce) {
  const SecretGardenRules rules;
  GardenState garden;
  ASSERT_TRUE(OpenSecretGarden(garden, 7, rules));
  EXPECT_EQ(garden.dwSecretFieldId, 7u);
  EXPECT_EQ(garden.bySecretTiles[39], 1);
  EXPECT_EQ(garden.bySecretTiles[40], 0);
  // Marks a tile the first opening left closed, so a second call that rewrote the tiles would
  // show.
  garden.bySecretTiles[40] = 1;
  EXPECT_FALSE(OpenSecretGarden(garden, 7, rules));
  EXPECT_EQ(garden.bySecretTiles[40], 1);
}

}  // namespace
}  // namespace bloomlet::services
