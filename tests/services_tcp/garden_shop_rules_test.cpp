// Which good an SN is and what the purchase panel can ask for it, from the
// shipped catalogues.

#include <gtest/gtest.h>

#include "base/resource_folder.h"
#include "data/game_tables.h"
#include "services/garden_server/garden_shop.h"
#include "services/program/game_tables_folder.h"

namespace bloomlet::services {
namespace {

// Asks the rule functions directly, without server or store. The catalogues are loaded once for
// the whole suite and held as const, so the tests can share them.
class GardenShopRulesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { tables_ = LoadGameTablesFolder(DefaultResourceFolder()); }
  static void TearDownTestSuite() { tables_.reset(); }
  // Gives an empty optional when the SN is unknown or not sold. Tests that call value() on it
  // throw if a good they rely on leaves the catalogues.
  static std::optional<ShopGood> Good(std::uint32_t itemSN) {
    return FindShopGood(tables_->catalogues, itemSN);
  }
  static std::shared_ptr<const data::GameTables> tables_;
};

std::shared_ptr<const data::GameTables> GardenShopRulesTest::tables_;

// One SN can stand in several catalogues. The lookup passes over an entry that is not sold and
// goes on, which is why 99 comes back as an item.
TEST_F(GardenShopRulesTest, AnSNIsTheFirstCatalogueGoodThatIsSold) {
  struct Case {
    std::uint32_t itemSN;
    ShopKind kind;
    std::uint32_t price;
    bool cash;
  };
  const Case cases[] = {
      {401, ShopKind::kSeed, 800, false},
      {96, ShopKind::kSecretSeed, 500, false},
      {98, ShopKind::kSecretSeed, 10, true},
      {12, ShopKind::kManagement, 100, false},
      {15, ShopKind::kManagement, 20, true},
      {312, ShopKind::kAccessory, 4500, false},
      {86, ShopKind::kSecretAccessory, 20, true},
      {99, ShopKind::kItem, 150, true},  // a hidden management good, a sold secret item
      {238, ShopKind::kItem, 30000, false},
  };
  for (const Case& c : cases) {
    const std::optional<ShopGood> good = Good(c.itemSN);
    ASSERT_TRUE(good) << c.itemSN;
    EXPECT_EQ(good->kind, c.kind) << c.itemSN;
    EXPECT_EQ(good->unitPrice, c.price) << c.itemSN;
    EXPECT_EQ(good->cash, c.cash) << c.itemSN;
  }
  // None of these may be found, whether listed without being sold, as 443 is, or absent, as 999999
  // is.
  for (const std::uint32_t notSold : {288u, 443u, 270u, 80u, 228u, 0u, 999999u}) {
    EXPECT_FALSE(Good(notSold)) << notSold;
  }
}

TEST_F(GardenShopRulesTest, RentalsCostOneTwoAndSixTimesForThirtyNinetyAndAYear) {
  // The mole costs 100 Cash for 30 days, so the multipliers make 200 for 90 days and 600 for 365.
  const ShopGood denMole = Good(70).value();
  const std::pair<std::uint32_t, std::uint32_t> rentals[] = {{30, 1}, {90, 2}, {365, 6}};
  for (const auto& [days, multiplier] : rentals) {
    const std::optional<ShopOrder> order = CheckOrder(denMole, 1, days);
    ASSERT_TRUE(order) << days;
    EXPECT_EQ(order->multiplier, multiplier);
    // Days become garden seconds: 30 days are 2,592,000.
    EXPECT_EQ(order->duration, GardenSeconds{days} * 86400);
  }
  // A rental has no permanent form, so period 999 is refused.
  EXPECT_FALSE(CheckOrder(denMole, 1, 999));
  // The bank book is a rental too, but with 30 days as its only period among those tried here.
  const std::optional<ShopOrder> bankBook = CheckOrder(Good(367).value(), 1, 30);
  ASSERT_TRUE(bankBook);
  EXPECT_EQ(bankBook->duration, 30 * 86400);
  EXPECT_FALSE(CheckOrder(Good(367).value(), 1, 90));
  // A permanent good gives a valid order with duration 0, meaning no time limit and not an expiry
  // at once.
  const std::optional<ShopOrder> extension = CheckOrder(Good(68).value(), 1, 999);
  ASSERT_TRUE(extension);
  EXPECT_EQ(extension->duration, 0);
}

// The Den-priced seeds, water and accessory here go with period 364, the Cash-priced ones with
// 999, and item 238 with 0. Allowed counts differ by good: seed 401 can be bought by 50, while
// seed 96 and good 15 cannot.
TEST_F(GardenShopRulesTest, CountsAndPeriodsFollowThePurchasePanel) {
  struct Case {
    std::uint32_t itemSN;
    std::uint32_t count;
    std::uint32_t period;
    bool sent;
  };
  const Case cases[] = {
      {401, 100, 364, true}, {401, 50, 364, true}, {401, 2, 364, false}, {96, 50, 364, false},
      {96, 10, 364, true},   {98, 5, 999, true},   {98, 5, 364, false},  {12, 100, 364, true},
      {12, 1, 364, false},   {15, 1, 999, true},   {15, 10, 999, true},  {15, 50, 999, false},
      {312, 10, 364, true},  {312, 0, 364, false}, {238, 1, 0, true},    {238, 5, 0, false},
      {238, 1, 364, false},
  };
  for (const Case& c : cases) {
    const std::optional<ShopOrder> order = CheckOrder(Good(c.itemSN).value(), c.count, c.period);
    EXPECT_EQ(order.has_value(), c.sent) << c.itemSN << " x" << c.count << " for " << c.period;
    if (order) {
      // For counted goods the multiplier is the count itself, so 100 of seed 401 cost 100 times
      // 800, or 80,000 Dens.
      EXPECT_EQ(order->multiplier, c.count);
    }
  }
}

}  // namespace
}  // namespace bloomlet::services
