// The odds and the pace of potion and booster units.

#include <gtest/gtest.h>

#include <random>

#include "services/garden_server/secret_mix.h"

namespace bloomlet::services {
namespace {

MixOrder Brew(std::uint32_t units) {
  MixOrder order;
  order.mode = kMixBrew;
  order.targetSN = 92;
  order.units = units;
  return order;
}

TEST(SecretMixOddsTest, SingleUnitsFollowTheWrittenOdds) {
  const SecretMixRules rules;  // 60 product, 5 seed, 35 Dens
  // A fixed seed repeats the same draws from run to run, so the tolerances below don't fail by
  // chance.
  std::mt19937 random(20270103);
  MixOutcome total;
  constexpr int kUnits = 20'000;
  for (int i = 0; i < kUnits; ++i) {
    const MixOutcome one = DrawMixOutcome(Brew(1), rules, random);
    ASSERT_EQ(one.products + one.seeds + one.failed, 1u);
    total.products += one.products;
    total.seeds += one.seeds;
    total.failed += one.failed;
  }
  // The standard deviation of a 60% share over 20,000 units is about 0.35 points, so 1.5 leaves
  // over four of them.
  EXPECT_NEAR(total.products * 100.0 / kUnits, 60, 1.5);
  EXPECT_NEAR(total.seeds * 100.0 / kUnits, 5, 1.0);
  EXPECT_NEAR(total.failed * 100.0 / kUnits, 35, 1.5);
}

TEST(SecretMixOddsTest, ALongerRequestNeverGivesTheSeedAndMakingIsNotDrawn) {
  SecretMixRules rules;
  rules.productPercent = 0;
  // Each draw would now land on the seed, so five products show that a request of several units
  // turns it into the product.
  rules.seedPercent = 100;
  std::mt19937 random(7);
  const MixOutcome brewed = DrawMixOutcome(Brew(5), rules, random);
  EXPECT_EQ(brewed.products, 5u);
  EXPECT_EQ(brewed.seeds, 0u);
  MixOrder make = Brew(4);
  make.mode = kMixMake;
  // With both shares at 0 a drawn unit would fail, so four products show that making skips the
  // draw.
  rules.seedPercent = 0;
  const MixOutcome made = DrawMixOutcome(make, rules, random);
  EXPECT_EQ(made.products, 4u);
  EXPECT_EQ(made.failed, 0u);
}

TEST(SecretMixOddsTest, ThePaceFollowsWhatTheRequestGave) {
  const SecretMixRules rules;
  using std::chrono::milliseconds;
  EXPECT_EQ(MixPace(Brew(1), {1, 0, 0}, rules), milliseconds(9000));
  EXPECT_EQ(MixPace(Brew(1), {0, 1, 0}, rules), milliseconds(9000));
  // The counts are products, seeds and failed units. The shorter pace applies when the units all
  // failed; one with 60 products among 99 keeps the full 9 s.
  EXPECT_EQ(MixPace(Brew(1), {0, 0, 1}, rules), milliseconds(4500));
  // A request of many units waits one pace, not one per unit.
  EXPECT_EQ(MixPace(Brew(99), {60, 0, 39}, rules), milliseconds(9000));
  EXPECT_EQ(MixPace(Brew(3), {0, 0, 3}, rules), milliseconds(4500));
  MixOrder make = Brew(3);
  make.mode = kMixMake;
  EXPECT_EQ(MixPace(make, {3, 0, 0}, rules), milliseconds(0));
}

}  // namespace
}  // namespace bloomlet::services
