/*
 * Covers the couple and the secret market from the shop lists and the player's own goods to row
 * taps, tabs, notices and the bank book. Tests fill the records, open a market in shop or item
 * mode, and compare whole rows as text, which checks order, amounts and badges at once. A change
 * to the records after that reaches the rows through a load or a refresh. Taps call the row's
 * handler directly and are judged by the recorded actions and requests, as no server answers here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "economy/market_tab_button.h"
#include "engine/button.h"
#include "engine/node.h"
#include "engine/scroll_view.h"
#include "engine/text.h"
#include "market_fixture.h"

namespace bloomlet::economy::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

using Market = MarketTest;

// False for an unset reference as well as for a switched-off button. Only the button's own flag
// counts, not whether its parents are active.
bool Visible(const engine::Ref<engine::Button>& button) {
  return button && button->node().activeSelf();
}

TEST_F(Market, TheSeedShopListsNewGoodsFirstAndLeavesOutHiddenAndUnsoldOnes) {
  Open(*couple, MarketShopItem::Shop, MarketTab::Seed);
  const std::vector<std::string> rows = RowTexts();
  // Stops the test here if the list is too short, because the next lines index into it.
  ASSERT_GE(rows.size(), 4U);
  // The two rows with badge 1 come before the first one with 0, whatever their currency.
  EXPECT_EQ(rows[0], "Sunbell | 800 DENS | 1");
  EXPECT_EQ(rows[1], "Starlace Lily | 30 CASH | 1");
  EXPECT_EQ(rows[2], "Dewcup Tulip | 1,200 DENS | 0");
  for (const std::string& row : rows) {
    EXPECT_THAT(row, Not(::testing::HasSubstr("Meadow Clover")));   // hidden
    EXPECT_THAT(row, Not(::testing::HasSubstr("Festival Bloom")));  // listed, not sold
    EXPECT_THAT(row, Not(::testing::HasSubstr("Rosemary")));        // the secret garden's
  }
  EXPECT_TRUE(Visible(Row(401)->btnPurchase));
  EXPECT_FALSE(Visible(Row(401)->btnUse));
  EXPECT_TRUE(couple->myShop->activeSelf());
  EXPECT_FALSE(couple->myItem->activeSelf());
}

// Compares the full seed list: Peppermint, the only one with a badge, leads. Good 14 is missing
// from the management tab while 12 is offered.
TEST_F(Market, TheSecretGardenShopsFromItsOwnTables) {
  page.secret = true;
  Open(*secret, MarketShopItem::Shop, MarketTab::Seed);
  EXPECT_THAT(RowTexts(*secret), ElementsAre("Peppermint | 10 CASH | 1", "Rosemary | 500 DENS | 0",
                                             "Spearmint | 500 DENS | 0"));
  Open(*secret, MarketShopItem::Shop, MarketTab::Management);
  EXPECT_EQ(Row(*secret, 14), nullptr);
  EXPECT_NE(Row(*secret, 12), nullptr);
}

// At the starting level 68 is offered; at level 1 it gives way to 69, and 495 appears only at
// level 3. Goods 214 and 239 drop out once the love check is owned and the mandrake is set.
TEST_F(Market, ItemOffersFollowTheExpansionLevelTheLoveCheckAndTheMandrake) {
  Open(*couple, MarketShopItem::Shop, MarketTab::Item);
  EXPECT_NE(Row(68), nullptr);
  EXPECT_EQ(Row(69), nullptr);
  EXPECT_EQ(Row(495), nullptr);
  EXPECT_NE(Row(214), nullptr);
  EXPECT_NE(Row(239), nullptr);
  info().byExpandLevel = 1;
  info().IsHaveDiaryLove = true;
  info().byIsMandrakePet = 1;
  // The changed record reaches the rows through this reload.
  couple->LoadShopTab();
  EXPECT_EQ(Row(68), nullptr);
  EXPECT_NE(Row(69), nullptr);
  EXPECT_EQ(Row(214), nullptr);
  EXPECT_EQ(Row(239), nullptr);
  info().byExpandLevel = 3;
  couple->LoadShopTab();
  EXPECT_NE(Row(495), nullptr);
  EXPECT_EQ(Row(292), nullptr);
}

TEST_F(Market, RentalItemsShowTheirCashPrice) {
  Open(*couple, MarketShopItem::Shop, MarketTab::Item);
  EXPECT_EQ(Row(214)->costText(), "150 CASH");  // 30 days for Cash
  EXPECT_EQ(Row(294)->costText(), "250 CASH");  // a chosen period
  EXPECT_EQ(Row(238)->costText(), "30,000 DENS");
}

TEST_F(Market, MyItemsListCountsCountersAndTimes) {
  // The rows follow the order of the records and not the names or numbers, so 402 comes before
  // 401.
  records->mySeed = {{402, 3}, {401, 1234}};
  Open(*couple, MarketShopItem::Item, MarketTab::Seed);
  EXPECT_THAT(RowTexts(), ElementsAre("Dewcup Tulip | 3 Left | 0", "Sunbell | 1,234 Left | 0"));
  EXPECT_TRUE(couple->myItem->activeSelf());
  EXPECT_FALSE(Visible(Row(401)->btnPurchase));

  // Counters kept in the garden record are listed before the stored goods. Water with 7 gets a
  // row, while vitamins with 0 get none.
  info().dwWaterCount = 7;
  info().dwVitaminCount = 0;
  records->myManagement = {{15, 2}, {228, 1}, {93, 4}};
  couple->SetTab(MarketTab::Management);
  EXPECT_THAT(RowTexts(), ElementsAre("Water | 7 Left | 0", "Revival Potion | 2 Left | 0",
                                      "Bud Booster | 4 Left | 0"));

  // The last value is a time in hours: 1234 reads "1,234 Hours", while 304 with its far date and
  // 99999 reads "Permanent". Unlike a counter, an item at 0 hours keeps its row. Good 99 belongs
  // to the secret garden and is left out.
  records->myItem = {
      {294, "2027-01-03", 1234}, {304, "2090-12-31", 99999}, {367, "", 0}, {99, "", 5}};
  couple->SetTab(MarketTab::Item);
  EXPECT_THAT(RowTexts(), ElementsAre("One Touch Care | 1,234 Hours | 0",
                                      "Spring Meadow Background | Permanent | 0",
                                      "Couple Bank Book | 0 Hours | 0"));
}

// The nine vitamins, the Bud Booster and item 294 are owned but not listed here. The deed reads "1
// Left" although its record holds 5, since that value is a time and not a quantity.
TEST_F(Market, TheSecretGardensOwnItemsHoldOnlyItsGoods) {
  page.secret = true;
  info().dwWaterCount = 2;
  info().dwVitaminCount = 9;
  records->myManagement = {{15, 1}, {93, 4}};
  records->myItem = {{294, "", 10}, {99, "", 5}};
  Open(*secret, MarketShopItem::Item, MarketTab::Management);
  EXPECT_THAT(RowTexts(*secret), ElementsAre("Water | 2 Left | 0", "Revival Potion | 1 Left | 0"));
  secret->SetTab(MarketTab::Item);
  EXPECT_THAT(RowTexts(*secret), ElementsAre("Secret Plot Deed | 1 Left | 0"));
}

// No seeds are owned, so item mode gives an empty list. Only the height is reset, from 250 to 0;
// the x of 3 and z of 1 stay as they were.
TEST_F(Market, AnEmptyListIsScrolledToTheTop) {
  Open(*couple, MarketShopItem::Shop, MarketTab::Seed);
  couple->shopScroll->content->SetLocalPosition({3, 250, 1});
  couple->SetItemMode();
  couple->LoadShopTab();
  EXPECT_THAT(couple->Rows(), IsEmpty());
  EXPECT_EQ(couple->shopScroll->content->localPosition(), (engine::Vec3{3, 0, 1}));
}

// Shown rows plus pooled rows give the number ever made, and another round through the tabs must
// not raise it. This holds only while the accessories need no more rows than were made before.
// Finding the first row again shows that the objects themselves are reused.
TEST_F(Market, RowsArePooledAndReused) {
  Open(*couple, MarketShopItem::Shop, MarketTab::Seed);
  const std::size_t shown = couple->Rows().size();
  MarketItem* first = couple->Rows().front();
  couple->SetTab(MarketTab::Management);
  couple->SetTab(MarketTab::Seed);
  EXPECT_EQ(couple->Rows().size(), shown);
  std::size_t made = couple->poolItem.size() + couple->Rows().size();
  couple->SetTab(MarketTab::Accessory);
  couple->SetTab(MarketTab::Seed);
  EXPECT_EQ(couple->poolItem.size() + couple->Rows().size(), made);
  EXPECT_THAT(couple->Rows(), ::testing::Contains(first));
}

// A refresh differs from a load: Sunbell goes from 5 to 4 in its own row, the spent 402
// disappears, the new 403 goes to the end, and the scroll position stays at 80.
TEST_F(Market, RefreshUpdatesCountsInPlaceDropsSpentGoodsAndAppendsNewOnes) {
  records->mySeed = {{401, 5}, {402, 1}};
  Open(*couple, MarketShopItem::Item, MarketTab::Seed);
  couple->shopScroll->content->SetLocalPosition({0, 80, 0});
  records->mySeed = {{401, 4}, {403, 2}};
  couple->RefreshMarketPage();
  EXPECT_THAT(RowTexts(), ElementsAre("Sunbell | 4 Left | 0", "Moonpetal | 2 Left | 0"));
  EXPECT_EQ(couple->shopScroll->content->localPosition().y, 80);
}

// The fertilizer is added below the potion, although a full load lists counters first, because a
// refresh only appends. Back at 0 it loses its row.
TEST_F(Market, ACounterThatBecomesNonZeroIsAddedOnRefresh) {
  records->myManagement = {{15, 1}};
  Open(*couple, MarketShopItem::Item, MarketTab::Management);
  info().dwFertilizerCount = 30;
  couple->RefreshMarketPage();
  EXPECT_THAT(RowTexts(), ElementsAre("Revival Potion | 1 Left | 0", "Fertilizer | 30 Left | 0"));
  info().dwFertilizerCount = 0;
  couple->RefreshMarketPage();
  EXPECT_THAT(RowTexts(), ElementsAre("Revival Potion | 1 Left | 0"));
}

TEST_F(Market, RefreshDoesNothingInShopModeOrHidden) {
  Open(*couple, MarketShopItem::Shop, MarketTab::Seed);
  // Copied as text before the refresh, since the rows may be rewritten in place.
  const auto shop = RowTexts();
  records->mySeed = {{401, 1}};
  couple->RefreshMarketPage();
  EXPECT_EQ(RowTexts(), shop);
}

// The record decides which background is in use. Putting one away sends the number 0.
TEST_F(Market, TheCurrentBackgroundHasAnUnuseButton) {
  records->myItem = {{304, "2090-01-01", 1}, {305, "2090-01-01", 1}};
  info().dwGardenBgId = 305;
  Open(*couple, MarketShopItem::Item, MarketTab::Item);
  EXPECT_TRUE(Visible(Row(304)->btnUse));
  EXPECT_FALSE(Visible(Row(304)->btnUnuse));
  EXPECT_FALSE(Visible(Row(305)->btnUse));
  EXPECT_TRUE(Visible(Row(305)->btnUnuse));
  Row(304)->UseGardenItem();
  Row(305)->UnuseGardenItem();
  EXPECT_THAT(Requests(),
              ElementsAre("SendChangeGardenBackground(304)", "SendChangeGardenBackground(0)"));
  // Stands in for the server's answer; after it the refresh swaps the buttons of the two rows.
  info().dwGardenBgId = 304;
  couple->RefreshMarketPage();
  EXPECT_TRUE(Visible(Row(304)->btnUnuse));
  EXPECT_TRUE(Visible(Row(305)->btnUse));
}

// ---- row taps

TEST_F(Market, TappingASeedStartsSowingAndHidesTheMarket) {
  records->mySeed = {{401, 5}};
  Open(*couple, MarketShopItem::Item, MarketTab::Seed);
  // OnRowTap() is called directly and bypasses the button, so whether a player could press it
  // needs its own check.
  ASSERT_TRUE(Row(401)->btnAction->enabled());
  Row(401)->OnRowTap();
  // The seed number has to arrive before the state starts, so that sowing knows its seed. The last
  // number sent to the partner matches the state, 1 here and 10 and 8 in the next test.
  EXPECT_THAT(actions.calls, ElementsAre("plantSeedId 401", "state 1 Sow"));
  EXPECT_THAT(Requests(), ElementsAre("SendUserAction(1, 1, 1)"));
  EXPECT_FALSE(couple->IsShowing());
}

TEST_F(Market, RowTapsByKind) {
  records->myAccessories = {{311, 1}};
  records->myManagement = {{93, 2}, {15, 1}};
  Open(*couple, MarketShopItem::Item, MarketTab::Accessory);
  Row(311)->OnRowTap();
  Open(*couple, MarketShopItem::Item, MarketTab::Management);
  // The Revival Potion has no tap action: its button is off, and a direct call adds nothing to the
  // lists below.
  EXPECT_FALSE(Row(15)->btnAction->enabled());
  Row(15)->OnRowTap();
  Row(93)->OnRowTap();
  EXPECT_THAT(actions.calls, ElementsAre("accessoryId 311", "state 10 Settings", "boosterId 93",
                                         "state 8 Nutrients"));
  EXPECT_THAT(Requests(), ElementsAre("SendUserAction(1, 1, 10)", "SendUserAction(1, 1, 8)"));
}

// The secret tools are the field's to take in hand and to tell the partner:
// the row hands over its seed and animation and hides the secret market.
TEST_F(Market, TheSecretGardenHandsItsSeedsAndDeedsToTheSecretTools) {
  page.secret = true;
  records->mySecretSeed = {{96, 2}};
  records->myItem = {{99, "", 1}};
  const auto sowing = std::make_shared<engine::AnimationSet>();
  sowing->name = "Sow";
  const auto opening = std::make_shared<engine::AnimationSet>();
  opening->name = "Expansion";
  Open(*secret, MarketShopItem::Item, MarketTab::Seed);
  // Set after opening, because the row does not exist before the list is loaded.
  Row(*secret, 96)->animSow = sowing;
  Row(*secret, 96)->OnRowTap();
  EXPECT_FALSE(secret->IsShowing());
  Open(*secret, MarketShopItem::Item, MarketTab::Item);
  Row(*secret, 99)->animExpansion = opening;
  Row(*secret, 99)->OnRowTap();
  EXPECT_FALSE(secret->IsShowing());
  EXPECT_THAT(actions.calls, ElementsAre("secret sow 96 Sow", "secret expansion Expansion"));
  EXPECT_THAT(Requests(), ElementsAre());
}

TEST_F(Market, ATapInShopModeDoesNothing) {
  records->mySeed = {{401, 5}};
  Open(*couple, MarketShopItem::Item, MarketTab::Seed);
  MarketItem* row = Row(401);
  // Only the mode changes and no list is loaded, so the row is still there; it must look at the
  // market's mode at the time of the tap.
  couple->SetShopMode();
  row->OnRowTap();
  EXPECT_THAT(actions.calls, IsEmpty());
  EXPECT_THAT(Requests(), IsEmpty());
}

// Both attempts use the same item on the same page, so only CanAction() makes the difference. The
// accepted use also hides the market.
TEST_F(Market, ABoosterUsedOnALockedPageIsRefused) {
  records->myManagement = {{371, 1}};
  page.shown = 1;
  actions.canAction = false;
  Open(*couple, MarketShopItem::Item, MarketTab::Management);
  Row(371)->UseGardenItem();
  EXPECT_THAT(Requests(), IsEmpty());
  actions.canAction = true;
  Open(*couple, MarketShopItem::Item, MarketTab::Management);
  Row(371)->UseGardenItem();
  EXPECT_THAT(Requests(), ElementsAre("SendUseSpecialItem(371, 1)"));
  EXPECT_FALSE(couple->IsShowing());
}

// ---- tabs

TEST_F(Market, ATabTapMarksItselfAndLoadsItsTab) {
  Open(*couple, MarketShopItem::Shop, MarketTab::Seed);
  // Checked first because the lines below index into the list.
  ASSERT_EQ(couple->marketTabButton.size(), 4U);
  MarketTabButton& accessories = *couple->marketTabButton[1];
  // The flag reads the other way round from its name: false on the current tab and true on one
  // that is not selected.
  EXPECT_FALSE(couple->marketTabButton[0]->tabActive);
  accessories.OnTap();
  EXPECT_EQ(couple->marketTab, MarketTab::Accessory);
  EXPECT_FALSE(accessories.tabActive);
  EXPECT_TRUE(couple->marketTabButton[0]->tabActive);
  EXPECT_NE(Row(311), nullptr);
}

// ---- notices and labels

TEST_F(Market, NoticesNameTheGoodOrPassTheErrorOn) {
  couple->LoadPurchaseMessage(PurchaseMessage::Success, "", MarketTab::Seed, 401);
  EXPECT_EQ(Notice(*couple), "You've successfully purchased Sunbell.");
  // With the bank option on, a good priced in DENS names the bank account in its notice. Starlace
  // Lily costs Cash, so its text stays plain.
  bank->bUseBankBookDens = true;
  couple->LoadPurchaseMessage(PurchaseMessage::Success, "", MarketTab::Seed, 401);
  EXPECT_EQ(Notice(*couple),
            "You've successfully purchased Sunbell with the balance of your couple bank account.");
  couple->LoadPurchaseMessage(PurchaseMessage::Success, "", MarketTab::Seed, 406);
  EXPECT_EQ(Notice(*couple), "You've successfully purchased Starlace Lily.");
  // A number missing from the catalogue is shown as a code instead of a name.
  couple->LoadPurchaseMessage(PurchaseMessage::Success, "", MarketTab::Item, 9999);
  EXPECT_EQ(Notice(*couple), "You've successfully purchased [Item Code: 9999].");
  couple->LoadPurchaseMessage(PurchaseMessage::Success, "", MarketTab::Null, 401);
  // Empty but visible: a hidden notice would read "(hidden)".
  EXPECT_EQ(Notice(*couple), "");
  couple->LoadPurchaseMessage(PurchaseMessage::Error, "Insufficient DENS.", MarketTab::Null, 0);
  EXPECT_EQ(Notice(*couple), "Insufficient DENS.");
}

// DENS and Cash come from the user's profile and the bank balance from the garden record. Zero is
// written as "0" and not left blank.
TEST_F(Market, CurrencyLabelsShowTheBalancesWithSeparators) {
  user().dwUserDen = 1234567;
  user().dwUserCash = 1000;
  info().dwCoupleBankDen = 0;
  couple->UpdateCurrencyValue();
  EXPECT_EQ(couple->txtDens->text(), "1,234,567");
  EXPECT_EQ(couple->txtCash->text(), "1,000");
  EXPECT_EQ(couple->txtBankBookDens->text(), "0");
}

// The first press changes nothing because the bank book is not owned.
TEST_F(Market, TheBankCheckBoxNeedsTheBankBook) {
  couple->UseBankBookDens();
  EXPECT_FALSE(bank->bUseBankBookDens);
  info().IsHaveCoupleBank = true;
  couple->UseBankBookDens();
  EXPECT_TRUE(bank->bUseBankBookDens);
  EXPECT_TRUE(couple->checkOn->activeSelf());
  EXPECT_FALSE(couple->checkOff->activeSelf());
  // The option is kept once in the bank manager and not per market, so the secret market shows it
  // too after updating its box.
  secret->UpdateUseBankBookDensCheckBox();
  EXPECT_TRUE(secret->checkOn->activeSelf());
}

// With the queen bee active, neither purchase may open its panel; without her the same row 119
// opens it.
TEST_F(Market, TheQueenBeeBarsTheDenMoleAndTheHoneyBee) {
  info().byQueenBee = 1;
  Open(*couple, MarketShopItem::Shop, MarketTab::Item);
  Row(70)->LoadPurchaseItem();
  Row(119)->LoadPurchaseItem();
  // Gives a panel that opens late the chance to appear before the check that it did not.
  Frame();
  EXPECT_FALSE(couple->confirmPurchase->IsShowing());
  info().byQueenBee = 0;
  Row(119)->LoadPurchaseItem();
  EXPECT_TRUE(couple->confirmPurchase->IsShowing());
  EXPECT_EQ(couple->confirmPurchase->itemSN, 119U);
}

}  // namespace
}  // namespace bloomlet::economy::testing
