/*
 * Drives the couple bank book manager by calling its methods directly and checks the resulting
 * texts, active flags, recorded requests and recorded messages. No server answers here: a test
 * plays the reply itself through ReceiveBankBookData or RewardExchangeSuccess, or sets BankRank by
 * hand. The economy fixture supplies the scene, the garden records and the recorders, and BankBook
 * adds the nodes the manager is wired to. The deposit limits and withdrawal fees run as
 * parameterized suites on top of that same fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "data/components/auxiliary_data.h"
#include "data/components/item_data.h"
#include "data/components/management_data.h"
#include "economy/bank_reward_item.h"
#include "economy/couple_bank_book_manager.h"
#include "economy_fixture.h"
#include "engine/button.h"
#include "engine/input_field.h"
#include "engine/text.h"

namespace bloomlet::economy {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The bank book with its panels, texts and inputs, on the real mission and
// reward tables.
class BankBook : public ::testing::Test, public testing::EconomyTest {
 protected:
  BankBook() {
    engine::Node& tables = scene.CreateNode("GameData");
    tables.AddComponent<data::GardenBankMissionData>();
    tables.AddComponent<data::GardenBankRewardData>();
    book = &scene.CreateNode("Couple Bank Book").AddComponent<CoupleBankBookManager>();
    // Panels and popups start inactive, so a test that finds one active knows the manager opened
    // it.
    book->bankBookPanel = &Node("BankBook", false);
    book->shopPanel = &Node("Shop", false);
    book->depositPanel = &Node("Deposit", false);
    book->withdrawPanel = &Node("Withdraw", false);
    book->depositPopup = &Node("DepositPopup", false);
    book->withdrawPopup = &Node("WithdrawPopup", false);
    book->exchangePopup = &Node("ExchangePopup", false);
    book->txtTitle = &TextNode("Title");
    book->txtBalance = &TextNode("Balance");
    book->txtGrade = &TextNode("Grade");
    book->txtExpiration = &TextNode("Expiration");
    for (int slot = 0; slot < 3; ++slot) {
      book->txtMission[slot] = &TextNode("Mission" + std::to_string(slot));
      book->clearedMark[slot] = &Node("Cleared" + std::to_string(slot), false);
    }
    book->btnGetRewards = &Node("GetRewards", true).AddComponent<engine::Button>();
    book->txtWithdrawFee = &TextNode("Fee");
    book->txtWithdrawAmount = &TextNode("WithdrawAmount");
    book->txtDepositAmount = &TextNode("DepositAmount");
    book->txtDepositPopup = &TextNode("DepositPopupText");
    book->txtExchangePopup = &TextNode("ExchangePopupText");
    book->inputDeposit = &Node("DepositInput", true).AddComponent<engine::InputField>();
    book->inputWithdraw = &Node("WithdrawInput", true).AddComponent<engine::InputField>();
    book->rewardList = &Node("RewardList", true);
    book->poolParent = &Node("Pool", true);
    // The button sits on the row node itself and is wired to btnExchange, through which the shop
    // test reads whether a reward can be chosen.
    book->rowTemplate = engine::Prefab("Row", [](engine::Node& row) {
      BankRewardItem& item = row.AddComponent<BankRewardItem>();
      item.btnExchange = &row.AddComponent<engine::Button>();
    });
    // The frame comes after all the wiring and before the login, because the profile has to wake
    // before its user fields are set.
    scene.Frame(0.05);
    LogInAsRomeo();
    // Owning the bank book is the default for the tests; the first one clears the flag to see the
    // refusal.
    garden->gardenInfo.IsHaveCoupleBank = true;
  }

  engine::Node& Node(const std::string& name, bool active) {
    engine::Node& node = scene.CreateNode(name);
    node.SetActive(active);
    return node;
  }
  engine::Text& TextNode(const std::string& name) {
    return Node(name, true).AddComponent<engine::Text>();
  }

  // Goes from the menu straight to ConfirmDeposit without the confirmation popup, so the limits
  // are tested on the confirm step itself.
  void Deposit(const std::string& input) {
    book->LoadDepositMenu(true);
    book->inputDeposit->SetText(input);
    book->ConfirmDeposit();
  }
  void Withdraw(const std::string& input) {
    book->LoadWithdrawMenu(true);
    book->inputWithdraw->SetText(input);
    book->ConfirmWithdraw();
  }

  CoupleBankBookManager* book = nullptr;
};

TEST_F(BankBook, WithoutTheBankBookNothingOpens) {
  garden->gardenInfo.IsHaveCoupleBank = false;
  book->LoadBankBook(true);
  EXPECT_FALSE(book->bankBookPanel->activeSelf());
  EXPECT_THAT(messages.shown,
              ElementsAre("Please purchase Couple Bank Book from Shop before using this feature."));
  EXPECT_THAT(requests.calls(), IsEmpty());
}

TEST_F(BankBook, OpeningDrawsTheAccountAndAsksForFreshData) {
  garden->gardenInfo.dwCoupleBankDen = 1234567;
  // Two entries share SN 367; the expiration text must come from the one with 719, which is both
  // the later and the larger.
  garden->myItem = {{367, "", 100}, {367, "", 719}};
  // The 2 in second place is drawn as PREMIER. The counts 55, 3 and 0 reach the three mission
  // lines: 55 of 50 is cleared and shown uncapped, while 3 of 20 is not cleared, which keeps the
  // reward button disabled.
  book->ReceiveBankBookData(42, 2, 0, 55, 1, 3, 2, 0);
  book->LoadBankBook(true);
  EXPECT_TRUE(book->bankBookPanel->activeSelf());
  EXPECT_EQ(book->txtTitle->text(), "romeo's Couple Bank Book");
  EXPECT_EQ(book->txtGrade->text(), "PREMIER");
  EXPECT_EQ(book->txtExpiration->text(), "719 Hour");
  EXPECT_EQ(book->txtBalance->text(), "1,234,567");
  EXPECT_EQ(book->txtMission[0]->text(), "Water plants (55/50)");
  EXPECT_EQ(book->txtMission[1]->text(), "Catch bugs (3/20)");
  EXPECT_EQ(book->txtMission[2]->text(), "Revive plants (0/3)");
  EXPECT_TRUE(book->clearedMark[0]->activeSelf());
  EXPECT_FALSE(book->clearedMark[1]->activeSelf());
  EXPECT_FALSE(book->btnGetRewards->interactable());
  // Opening still sends a request although the account data has already been received and drawn.
  EXPECT_THAT(requests.calls(), ElementsAre("SendRequestCoupleBankInfo(0)"));
}

TEST_F(BankBook, AllMissionsClearedCongratulatesAtEachDrawing) {
  book->ReceiveBankBookData(42, 0, 0, 30, 0, 5, 2, 1);
  book->LoadBankBook(true);
  // Draws the open book a second time. The congratulation is not remembered between drawings, so
  // the same text is expected twice.
  book->LoadBankBookData(true);
  EXPECT_TRUE(book->btnGetRewards->interactable());
  const std::string text = "You've cleared all the conditions. Select the reward you want!";
  EXPECT_THAT(messages.shown, ElementsAre(text, text));
}

// The amount is kept as text because some cases are not valid numbers, and the sent request must
// repeat it digit for digit.
struct AmountCase {
  std::string input;
  bool sent;
};

class DepositAmount : public BankBook, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(DepositAmount, OnlyAmountsWithinTheLimitsAreSent) {
  Deposit(GetParam().input);
  if (GetParam().sent) {
    EXPECT_THAT(requests.calls(), ElementsAre("SendRequestDepositDen(" + GetParam().input + ")"));
    EXPECT_THAT(messages.shown, IsEmpty());
  } else {
    EXPECT_THAT(requests.calls(), IsEmpty());
    EXPECT_THAT(messages.shown,
                ElementsAre("You can only deposit between 10,000 and 10,000,000 Dens."));
  }
  // The panel closes whether the amount was sent or refused.
  EXPECT_FALSE(book->depositPanel->activeSelf());
}

// Both limits are inclusive: 10000 and 10000000 pass, 9999 and 10000001 do not. 99999999999 does
// not fit in 32 bits, and "12abc" and "-20000" are not plain amounts; all of these get the same
// message as an amount out of range.
INSTANTIATE_TEST_SUITE_P(Limits, DepositAmount,
                         ::testing::Values(AmountCase{"9999", false}, AmountCase{"10000", true},
                                           AmountCase{"10000000", true},
                                           AmountCase{"10000001", false},
                                           AmountCase{"12abc", false},
                                           AmountCase{"99999999999", false},
                                           AmountCase{"-20000", false}));

TEST_F(BankBook, WithdrawalOutsideTheLimitsIsRefused) {
  Withdraw("9999");
  EXPECT_THAT(requests.calls(), IsEmpty());
  EXPECT_THAT(messages.shown,
              ElementsAre("You can only withdraw between 10,000 and 10,000,000 Dens."));
  // A refusal leaves nothing behind that blocks the next try: the valid amount is the only request
  // recorded.
  Withdraw("12500");
  EXPECT_THAT(requests.calls(), ElementsAre("SendRequestWithdrawDen(12500)"));
}

struct FeeCase {
  std::uint8_t rank;
  std::string input;
  std::string fee;
};

class WithdrawFee : public BankBook, public ::testing::WithParamInterface<FeeCase> {};

TEST_P(WithdrawFee, ShowsTheGradesFeeRoundedDown) {
  // Setting the rank directly leaves the fee dependent on just the rank and the typed amount.
  book->BankRank = GetParam().rank;
  book->LoadWithdrawMenu(true);
  book->inputWithdraw->SetText(GetParam().input);
  book->UpdateWithdrawDens();
  EXPECT_EQ(book->txtWithdrawFee->text(), GetParam().fee);
}

// The expected fees are 20% for rank 2, 10% for rank 4 and 30% for rank 0. Rank 4 shows the
// rounding: a tenth of 12345 is 1234.5, shown as 1,234. An empty input and the rank 7, which has
// no fee, both show 0.
INSTANTIATE_TEST_SUITE_P(Grades, WithdrawFee,
                         ::testing::Values(FeeCase{2, "12345", "2,469"},
                                           FeeCase{4, "12345", "1,234"},
                                           FeeCase{0, "12500", "3,750"}, FeeCase{0, "", "0"},
                                           FeeCase{7, "12345", "0"}));

TEST_F(BankBook, DepositConfirmationQuotesTheAmount) {
  book->LoadDepositMenu(true);
  book->inputDeposit->SetText("20000");
  // Fills the amount text from the input; the confirmation then quotes the same grouped figure.
  book->UpdateDepositDens();
  book->LoadDepositConfirmation();
  EXPECT_EQ(book->txtDepositAmount->text(), "20,000");
  EXPECT_EQ(book->txtDepositPopup->text(), "Confirm deposit 20,000 Dens?");
  EXPECT_TRUE(book->depositPopup->activeSelf());
}

TEST_F(BankBook, RewardShopEnablesRewardsFromTheirGrade) {
  book->BankRank = 2;
  book->LoadBankBookShop(true);
  std::vector<std::string> rows;
  for (const auto& row : book->poolItem) {
    // Encodes a row as its grade and a sign, "+" when it can be exchanged. Ranks count from 0 and
    // grades from 1, so rank 2 enables grades 1 to 3.
    rows.push_back(std::to_string(row->grade) + (row->btnExchange->interactable() ? "+" : "-"));
  }
  EXPECT_THAT(rows, ElementsAre("1+", "1+", "2+", "2+", "3+", "3+", "4-", "4-", "5-", "5-"));
  // Loading the shop again must leave ten rows, not add ten more.
  book->LoadBankBookShop(true);
  EXPECT_EQ(book->poolItem.size(), 10u);
}

TEST_F(BankBook, ExchangeSendsTheStagedRowAndReportsSuccess) {
  book->BankRank = 4;
  book->LoadBankBookShop(true);
  // With two rows per grade in ascending order, index 6 is the first grade 4 row. RedeemReward
  // only stages it and fills the popup; the request goes out in ConfirmExchange.
  book->poolItem[6]->RedeemReward();
  EXPECT_EQ(book->txtExchangePopup->text(),
            "Would you like to exchange One Touch Care (30 Days)?\nYour grade will be back to "
            "Normal grade when you exchange rewards in Royal grade.");
  book->ConfirmExchange();
  EXPECT_THAT(requests.calls(), ElementsAre("SendRequestRewardCoupleBank(294, 1, 30)"));
  // Stands in for the server's reply. The shop closes at this point and the message names the
  // reward by the SN passed in.
  book->RewardExchangeSuccess(294);
  EXPECT_FALSE(book->shopPanel->activeSelf());
  EXPECT_THAT(messages.shown,
              ElementsAre("You have successfully exchanged One Touch Care (30 Days)."));
}

}  // namespace
}  // namespace bloomlet::economy
