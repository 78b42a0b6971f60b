// The love check (73–76), the couple bank book (102–105) and the slot
// machine's spins and recharges (107, 116, 117).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "garden_handler_fixture.h"
#include "garden_protocol/i_couple_bank_book.h"
#include "garden_protocol/i_couple_market.h"
#include "garden_protocol/i_gachapon_manager.h"
#include "garden_protocol/i_mark_manager.h"
#include "garden_protocol/i_reward_display.h"

namespace bloomlet::garden::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Adds the screens that the general recorder lacks and writes into the list it is given, so calls
// on both recorders appear in one sequence. The public fields let a test choose the answers the
// handlers get when they ask a screen for its state.
class RecordingScreens final : public IMarkManager,
                               public ICoupleBankBook,
                               public IGachaponManager,
                               public IRewardDisplay,
                               public ICoupleMarket {
 public:
  // Keeps a reference and not a copy, so the list must outlive this object.
  explicit RecordingScreens(std::vector<std::string>& calls) : calls_(calls) {}

  void LoadMarkData() override { calls_.push_back("LoadMarkData"); }
  void PlayMarkAnimation(std::uint8_t gender) override {
    calls_.push_back(CallText("PlayMarkAnimation", gender));
  }
  void ReceiveMarkReward(std::uint16_t id, std::uint16_t qty) override {
    calls_.push_back(CallText("ReceiveMarkReward", id, qty));
  }
  void ReceiveBankBookData(std::uint32_t sn, std::uint8_t rank, std::uint8_t r1, std::uint32_t s1,
                           std::uint8_t r2, std::uint32_t s2, std::uint8_t r3,
                           std::uint32_t s3) override {
    calls_.push_back(CallText("ReceiveBankBookData", sn, rank, r1, s1, r2, s2, r3, s3));
  }
  void UpdateBankBookDens() override { calls_.push_back("UpdateBankBookDens"); }
  void RewardExchangeSuccess(std::uint32_t sn) override {
    calls_.push_back(CallText("RewardExchangeSuccess", sn));
  }
  // The queries return a field and record nothing, so expected lists contain only actions.
  std::uint8_t GetBankRank() const override { return rank; }
  void UpdateGachaCountText() override { calls_.push_back("UpdateGachaCountText"); }
  void ResetGachapon() override { calls_.push_back("ResetGachapon"); }
  void SuspendGacha() override { calls_.push_back("SuspendGacha"); }
  bool AwaitsSpinResult() const override { return spinning; }
  // The return value tells the caller whether the machine took the refusal. On false nothing is
  // recorded, and the text is left for another screen to show.
  bool ShowRechargeRefusal(const std::string& text) override {
    if (machineOpen) {
      calls_.push_back("ShowRechargeRefusal(" + text + ")");
    }
    return machineOpen;
  }
  // Records only the name, as the parameters are unnamed and none of the tests below compares
  // them.
  void GainReward(bool, RewardType, std::uint8_t, std::uint8_t, std::uint32_t, std::uint16_t,
                  std::uint32_t, std::uint16_t, std::uint8_t) override {
    calls_.push_back("GainReward");
  }
  void GainGachaReward(RewardType type, std::uint32_t sn, std::uint32_t duration,
                       std::uint32_t count) override {
    calls_.push_back(CallText("GainGachaReward", static_cast<int>(type), sn, duration, count));
  }
  void CancelReward() override { calls_.push_back("CancelReward"); }
  // These three leave no trace, so an expected list doesn't mention a market refresh that reaches
  // this object.
  void RefreshMarketPage() override {}
  void LoadShopTab() override {}
  void UpdateCurrencyValue() override {}
  void LoadPurchaseMessage(PurchaseMessage msgType, const std::string& msg, MarketTab iType,
                           std::uint32_t itemSN) override {
    // Gives the same text as CallText would, with the enums as numbers, for example
    // "LoadPurchaseMessage(1, Insufficient Cash., 0, 0)".
    calls_.push_back("LoadPurchaseMessage(" + std::to_string(static_cast<int>(msgType)) + ", " +
                     msg + ", " + std::to_string(static_cast<int>(iType)) + ", " +
                     std::to_string(itemSN) + ")");
  }

  // The grade that GetBankRank reports; the withdrawal tests set it to select a rate.
  std::uint8_t rank = 0;
  // True by default, so a spin result counts as the answer to this player's own spin. A test sets
  // it to false to play the partner's spin.
  bool spinning = true;
  // False by default, so recharge refusals go to the market unless a test opens the machine.
  bool machineOpen = false;

 private:
  std::vector<std::string>& calls_;
};

// Registers the extra screens for the length of one test. The scene, manager, call list and Handle
// come from the base fixture, which is constructed first and destroyed last, so they are usable in
// both the constructor and the destructor here.
class MarkBankGacha : public GardenHandlerTest {
 protected:
  MarkBankGacha() {
    engine::Scene& scene = garden.scene;
    scene.Provide<IMarkManager>(&screens);
    scene.Provide<ICoupleBankBook>(&screens);
    scene.Provide<IGachaponManager>(&screens);
    scene.Provide<IRewardDisplay>(&screens);
    scene.Provide<ICoupleMarket>(&screens);
  }
  // The scene belongs to the base fixture and outlives the screens member, so the registrations
  // have to be removed here before their target is gone.
  ~MarkBankGacha() override {
    engine::Scene& scene = garden.scene;
    scene.Withdraw<IMarkManager>(&screens);
    scene.Withdraw<ICoupleBankBook>(&screens);
    scene.Withdraw<IGachaponManager>(&screens);
    scene.Withdraw<IRewardDisplay>(&screens);
    scene.Withdraw<ICoupleMarket>(&screens);
  }

  // A reference into the live profile: tests use it both to set starting values and to read what a
  // handler changed.
  access::GameUserInfo& User() { return garden.profile->userInfo; }

  // A successful bank answer carries the new balance, not the amount moved; the handler has to
  // work the amount out from the old balance. A byMe of 1 means this player made the move, 0 the
  // partner.
  static Bytes Bank(std::uint8_t opcode, std::uint32_t balance, std::uint8_t byMe) {
    return ServerMessage(opcode).Byte(0).DWord(balance).Byte(byMe).Build();
  }

  // Bound to the fixture's list, so these calls interleave with those of the general recorder.
  RecordingScreens screens{calls};
};

// "สวัสดี" in code page 874.
const Bytes kThaiHello{0xCA, 0xC7, 0xD1, 0xCA, 0xB4, 0xD5};
// The same six letters in UTF-8, at three bytes each. The tests expect the stored text in this
// form, while the length byte on the wire counts the six code page bytes.
const char* const kHello =
    "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5";

TEST_F(MarkBankGacha, MarkInfoFillsTheRecordsFromCodePage874AndQueuesNothing) {
  // After the result byte come the male state, the female state, the day, and the message with its
  // length in front.
  Handle(ServerMessage(73).Byte(0).Byte(1).Byte(0).Byte(12).Byte(6).Raw(kThaiHello).Build());
  EXPECT_EQ(manager.gardenInfo.byMaleState, 1);
  EXPECT_EQ(manager.gardenInfo.byFemaleState, 0);
  EXPECT_EQ(manager.gardenInfo.byDay, 12);
  EXPECT_EQ(manager.gardenInfo.szDailyMarkMsg, kHello);
  EXPECT_THAT(calls, IsEmpty());
}

TEST_F(MarkBankGacha, MarkInfoRefusalShowsTheCodeAndKeepsTheState) {
  // A value the handler would overwrite if it read on after the refusal, whose body is the code
  // alone.
  manager.gardenInfo.byDay = 3;
  Handle(ServerMessage(73).Byte(255).Build());
  EXPECT_EQ(manager.gardenInfo.byDay, 3);
  EXPECT_THAT(calls, ElementsAre("ShowMessage([Garden Server] [Mark Info] Code 255, true)"));
}

// The expected values after a heart message, given that both states start at 1 and the day at 4.
struct HeartCase {
  std::uint8_t gender;
  std::uint8_t maleAfter;
  std::uint8_t femaleAfter;
  std::uint8_t dayAfter;
};

class MarkAddHeart : public MarkBankGacha, public ::testing::WithParamInterface<HeartCase> {};

// For gender 1 the male state drops to 0, the female state stays 1 and the day becomes 5. For
// gender 0 both states and the day stay as they were, yet the animation and the reload still
// happen.
TEST_P(MarkAddHeart, ClearsThatPartnersStateAndReadsTheDayOnlyForAGender) {
  manager.gardenInfo.byMaleState = 1;
  manager.gardenInfo.byFemaleState = 1;
  manager.gardenInfo.byDay = 4;
  ServerMessage message(74);
  message.Byte(0).Byte(GetParam().gender);
  // The day byte is on the wire only for these two genders, so the message has to be built in
  // steps. It is 5, unlike the starting 4, to show whether it was read.
  if (GetParam().gender == 1 || GetParam().gender == 2) {
    message.Byte(5);
  }
  Handle(message.Build());
  EXPECT_EQ(manager.gardenInfo.byMaleState, GetParam().maleAfter);
  EXPECT_EQ(manager.gardenInfo.byFemaleState, GetParam().femaleAfter);
  EXPECT_EQ(manager.gardenInfo.byDay, GetParam().dayAfter);
  EXPECT_THAT(calls, ElementsAre(CallText("PlayMarkAnimation", GetParam().gender), "LoadMarkData"));
}

INSTANTIATE_TEST_SUITE_P(Genders, MarkAddHeart,
                         ::testing::Values(HeartCase{1, 0, 1, 5}, HeartCase{2, 1, 0, 5},
                                           HeartCase{0, 1, 1, 4}));

TEST_F(MarkBankGacha, SecondMarkOfTheDayIsRefusedWithItsCode) {
  // The mark is already used up for this player, and the server answers with code 3 instead of
  // success.
  manager.gardenInfo.byMaleState = 0;
  Handle(ServerMessage(74).Byte(3).Build());
  EXPECT_THAT(calls, ElementsAre("ShowMessage([Garden Server] [Mark Add] Code 3, true)"));
}

TEST_F(MarkBankGacha, MarkRewardOfCouplePointsRaisesThemAndTheView) {
  User().dwCoupleExp = 10;
  // Id 0 stands for couple points and not for a good: 10 + 50 gives 60, and the bag stays empty.
  Handle(ServerMessage(75).Byte(0).Word(0).Word(50).Build());
  EXPECT_EQ(User().dwCoupleExp, 60u);
  EXPECT_TRUE(manager.myManagement.empty());
  EXPECT_THAT(calls, ElementsAre("UpdateCouplePoint", "ReceiveMarkReward(0, 50)"));
}

TEST_F(MarkBankGacha, MarkRewardOfAGoodGoesIntoTheSortedBag) {
  // Starts with a higher number than the incoming 92, so the expected order shows that the new
  // entry is sorted in and not just appended.
  manager.myManagement = {{372, 1}};
  Handle(ServerMessage(75).Byte(0).Word(92).Word(3).Build());
  EXPECT_EQ(manager.myManagement, (GardenItemList{{92, 3}, {372, 1}}));
  EXPECT_THAT(calls, ElementsAre("ReceiveMarkReward(92, 3)"));
}

TEST_F(MarkBankGacha, EditedMessageArrivesInCodePage874) {
  // The same length and code page bytes as in the info message, but here the handler also reloads
  // the mark screen.
  Handle(ServerMessage(76).Byte(0).Byte(6).Raw(kThaiHello).Build());
  EXPECT_EQ(manager.gardenInfo.szDailyMarkMsg, kHello);
  EXPECT_THAT(calls, ElementsAre("LoadMarkData"));
}

TEST_F(MarkBankGacha, BankInfoSkipsTheHistoryAndTakesTheBalance) {
  // The fields are the book's number, its rank, three pairs of byte and amount, one history entry,
  // and last the balance. The entry holds strings of varying length, so the handler must walk
  // through it to find the balance.
  Handle(ServerMessage(102)
             .Byte(0)
             .DWord(9001)
             .Byte(2)
             .Byte(1)
             .DWord(12)
             .Byte(0)
             .DWord(3)
             .Byte(2)
             .DWord(0)
             .Byte(1)
             .SafeString("2027-01-03")
             .SafeString("deposit")
             .DWord(20000)
             .SafeString("juliet")
             .DWord(20000)
             .DWord(20000)
             .Build());
  EXPECT_EQ(manager.gardenInfo.dwCoupleBankDen, 20000u);
  EXPECT_THAT(calls, ElementsAre("ReceiveBankBookData(9001, 2, 1, 12, 0, 3, 2, 0)"));
}

TEST_F(MarkBankGacha, BankInfoRefusalShowsItsCode) {
  Handle(ServerMessage(102).Byte(255).Build());
  EXPECT_THAT(calls, ElementsAre("ShowMessage([Garden Server] [Couple Bank Info] Code 255, true)"));
}

TEST_F(MarkBankGacha, DepositLeavesTheDepositorsPurseOneForOne) {
  User().dwUserDen = 50000;
  manager.gardenInfo.dwCoupleBankDen = 1000;
  // The balance rises from 1000 to 21000, so 20000 went in, and the purse falls by the same amount
  // from 50000 to 30000.
  Handle(Bank(103, 21000, 1));
  EXPECT_EQ(User().dwUserDen, 30000u);
  EXPECT_EQ(manager.gardenInfo.dwCoupleBankDen, 21000u);
  EXPECT_THAT(calls, ElementsAre("UpdateBankBookDens"));
}

TEST_F(MarkBankGacha, PartnersDepositChangesOnlyTheBalance) {
  User().dwUserDen = 50000;
  // The same kind of message with byMe at 0: the balance is taken over, but the purse stays at
  // 50000.
  Handle(Bank(103, 20000, 0));
  EXPECT_EQ(User().dwUserDen, 50000u);
  EXPECT_EQ(manager.gardenInfo.dwCoupleBankDen, 20000u);
}

// The amount is what leaves the bank, and paid is what should reach the purse at that rank.
struct WithdrawCase {
  std::uint8_t rank;
  std::uint32_t amount;
  std::uint32_t paid;
};

class Withdraw : public MarkBankGacha, public ::testing::WithParamInterface<WithdrawCase> {};

// With rank 0 and an amount of 130, the message says 99870. The handler gets 130 from the old
// 100000, divides by 1.3 and pays 100, so the purse goes from 1000 to 1100.
TEST_P(Withdraw, PaysTheAmountDividedByTheRateRoundedUp) {
  screens.rank = GetParam().rank;
  User().dwUserDen = 1000;
  manager.gardenInfo.dwCoupleBankDen = 100000;
  Handle(Bank(104, 100000 - GetParam().amount, 1));
  EXPECT_EQ(User().dwUserDen, 1000 + GetParam().paid);
  EXPECT_EQ(manager.gardenInfo.dwCoupleBankDen, 100000 - GetParam().amount);
  EXPECT_THAT(calls, ElementsAre("UpdateBankBookDens"));
}

// Rank 0 divides by 1.3, rank 1 by 1.25 and rank 4 by 1.1. Rounding up shows in 100 / 1.3 = 76.92,
// paid as 77, and in 126 / 1.25 = 100.8, paid as 101.
INSTANTIATE_TEST_SUITE_P(Ranks, Withdraw,
                         ::testing::Values(WithdrawCase{0, 130, 100}, WithdrawCase{0, 100, 77},
                                           WithdrawCase{1, 125, 100}, WithdrawCase{1, 126, 101},
                                           WithdrawCase{0, 12500, 9616},
                                           WithdrawCase{4, 11000, 10000},
                                           // A grade without a rate pays as the lowest.
                                           WithdrawCase{9, 130, 100}));

TEST_F(MarkBankGacha, PartnersWithdrawalPaysNothingHere) {
  // The bank falls by 12500, which at rank 0 would pay this player 9616 if the withdrawal were
  // their own.
  User().dwUserDen = 1000;
  manager.gardenInfo.dwCoupleBankDen = 20000;
  Handle(Bank(104, 7500, 0));
  EXPECT_EQ(User().dwUserDen, 1000u);
  EXPECT_EQ(manager.gardenInfo.dwCoupleBankDen, 7500u);
}

TEST_F(MarkBankGacha, BankMoneyRefusalsUseThePlainMessageBoxAndChangeNothing) {
  User().dwUserDen = 5;
  manager.gardenInfo.dwCoupleBankDen = 7;
  // Code 103 for a deposit and code 91 for a withdrawal have texts of their own; the 5 further
  // down gets the general text with its code. The strings are compared letter for letter.
  Handle(ServerMessage(103).Byte(103).Build());
  Handle(ServerMessage(104).Byte(91).Build());
  Handle(ServerMessage(104).Byte(5).Build());
  EXPECT_EQ(User().dwUserDen, 5u);
  EXPECT_EQ(manager.gardenInfo.dwCoupleBankDen, 7u);
  EXPECT_THAT(
      calls,
      ElementsAre(
          "ShowMessage(You have insufficient DENs to deposit. Please check the amount., true)",
          "ShowMessage(You hav insufficient DENs to withdraw. Please check the amount., true)",
          "ShowMessage([Garden Server] [Couple Bank Withdraw] Code 5, true)"));
}

TEST_F(MarkBankGacha, ExchangedOneTouchRefreshesItsTimeAndTurnsItOn) {
  // Already owned with an old time, so the test can tell a refreshed entry from a second one added
  // beside it.
  manager.myItem = {{294, "old", 1}};
  // The fields after the result are the item, its quantity, the hours and the expiry text; the
  // last two replace the old entry's values.
  Handle(
      ServerMessage(105).Byte(0).DWord(294).DWord(1).DWord(720).SafeString("2027-02-02").Build());
  EXPECT_EQ(manager.myItem, (GardenSpecialItemList{{294, "2027-02-02", 720}}));
  EXPECT_EQ(manager.gardenInfo.byOneTouch, 1);
  EXPECT_THAT(calls, ElementsAre("EnableOneTouch(true)", "RewardExchangeSuccess(294)"));
}

TEST_F(MarkBankGacha, ExchangedGoodIsAddedUnsorted) {
  // The new 92 is expected after 372, unlike a mark reward, which is sorted into the same bag.
  manager.myManagement = {{372, 1}};
  Handle(ServerMessage(105).Byte(0).DWord(92).DWord(3).DWord(0).SafeString("").Build());
  EXPECT_EQ(manager.myManagement, (GardenItemList{{372, 1}, {92, 3}}));
  EXPECT_THAT(calls, ElementsAre("RewardExchangeSuccess(92)"));
}

// A successful spin answer for either machine: 107 or 116 as the opcode, then the spins left, the
// type, the item, its duration and its count.
Bytes Spin(std::uint8_t opcode, std::uint8_t left, std::uint8_t type, std::uint32_t sn,
           std::uint32_t duration, std::uint32_t count) {
  return ServerMessage(opcode)
      .Byte(0)
      .Byte(left)
      .Byte(type)
      .DWord(sn)
      .DWord(duration)
      .DWord(count)
      .Build();
}

TEST_F(MarkBankGacha, SpinOfCouplePointsAddsThemAndShowsTheReward) {
  User().dwCoupleExp = 1;
  // Type 1 with item 6929 is paid as couple points, so the count of 30 raises 1 to 31. The screen
  // gets reward type 2 for this wire type, while a wire type of 0 reaches it as 4.
  Handle(Spin(107, 2, 1, 6929, 0, 30));
  EXPECT_EQ(manager.gardenInfo.byGachaCount, 2);
  EXPECT_EQ(User().dwCoupleExp, 31u);
  EXPECT_THAT(calls, ElementsAre("UpdateCouplePoint", "GainGachaReward(2, 6929, 0, 30)",
                                 "ResetGachapon", "SuspendGacha"));
}

TEST_F(MarkBankGacha, SpinOfAGardenGoodFillsItsBag) {
  // An item with no duration goes into the counted bag with its count of 2. The next one lasts 48,
  // so it goes into the timed list, which keeps the duration instead of the count.
  Handle(Spin(107, 0, 0, 373, 0, 2));
  Handle(Spin(107, 0, 0, 99, 48, 1));
  EXPECT_EQ(manager.myManagement, (GardenItemList{{373, 2}}));
  EXPECT_EQ(manager.myItem, (GardenSpecialItemList{{99, "", 48}}));
}

TEST_F(MarkBankGacha, SpinOfAnAvatarItemChangesNoBagAndIsShown) {
  // The same number 373 as in the test above, but with type 1 it is an avatar item, so the garden
  // bag must stay empty.
  Handle(Spin(107, 1, 1, 373, 30, 1));
  EXPECT_TRUE(manager.myManagement.empty());
  EXPECT_THAT(calls,
              ElementsAre("GainGachaReward(2, 373, 30, 1)", "ResetGachapon", "SuspendGacha"));
}

TEST_F(MarkBankGacha, ThePartnersSpinFillsTheBagsAndCountersButShowsNoReward) {
  // The screen isn't waiting for a result, so each spin ends in UpdateGachaCountText instead of
  // the reward, reset and suspend calls.
  screens.spinning = false;
  User().dwCoupleExp = 1;
  Handle(Spin(107, 2, 0, 373, 0, 2));
  Handle(Spin(116, 0, 0, 95, 0, 3));
  Handle(Spin(107, 1, 1, 6929, 0, 30));
  // The 95 arrived after the 373 but stands before it, since spin wins are sorted in. The counter
  // holds 1 because the last message for that machine said so.
  EXPECT_EQ(manager.myManagement, (GardenItemList{{95, 3}, {373, 2}}));
  EXPECT_EQ(manager.gardenInfo.byGachaCount, 1);
  EXPECT_EQ(manager.gardenInfo.byGachaGoldCount, 0);
  EXPECT_EQ(User().dwCoupleExp, 31u);
  EXPECT_THAT(calls, ElementsAre("UpdateGachaCountText", "UpdateGachaCountText",
                                 "UpdateCouplePoint", "UpdateGachaCountText"));
}

TEST_F(MarkBankGacha, TheKingWormPrizeShowsNoRewardButSaysItCameOut) {
  // Type 0 with item 0 is this prize on both machines. The machine is reset but not suspended, no
  // reward is shown and nothing enters the accessories bag.
  Handle(Spin(107, 2, 0, 0, 0, 1));
  Handle(Spin(116, 0, 0, 0, 0, 1));
  const std::string said =
      "ShowMessage(The slot machine let a King Worm out into your garden!, true)";
  EXPECT_THAT(calls, ElementsAre("ResetGachapon", said, "ResetGachapon", said));
  EXPECT_TRUE(manager.myAccessories.empty());
}

TEST_F(MarkBankGacha, NoSpinsZeroesOnlyThatMachinesCounter) {
  manager.gardenInfo.byGachaCount = 3;
  manager.gardenInfo.byGachaGoldCount = 2;
  // The code for having no spins differs by machine: 94 for opcode 116 and 107 for opcode 107.
  // Each clears its own counter, and the 3 on the other machine survives the first message.
  Handle(ServerMessage(116).Byte(94).Build());
  EXPECT_EQ(manager.gardenInfo.byGachaGoldCount, 0);
  EXPECT_EQ(manager.gardenInfo.byGachaCount, 3);
  Handle(ServerMessage(107).Byte(107).Build());
  EXPECT_EQ(manager.gardenInfo.byGachaCount, 0);
  EXPECT_THAT(calls, ElementsAre("ResetGachapon", "ShowErrorMessage(Insufficient Spins!, true)",
                                 "ResetGachapon", "ShowErrorMessage(Insufficient Spins!, true)"));
}

TEST_F(MarkBankGacha, OtherSpinRefusalsShowTheirCode) {
  manager.gardenInfo.byGachaCount = 3;
  // A code without a meaning of its own: the counter stays at 3, but the machine is still reset
  // before the message is shown.
  Handle(ServerMessage(107).Byte(9).Build());
  EXPECT_EQ(manager.gardenInfo.byGachaCount, 3);
  EXPECT_THAT(calls, ElementsAre("ResetGachapon",
                                 "ShowMessage([Garden Server] [Gacha Reward] Code 9, true)"));
}

TEST_F(MarkBankGacha, GoldenNutrientWinAddsOneWhateverTheCount) {
  manager.gardenInfo.dwVitaminCount = 4;
  // The count is 5, yet the stored amount goes from 4 to 5 only. The reward screen still gets the
  // 5 from the message.
  Handle(Spin(116, 1, 0, 14, 0, 5));
  EXPECT_EQ(manager.gardenInfo.dwVitaminCount, 5u);
  EXPECT_EQ(manager.gardenInfo.byGachaGoldCount, 1);
  EXPECT_THAT(calls, ElementsAre("UpdateNutrientCount", "GainGachaReward(4, 14, 0, 5)",
                                 "ResetGachapon", "SuspendGacha"));
}

TEST_F(MarkBankGacha, GoldenWinsGoIntoTheirBags) {
  // The item number decides the bag: 15, 92 and 95 go to the general one, 270 to the seeds and
  // 3001 to the accessories. The 92 is sent after the 95 to show that the bag is kept sorted.
  Handle(Spin(116, 0, 0, 15, 0, 2));
  Handle(Spin(116, 0, 0, 95, 0, 3));
  Handle(Spin(116, 0, 0, 92, 0, 1));
  Handle(Spin(116, 0, 0, 270, 0, 4));
  Handle(Spin(116, 0, 0, 3001, 0, 1));
  EXPECT_EQ(manager.myManagement, (GardenItemList{{15, 2}, {92, 1}, {95, 3}}));
  EXPECT_EQ(manager.mySeed, (GardenItemList{{270, 4}}));
  EXPECT_EQ(manager.myAccessories, (GardenItemList{{3001, 1}}));
}

// Item 367 has a longer answer than Spin can build. The usual fields are followed by three more
// bytes, the hours and the expiry text.
Bytes GoldenBankBook(std::uint32_t hours, const char* expiry) {
  return ServerMessage(116)
      .Byte(0)
      .Byte(0)
      .Byte(0)
      .DWord(367)
      .DWord(30)
      .DWord(1)
      .Byte(0)
      .Byte(0)
      .Byte(0)
      .DWord(hours)
      .SafeString(expiry)
      .Build();
}

TEST_F(MarkBankGacha, GoldenBankBookWhenNewMarksItOwned) {
  Handle(GoldenBankBook(720, "2027-02-02"));
  EXPECT_TRUE(manager.gardenInfo.IsHaveCoupleBank);
  // The stored time is the 720 from the end of the message, not the 30 in the usual duration
  // field.
  EXPECT_EQ(manager.myItem, (GardenSpecialItemList{{367, "2027-02-02", 720}}));
}

TEST_F(MarkBankGacha, GoldenBankBookWhenOwnedOnlyRefreshesItsTime) {
  // Only the item is set up, not the ownership flag. The flag staying false shows that a refresh
  // takes a different path from a first win.
  manager.myItem = {{367, "old", 5}};
  Handle(GoldenBankBook(720, "2027-02-02"));
  EXPECT_FALSE(manager.gardenInfo.IsHaveCoupleBank);
  EXPECT_EQ(manager.myItem, (GardenSpecialItemList{{367, "2027-02-02", 720}}));
}

TEST_F(MarkBankGacha, RechargeTakesTheNewBalances) {
  // The three amounts are new totals in the order den, cash and event cash; they replace the
  // profile's values and are not added to them.
  Handle(ServerMessage(117).Byte(0).Byte(0).DWord(450000).DWord(12).DWord(3).Build());
  EXPECT_EQ(User().dwUserDen, 450000u);
  EXPECT_EQ(User().dwUserCash, 12u);
  EXPECT_EQ(User().dwUserEventCash, 3u);
  EXPECT_THAT(calls, ElementsAre("ShowMessage(Recharge success., true)"));
}

TEST_F(MarkBankGacha, RechargeRefusalsAreSaidByTheOpenMachineElseTheMarket) {
  // With the machine open, ShowRechargeRefusal returns true and the market hears nothing. Once it
  // is closed, the call returns false and the next refusal falls through to the market.
  screens.machineOpen = true;
  Handle(ServerMessage(117).Byte(20).Build());
  screens.machineOpen = false;
  Handle(ServerMessage(117).Byte(21).Build());
  EXPECT_THAT(calls, ElementsAre("ShowRechargeRefusal(Insufficient DENS.)",
                                 "LoadPurchaseMessage(1, Insufficient Cash., 0, 0)"));
}

TEST_F(MarkBankGacha, RechargeRefusalsAreMarketNotices) {
  // Code 20 means too few DENs and 21 too little cash, and both reach the market as message type
  // 1. The 6 has no text of its own, so it goes to the message box with its code.
  Handle(ServerMessage(117).Byte(20).Build());
  Handle(ServerMessage(117).Byte(21).Build());
  Handle(ServerMessage(117).Byte(6).Build());
  EXPECT_THAT(calls, ElementsAre("LoadPurchaseMessage(1, Insufficient DENS., 0, 0)",
                                 "LoadPurchaseMessage(1, Insufficient Cash., 0, 0)",
                                 "ShowMessage([Garden Server] [Refil Gacha] Code 6, true)"));
}

}  // namespace
}  // namespace bloomlet::garden::testing
