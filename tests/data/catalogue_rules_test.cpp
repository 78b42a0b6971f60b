/*
 * Checks the naming and pricing rules of the catalogues by calling free functions with literal
 * inputs, with no table read and no scene built. The sales type cases hand in a default type as
 * the last argument and compare it with what comes back. Their rows therefore show when a price
 * pair or an SN overrides that default and when it survives.
 */
#include "data/catalogue_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace bloomlet::data {
namespace {

TEST(UppercaseString, LowersThenCapitalisesEachWord) {
  EXPECT_EQ(UppercaseString("sUNNY bell"), "Sunny Bell");
  EXPECT_EQ(UppercaseString("GARDEN EXTENSION 3"), "Garden Extension 3");
  EXPECT_EQ(UppercaseString("one-touch care"), "One-touch Care");
  EXPECT_EQ(UppercaseString("  two  spaces"), "  Two  Spaces");
  EXPECT_EQ(UppercaseString(""), "");
}

struct GoodsCase {
  int32_t den;
  int32_t cash;
  GoodsSalesType goods;
  GoodsSalesType secretAccessory;
};

TEST(SalesType, GoodsFollowTheirPrices) {
  using T = GoodsSalesType;
  // The two functions agree on every pair here except 0/0, where goods keep DENS but secret
  // accessories become HIDDEN. A 1 acts as a marker only beside a suitable partner: 1/50 gives
  // CASH, while 1/0 stays at the default.
  const std::vector<GoodsCase> cases = {
      {1, 1, T::HIDDEN, T::HIDDEN}, {1, 50, T::CASH, T::CASH}, {300, 1, T::DENS, T::DENS},
      {0, 0, T::DENS, T::HIDDEN},   {5, 5, T::DENS, T::DENS},  {0, 5, T::DENS, T::DENS},
      {1, 0, T::DENS, T::DENS},     {-1, 1, T::DENS, T::DENS},
  };
  for (const GoodsCase& c : cases) {
    EXPECT_EQ(GoodsSalesTypeOf(c.den, c.cash, T::DENS), c.goods) << c.den << "/" << c.cash;
    EXPECT_EQ(SecretAccessorySalesTypeOf(c.den, c.cash, T::DENS), c.secretAccessory)
        << c.den << "/" << c.cash;
  }
  // "Other" prices leave the type as it was.
  EXPECT_EQ(GoodsSalesTypeOf(5, 5, T::CASH), T::CASH);
}

struct ItemCase {
  int32_t SN;
  int32_t den;
  int32_t cash;
  ItemSalesType couple;  // with column CASH
  ItemSalesType secret;
};

TEST(SalesType, ItemsFollowColumnOrSN) {
  using T = ItemSalesType;
  // SN matters only once the prices point to cash: 70 at 1/50 gives DURATIONALCASH, yet 70 at
  // 300/1 gives DENS. 307 marks the edge just past 304 to 306.
  const std::vector<ItemCase> cases = {
      {10, 1, 1, T::HIDDEN, T::HIDDEN},         {305, 1, 50, T::CASH, T::DAYS30CASH},
      {304, 1, 50, T::CASH, T::DAYS30CASH},     {306, 1, 50, T::CASH, T::DAYS30CASH},
      {307, 1, 50, T::CASH, T::CASH},           {70, 1, 50, T::CASH, T::DURATIONALCASH},
      {119, 1, 50, T::CASH, T::DURATIONALCASH}, {294, 1, 50, T::CASH, T::DURATIONALCASH},
      {70, 300, 1, T::CASH, T::DENS},           {20, 0, 5, T::CASH, T::HIDDEN},
      {20, 0, 0, T::CASH, T::HIDDEN},           {20, 5, 5, T::CASH, T::DENS},
  };
  for (const ItemCase& c : cases) {
    EXPECT_EQ(CoupleItemSalesTypeOf(c.den, c.cash, T::CASH), c.couple) << c.SN;
    EXPECT_EQ(SecretItemSalesTypeOf(c.SN, c.den, c.cash, T::DENS), c.secret) << c.SN;
  }
}

TEST(SalesType, ItemColumnValuesNameTheFiveTypes) {
  ItemSalesType type = ItemSalesType::DENS;
  for (const int value : {0, 2, 3, 7, 8}) {
    ASSERT_TRUE(ItemSalesTypeFromValue(value, type));
    EXPECT_EQ(static_cast<int>(type), value);
  }
  for (const int value : {-1, 1, 4, 5, 6, 9}) {
    EXPECT_FALSE(ItemSalesTypeFromValue(value, type)) << value;
  }
}

TEST(Purchasable, CoupleSeedsByKindSecretSeedsByPrice) {
  EXPECT_TRUE(CouplePlantPurchasable("s"));
  EXPECT_FALSE(CouplePlantPurchasable("l"));
  EXPECT_FALSE(SecretPlantPurchasable(1, 1));
  EXPECT_TRUE(SecretPlantPurchasable(1, 2));
  // Unlike the secret accessory rule, 0/0 does not block a plant.
  EXPECT_TRUE(SecretPlantPurchasable(0, 0));
}

}  // namespace
}  // namespace bloomlet::data
