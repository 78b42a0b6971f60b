/*
 * Drives message 7, the answer to a shop purchase, through the garden handlers and checks bags,
 * counters, balances and market calls. Countable and Timed fill an answer, Buy encodes and
 * delivers it, and refusals are built by hand as a lone result code. Who bought decides much of
 * the outcome: the couple's goods change for both partners, while the notice and the new balances
 * are for the buyer. With the secret garden loaded, the calls go to SecretMarket instead of the
 * couple market, and both record into one list so that their order and target can be compared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "garden_handler_fixture.h"
#include "garden_protocol/i_secret_market.h"
#include "garden_wire/shop_messages.h"

namespace bloomlet::garden {
namespace {

using ::testing::ElementsAre;
using testing::GardenHandlerTest;
using testing::ServerMessage;
using wire::BuyCountableItemAnswer;

// These go into the second byte of the answer, which tells whether the user who receives it made
// the purchase.
constexpr std::uint8_t kBuyer = 1;
constexpr std::uint8_t kPartner = 0;

// A countable good of `type`: Dens 900, Cash 40, Event Cash 5, bank 300.
BuyCountableItemAnswer Countable(std::uint8_t buyer, std::uint32_t sn, std::uint32_t count,
                                 std::uint8_t type) {
  return {0, buyer, sn, count, 900, 40, 5, 0, "", 0, type, 300};
}

// A nonzero hours value is what makes the encoder write the expiry text. The type is 6, which
// names no countable bag.
BuyCountableItemAnswer Timed(std::uint8_t buyer, std::uint32_t sn, std::uint32_t hours,
                             const std::string& expiry) {
  return {0, buyer, sn, 1, 900, 40, 5, hours, expiry, 0, 6, 300};
}

// Its entries start with "Secret", which tells them apart from the couple market's calls of the
// same names in the shared list.
class SecretMarket final : public ISecretMarket {
 public:
  explicit SecretMarket(std::vector<std::string>& calls) : calls_(calls) {}
  void RefreshMarketPage() override { calls_.push_back("Secret RefreshMarketPage"); }
  void LoadPurchaseMessage(PurchaseMessage msgType, const std::string& msg, MarketTab iType,
                           std::uint32_t itemSN) override {
    // The enums are turned into numbers so that the entry reads like the couple market's, for
    // example "(0, , 1, 601)" for notice 0 with an empty text, tab 1 and item 601.
    calls_.push_back(testing::CallText("Secret LoadPurchaseMessage", static_cast<int>(msgType), msg,
                                       static_cast<int>(iType), itemSN));
  }
  void UpdateCurrencyValue() override { calls_.push_back("Secret UpdateCurrencyValue"); }

 private:
  std::vector<std::string>& calls_;
};

class ShopMessage : public GardenHandlerTest {
 protected:
  ShopMessage() {
    // The starting balances differ from the 900, 40, 5 and 300 in the answers, so a stored balance
    // can't be mistaken for an untouched one. BalancesStay repeats these numbers and has to change
    // with them.
    access::GameUserInfo& user = garden.profile->userInfo;
    user.dwUserDen = 2000;
    user.dwUserCash = 100;
    user.dwUserEventCash = 7;
    manager.gardenInfo.dwCoupleBankDen = 1000;
  }

  void Buy(const BuyCountableItemAnswer& answer) { Handle(wire::Encode(answer)); }
  void BalancesStay() const {
    const access::GameUserInfo& user = garden.profile->userInfo;
    EXPECT_EQ(user.dwUserDen, 2000U);
    EXPECT_EQ(user.dwUserCash, 100U);
    EXPECT_EQ(user.dwUserEventCash, 7U);
    EXPECT_EQ(manager.gardenInfo.dwCoupleBankDen, 1000U);
  }
};

// The bag adds the count (2 + 5 = 7), but the balances are totals and replace the old ones: Dens
// go from 2000 to 900, not to 1100.
TEST_F(ShopMessage, TheBuyersSeedGrowsItsBagAndStoresTheNewBalances) {
  manager.mySeed = {{402, 1}, {401, 2}};
  Buy(Countable(kBuyer, 401, 5, 0));
  EXPECT_EQ(manager.mySeed, (GardenItemList{{402, 1}, {401, 7}}));
  const access::GameUserInfo& user = garden.profile->userInfo;
  EXPECT_EQ(user.dwUserDen, 900U);
  EXPECT_EQ(user.dwUserCash, 40U);
  EXPECT_EQ(user.dwUserEventCash, 5U);
  EXPECT_EQ(manager.gardenInfo.dwCoupleBankDen, 300U);
  EXPECT_THAT(calls, ElementsAre("LoadPurchaseMessage(0, , 1, 401)", "RefreshMarketPage",
                                 "UpdateCurrencyValue"));
}

// The counter goes from 3 to 13 for both partners. The balances in the answer are ignored here,
// the couple's bank included.
TEST_F(ShopMessage, ThePartnersWaterRaisesTheCounterWithoutNoticeOrBalances) {
  manager.gardenInfo.dwWaterCount = 3;
  Buy(Countable(kPartner, 12, 10, 1));
  EXPECT_EQ(manager.gardenInfo.dwWaterCount, 13U);
  BalancesStay();
  EXPECT_THAT(calls, ElementsAre("UpdateWaterCount", "RefreshMarketPage"));
}

// Each countable type: its bag or counter, the tab of its notice, its counter.
struct CountableCase {
  const char* name;
  std::uint8_t type;
  std::uint32_t sn;
  std::vector<std::string> calls;
};

// ShopMessage is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class CountableTypes : public ShopMessage, public ::testing::WithParamInterface<CountableCase> {};

TEST_P(CountableTypes, GoToTheirBagAndNoticeTab) {
  const CountableCase& c = GetParam();
  Buy(Countable(kBuyer, c.sn, 4, c.type));
  EXPECT_EQ(calls, c.calls);
}

// A counter update comes between the notice and the page refresh. An unknown type gets neither
// notice nor counter, but page and currency are still refreshed. The names become part of the test
// names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Types, CountableTypes,
    ::testing::Values(CountableCase{"Fertilizer",
                                    2,
                                    13,
                                    {"LoadPurchaseMessage(0, , 3, 13)", "UpdateFertilizerCount",
                                     "RefreshMarketPage", "UpdateCurrencyValue"}},
                      CountableCase{"Nutrients",
                                    3,
                                    14,
                                    {"LoadPurchaseMessage(0, , 3, 14)", "UpdateNutrientCount",
                                     "RefreshMarketPage", "UpdateCurrencyValue"}},
                      CountableCase{"Management",
                                    4,
                                    15,
                                    {"LoadPurchaseMessage(0, , 3, 15)", "UpdateRevivalCount",
                                     "RefreshMarketPage", "UpdateCurrencyValue"}},
                      CountableCase{"Accessory",
                                    5,
                                    501,
                                    {"LoadPurchaseMessage(0, , 2, 501)", "RefreshMarketPage",
                                     "UpdateCurrencyValue"}},
                      CountableCase{"SecretSeed",
                                    7,
                                    601,
                                    {"LoadPurchaseMessage(0, , 1, 601)", "RefreshMarketPage",
                                     "UpdateCurrencyValue"}},
                      CountableCase{"Unknown", 6, 9, {"RefreshMarketPage", "UpdateCurrencyValue"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The purchases share one fixture, so a good put into the wrong bag shows up in another
// comparison. Type 3 is kept in dwVitaminCount, although its screen call is UpdateNutrientCount.
TEST_F(ShopMessage, CountableTypesFillTheirOwnBags) {
  manager.myManagement = {{93, 1}};
  Buy(Countable(kBuyer, 15, 2, 4));
  Buy(Countable(kBuyer, 501, 1, 5));
  Buy(Countable(kBuyer, 601, 3, 7));
  Buy(Countable(kBuyer, 13, 10, 2));
  Buy(Countable(kBuyer, 14, 50, 3));
  EXPECT_EQ(manager.myManagement, (GardenItemList{{15, 2}, {93, 1}}));
  EXPECT_EQ(manager.myAccessories, (GardenItemList{{501, 1}}));
  EXPECT_EQ(manager.mySecretSeed, (GardenItemList{{601, 3}}));
  EXPECT_EQ(manager.gardenInfo.dwFertilizerCount, 10U);
  EXPECT_EQ(manager.gardenInfo.dwVitaminCount, 50U);
}

// Item 401 is a seed when sent with type 0; with type 6 it stays out of the bag, so the type and
// not the serial number picks it. The balances are stored all the same.
TEST_F(ShopMessage, AnUnknownItemTypeChangesNoBag) {
  Buy(Countable(kBuyer, 401, 5, 6));
  EXPECT_TRUE(manager.mySeed.empty());
  EXPECT_EQ(garden.profile->userInfo.dwUserDen, 900U);
}

// The entry is replaced, not extended: 10 hours become 2160 and not 2170, and no second entry for
// 294 appears.
TEST_F(ShopMessage, ATimedGoodIsRefreshedWithItsHoursAndExpiry) {
  manager.myItem = {{294, "old", 10}};
  Buy(Timed(kPartner, 294, 2160, "2027-04-03 20:00"));
  EXPECT_EQ(manager.myItem, (GardenSpecialItemList{{294, "2027-04-03 20:00", 2160}}));
  BalancesStay();
  EXPECT_THAT(calls, ElementsAre("RefreshMarketPage"));
}

// Item 69 stands for level 2 and the level is assigned, so it even goes down from 3. The buyer's
// shop tab is reloaded after the notice and before the page refresh.
TEST_F(ShopMessage, AnExtensionSetsItsLevelAndReloadsTheShopForTheBuyer) {
  manager.gardenInfo.byExpandLevel = 3;
  Buy(Timed(kBuyer, 69, 999, "2090-01-01"));
  EXPECT_EQ(manager.gardenInfo.byExpandLevel, 2);
  EXPECT_THAT(calls, ElementsAre("LoadPurchaseMessage(0, , 4, 69)", "LoadShopTab",
                                 "RefreshMarketPage", "UpdateCurrencyValue"));
}

// Item 495 sets a flag of the garden instead of joining the timed goods, and the page is unlocked
// before the market is refreshed.
TEST_F(ShopMessage, PageTwoUnlocksOnThePartnersScreenToo) {
  Buy(Timed(kPartner, 495, 999, "2090-01-01"));
  EXPECT_EQ(manager.gardenInfo.bySecondPage, 1);
  EXPECT_THAT(calls, ElementsAre("UnlockPage2Garden", "RefreshMarketPage"));
}

TEST_F(ShopMessage, TheBankBookBoughtByThePartnerIsOwned) {
  Buy(Timed(kPartner, 367, 999, "2090-01-01"));
  EXPECT_TRUE(manager.gardenInfo.IsHaveCoupleBank);
}

// The money refusals go to the market's notice; others to the message box.
TEST_F(ShopMessage, RefusalsChangeNothing) {
  manager.mySeed = {{401, 2}};
  // A refusal is the result code alone. Codes 20 and 21 become notice type 1 with tab 0 and item
  // 0, and 120 is shown as a number.
  Handle(ServerMessage(7).Byte(20).Build());
  Handle(ServerMessage(7).Byte(21).Build());
  Handle(ServerMessage(7).Byte(120).Build());
  EXPECT_EQ(manager.mySeed, (GardenItemList{{401, 2}}));
  BalancesStay();
  EXPECT_THAT(calls,
              ElementsAre("LoadPurchaseMessage(1, Insufficient DENS., 0, 0)",
                          "LoadPurchaseMessage(1, Insufficient CASH., 0, 0)",
                          "ShowMessage([Garden Server] [Buy Countable Item] Code 120, true)"));
}

// The loaded flag and the provided market are both set up here. The expectation is non-fatal, so
// Withdraw still runs after a mismatch and the scene keeps no pointer to the local object.
TEST_F(ShopMessage, InTheSecretGardenTheSecretMarketTellsTheShortage) {
  SecretMarket secret(calls);
  garden.scene.Provide<ISecretMarket>(&secret);
  manager.isSecretGardenLoaded = true;
  Handle(ServerMessage(7).Byte(20).Build());
  EXPECT_THAT(calls, ElementsAre("Secret LoadPurchaseMessage(1, Insufficient DENS., 0, 0)"));
  garden.scene.Withdraw<ISecretMarket>(&secret);
}

TEST_F(ShopMessage, AShortAnswerChangesNothing) {
  Bytes message = wire::Encode(Countable(kBuyer, 401, 5, 0));
  // Three bytes are taken off the end, and the size in the header is lowered to match (36 becomes
  // 33), so it is the payload that fails to read and not the message length. The high size byte
  // stays 0.
  message.resize(message.size() - 3);
  message[0] = static_cast<Byte>(message.size());
  Handle(message);
  EXPECT_TRUE(manager.mySeed.empty());
  BalancesStay();
}

// The buyer there has the secret market open: its notice tells how the
// purchase went, the couple market's stays hidden.
TEST_F(ShopMessage, InTheSecretGardenTheSecretMarketTellsAndIsRefreshed) {
  SecretMarket secret(calls);
  garden.scene.Provide<ISecretMarket>(&secret);
  manager.isSecretGardenLoaded = true;
  // Type 7 is a secret seed. None of the three calls may appear without the "Secret" prefix, since
  // the list is compared as a whole.
  Buy(Countable(kBuyer, 601, 1, 7));
  EXPECT_THAT(calls, ElementsAre("Secret LoadPurchaseMessage(0, , 1, 601)",
                                 "Secret RefreshMarketPage", "Secret UpdateCurrencyValue"));
  garden.scene.Withdraw<ISecretMarket>(&secret);
}

}  // namespace
}  // namespace bloomlet::garden
