/*
 * Drives the purchase panel as a player would: load a good, perhaps pick a drop-down option, press
 * buy, then compare the price text, the options and the recorded requests. Load fills the panel
 * through couple, Choose moves the drop-down, and PurchaseItem turns the panel's state into at
 * most one request. The request string lists serial number, count, period and a flag that is 1
 * when the couple's bank pays. The page's stamp, the bank switch, the balance and the garden
 * points are shared fixture state that decides whether a request goes out.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/dropdown.h"
#include "engine/node.h"
#include "engine/text.h"
#include "market_fixture.h"

namespace bloomlet::economy::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PurchasePanel : public MarketTest {
 protected:
  // Ten seconds is well beyond the three-second window, so a test that presses once is never
  // throttled.
  PurchasePanel() {
    // The throttle lets the first press through.
    page.stamp = scene.clock().UnixSeconds() - 10;
  }
  Purchase& panel() { return *couple->confirmPurchase; }
  // Name, picture and the two arguments after them are fixed because no test here checks them.
  void Load(std::uint32_t sn, std::uint32_t cost, SalesType sales, ItemType type) {
    couple->LoadPurchaseItem(sn, cost, "Good", "pr_water", 0, nullptr, sales, type);
  }
  // The index counts from 0 in the order of Options(). Tests read Cost() right after it without
  // running a frame, so the panel has to reprice before SetValue returns.
  void Choose(int index) { panel().dropdownSelection->SetValue(index); }
  std::string Cost() { return panel().txtCost->text(); }
  std::vector<std::string> Options() { return panel().dropdownSelection->options(); }
};

TEST_F(PurchasePanel, AManagementGoodForDensComesInPacksOfTen) {
  Load(12, 50, SalesType::DENS, ItemType::Management);
  EXPECT_TRUE(panel().IsShowing());
  // The smallest pack is the starting quantity, so the first price is already 50 x 10 = 500.
  EXPECT_EQ(panel().itemQty, 10U);
  EXPECT_EQ(Cost(), "500 DENS");
  EXPECT_THAT(Options(), ElementsAre("10 Qty", "50 Qty", "100 Qty"));
  Choose(2);
  // Option 2 is the pack of 100: 50 x 100 = 5,000.
  EXPECT_EQ(Cost(), "5,000 DENS");
  panel().PurchaseItem();
  EXPECT_THAT(Requests(), ElementsAre("SendBuyCountableItem(12, 100, 364, 0)"));
  EXPECT_FALSE(panel().IsShowing());
}

// The price does not grow in step with the days: 90 days cost 100 x 2 = 200 and a year costs 100 x
// 6 = 600.
TEST_F(PurchasePanel, ARentalCostsOneTwoOrSixTimesForThirtyNinetyOrAYear) {
  Load(294, 100, SalesType::DURATIONALCASH, ItemType::Item);
  EXPECT_THAT(Options(), ElementsAre("30 Days", "90 Days", "365 Days"));
  EXPECT_TRUE(panel().dropdownSelection->node().activeSelf());
  Choose(1);
  EXPECT_EQ(Cost(), "200 CASH");
  Choose(2);
  EXPECT_EQ(Cost(), "600 CASH");
  // Going back from the year shows that the last choice counts. The days travel as the period
  // while the count stays 1.
  Choose(1);
  panel().PurchaseItem();
  EXPECT_THAT(Requests(), ElementsAre("SendBuyCountableItem(294, 1, 90, 0)"));
}

// The period sent: by kind and sales type.
struct PeriodCase {
  // Becomes the suffix of the generated test name, so it must be unique and made of letters and
  // digits.
  const char* name;
  std::uint32_t sn;
  SalesType sales;
  ItemType type;
  std::string request;
  std::string fixedText;  // empty when the drop-down shows
};

// GoogleTest builds a new fixture for each case, so one case's purchase cannot throttle the next.
class Periods : public PurchasePanel, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(Periods, FollowTheKindAndSalesType) {
  const PeriodCase& c = GetParam();
  Load(c.sn, 10, c.sales, c.type);
  // Cases with an empty fixedText check only the request, not the drop-down.
  if (!c.fixedText.empty()) {
    EXPECT_EQ(panel().txtFixedQuantity->text(), c.fixedText);
    EXPECT_FALSE(panel().dropdownSelection->node().activeSelf());
  }
  panel().PurchaseItem();
  EXPECT_THAT(Requests(), ElementsAre(c.request));
}

// Neither kind nor currency settles the period alone: for Dens a seed sends 364, accessory 329
// sends 999 and an item sends 0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Periods,
    ::testing::Values(PeriodCase{"SeedForDens", 401, SalesType::DENS, ItemType::Seed,
                                 "SendBuyCountableItem(401, 1, 364, 0)", ""},
                      PeriodCase{"SeedForCash", 406, SalesType::CASH, ItemType::Seed,
                                 "SendBuyCountableItem(406, 1, 999, 0)", ""},
                      PeriodCase{"Accessory329", 329, SalesType::DENS, ItemType::Accessory,
                                 "SendBuyCountableItem(329, 1, 999, 0)", ""},
                      PeriodCase{"ThirtyDays", 214, SalesType::DAYS30CASH, ItemType::Item,
                                 "SendBuyCountableItem(214, 1, 30, 0)", "30 Days"},
                      PeriodCase{"Permanent", 68, SalesType::CASH, ItemType::Item,
                                 "SendBuyCountableItem(68, 1, 999, 0)", "Indefinite"},
                      PeriodCase{"ItemForDens", 238, SalesType::DENS, ItemType::Item,
                                 "SendBuyCountableItem(238, 1, 0, 0)", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The drop-down of an item sold for Dens lists days: choosing one must not
// buy five or ten of it.
TEST_F(PurchasePanel, AnItemForDensStaysOneWhateverTheOption) {
  Load(238, 30000, SalesType::DENS, ItemType::Item);
  Choose(1);
  EXPECT_EQ(Cost(), "30,000 DENS");
  panel().PurchaseItem();
  // The period is 0 too, so the days picked in the drop-down are not sent at all.
  EXPECT_THAT(Requests(), ElementsAre("SendBuyCountableItem(238, 1, 0, 0)"));
}

TEST_F(PurchasePanel, SeedsOfTheCoupleGardenComeByTheHundred) {
  Load(401, 800, SalesType::DENS, ItemType::Seed);
  EXPECT_THAT(Options(), ElementsAre("1 Qty", "5 Qty", "10 Qty", "50 Qty", "100 Qty"));
  Choose(4);
  EXPECT_EQ(Cost(), "80,000 DENS");
  // In the secret garden the packs of 50 and 100 are gone for seed 96. The switch is set before
  // Load, which fills the options.
  page.secret = true;
  Load(96, 500, SalesType::DENS, ItemType::Seed);
  EXPECT_THAT(Options(), ElementsAre("1 Qty", "5 Qty", "10 Qty"));
}

TEST_F(PurchasePanel, ASecondPressWithinThreeSecondsIsDropped) {
  Load(401, 800, SalesType::DENS, ItemType::Seed);
  panel().PurchaseItem();
  // The first purchase closed the panel, so the good is loaded again before the second press.
  Load(401, 800, SalesType::DENS, ItemType::Seed);
  panel().PurchaseItem();
  EXPECT_EQ(Requests().size(), 1U);
  // A throttled press leaves the panel open, unlike a purchase that goes through.
  EXPECT_TRUE(panel().IsShowing());
}

TEST_F(PurchasePanel, TheBankPaysWhenItsBalanceCoversTheTotal) {
  bank->bUseBankBookDens = true;
  // One Den short of the price of 800; the later balance of exactly 800 is enough.
  info().dwCoupleBankDen = 799;
  Load(401, 800, SalesType::DENS, ItemType::Seed);
  panel().PurchaseItem();
  // The refusal closes the panel but must not start the throttle, since the next press follows at
  // once and has to go through.
  EXPECT_THAT(Requests(), IsEmpty());
  EXPECT_FALSE(panel().IsShowing());
  info().dwCoupleBankDen = 800;
  Load(401, 800, SalesType::DENS, ItemType::Seed);
  panel().PurchaseItem();
  EXPECT_THAT(Requests(), ElementsAre("SendBuyCountableItem(401, 1, 364, 1)"));
}

TEST_F(PurchasePanel, ACashGoodNeverPaysFromTheBank) {
  bank->bUseBankBookDens = true;
  Load(406, 30, SalesType::CASH, ItemType::Seed);
  panel().PurchaseItem();
  // The bank switch concerns Dens only, so the last argument stays 0.
  EXPECT_THAT(Requests(), ElementsAre("SendBuyCountableItem(406, 1, 999, 0)"));
}

TEST_F(PurchasePanel, BackgroundsAskForTheirGardenRating) {
  // These points are enough for background 369 but not for 370, whose press sends nothing.
  info().dwGardenPoint = 140000;
  Load(370, 500, SalesType::CASH, ItemType::Item);
  panel().PurchaseItem();
  EXPECT_THAT(Requests(), IsEmpty());
  Load(369, 400, SalesType::CASH, ItemType::Item);
  panel().PurchaseItem();
  EXPECT_THAT(Requests(), ElementsAre("SendBuyCountableItem(369, 1, 999, 0)"));
}

}  // namespace
}  // namespace bloomlet::economy::testing
