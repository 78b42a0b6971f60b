// The couple bank book over real sockets: deposits, withdrawals, missions
// counted from play, the reward exchange and the grades.

#include "services/garden_server/garden_bank.h"
#include "couple_goods_fixture.h"

namespace bloomlet::services::testing {
namespace {

// One bank book answer in comparable form. Each mission is a pair of its index within the tier and
// the progress made; the history keeps the order of the message, newest first.
struct BankView {
  std::uint32_t sn = 0;
  std::uint8_t rank = 0;
  std::array<std::pair<std::uint8_t, std::uint32_t>, 3> missions{};
  std::vector<std::string> history;  // "name kind amount balance"
  std::uint32_t balance = 0;
};

// Reads a successful answer to its last byte, so a field added, dropped or resized in the message
// fails here and not in a later comparison.
BankView ReadBank(GardenClient& client) {
  net::MessageReader r = client.Expect(Op::CoupleBankInfo);
  EXPECT_EQ(r.ReadByte(), 0);
  BankView view;
  view.sn = r.ReadDWord();
  view.rank = r.ReadByte();
  for (auto& mission : view.missions) {
    mission.first = r.ReadByte();
    mission.second = r.ReadDWord();
  }
  const std::uint8_t lines = r.ReadByte();
  for (int i = 0; i < lines; ++i) {
    std::string name = r.ReadSafeString();
    std::string kind = r.ReadSafeString();
    const std::uint32_t amount = r.ReadDWord();
    // The time text depends on when the test runs, so it is only required to be present and is
    // left out of the history line.
    EXPECT_FALSE(r.ReadSafeString().empty());  // when
    const std::uint32_t balance = r.ReadDWord();
    view.history.push_back(name + " " + kind + " " + std::to_string(amount) + " " +
                           std::to_string(balance));
  }
  view.balance = r.ReadDWord();
  EXPECT_TRUE(r.atEnd());
  return view;
}

// The new balance and the mover flag of a 103 or 104.
std::pair<std::uint32_t, std::uint8_t> ReadMoved(GardenClient& client, std::uint8_t opcode) {
  net::MessageReader r = client.Expect(opcode);
  EXPECT_EQ(r.ReadByte(), 0);
  const std::uint32_t balance = r.ReadDWord();
  const std::uint8_t mover = r.ReadByte();
  EXPECT_TRUE(r.atEnd());
  return {balance, mover};
}

TEST(BankBookRules, AWithdrawalPaysTheAmountOverTheRateRoundedUp) {
  struct Case {
    std::uint8_t rank;
    std::uint32_t amount;
    std::uint32_t payout;
  };
  for (const Case& c : {Case{0, 130, 100}, Case{0, 100, 77}, Case{1, 125, 100}, Case{1, 126, 101},
                        Case{0, 12'500, 9'616}, Case{2, 12'000, 10'000}, Case{3, 11'501, 10'001},
                        Case{4, 10'000'000, 9'090'910}, Case{9, 110, 100}}) {
    EXPECT_EQ(bank::WithdrawalPayout(c.amount, c.rank), c.payout)
        << "rank " << int{c.rank} << ", " << c.amount;
  }
}

class BankBookTest : public CoupleGoodsTest {};

TEST_F(BankBookTest, ADepositLeavesTheDepositorsPurseAndBothSeeTheBalanceAndHistory) {
  SetWallet(romeo_, 50'000);
  SetWallet(juliet_, 30'000);
  Start();
  EnterBoth();
  juliet->Send(Op::CoupleBankDeposit, Fields().DWord(20'000));
  // Both partners get the same new balance; the flag is 1 only for the one who moved the money,
  // which tells a client whether its own purse changed.
  EXPECT_EQ(ReadMoved(*juliet, Op::CoupleBankDeposit), std::make_pair(20'000u, std::uint8_t{1}));
  EXPECT_EQ(ReadMoved(*romeo, Op::CoupleBankDeposit), std::make_pair(20'000u, std::uint8_t{0}));
  EXPECT_EQ(WalletOf(juliet_).den, 10'000u);
  EXPECT_EQ(WalletOf(romeo_).den, 50'000u);

  romeo->Send(Op::CoupleBankWithdraw, Fields().DWord(12'500));
  // The book loses the full 12,500, leaving 7,500 of 20,000, although Romeo is paid less than
  // that.
  EXPECT_EQ(ReadMoved(*romeo, Op::CoupleBankWithdraw), std::make_pair(7'500u, std::uint8_t{1}));
  EXPECT_EQ(ReadMoved(*juliet, Op::CoupleBankWithdraw), std::make_pair(7'500u, std::uint8_t{0}));
  EXPECT_EQ(WalletOf(romeo_).den, 50'000u + 9'616u);  // 12,500 / 1.3 rounded up

  romeo->Send(Op::CoupleBankInfo, Fields().Word(0));
  const BankView view = ReadBank(*romeo);
  EXPECT_EQ(view.sn, 77u);
  EXPECT_EQ(view.balance, 7'500u);
  EXPECT_EQ(view.history, (std::vector<std::string>{"Romeo Withdrawal 12500 7500",
                                                    "Juliet Deposit 20000 20000"}));
  EXPECT_EQ(Stored().dwCoupleBankDen, 7'500u);
}

TEST_F(BankBookTest, AmountsOutsideTheLimitsOrTheMoneyHeldAreRefusedAndChangeNothing) {
  GardenState garden = GoodsGarden();
  // A book of 15,000 and a purse of 12,000 both lie above the 10,000 minimum. So 12,001 and 15,001
  // are within the limits and can only be refused for lack of money.
  garden.dwCoupleBankDen = 15'000;
  Put(garden);
  SetWallet(romeo_, 12'000);
  Start();
  EnterBoth();
  struct Case {
    std::uint8_t opcode;
    std::uint32_t amount;
    std::uint8_t result;
  };
  for (const Case& c : {Case{Op::CoupleBankDeposit, 9'999, Result::OutOfRange},
                        Case{Op::CoupleBankDeposit, 10'000'001, Result::OutOfRange},
                        Case{Op::CoupleBankDeposit, 12'001, Result::NotEnoughToDeposit},
                        Case{Op::CoupleBankWithdraw, 9'999, Result::OutOfRange},
                        Case{Op::CoupleBankWithdraw, 15'001, Result::NotEnoughBankDens}}) {
    romeo->Send(c.opcode, Fields().DWord(c.amount));
    EXPECT_EQ(romeo->ExpectResult(c.opcode), c.result) << int{c.opcode} << " " << c.amount;
  }
  // A refusal goes to the asking partner alone; the other hears nothing.
  EXPECT_TRUE(juliet->Quiet());
  EXPECT_EQ(Stored().dwCoupleBankDen, 15'000u);
  EXPECT_EQ(WalletOf(romeo_).den, 12'000u);
}

TEST_F(BankBookTest, BothWithdrawingTheLastDensAtOnceArePaidOnce) {
  GardenState garden = GoodsGarden();
  garden.dwCoupleBankDen = 13'000;
  Put(garden);
  SetWallet(romeo_, 0);
  SetWallet(juliet_, 0);
  Start();
  EnterBoth();
  // Sent back to back without waiting for an answer. Whichever is handled second finds an empty
  // book, so the test must not assume who wins.
  romeo->Send(Op::CoupleBankWithdraw, Fields().DWord(13'000));
  juliet->Send(Op::CoupleBankWithdraw, Fields().DWord(13'000));
  const Results results = Collect(Op::CoupleBankWithdraw);
  EXPECT_EQ(results.served, 2);  // the winner's answer, to both
  EXPECT_EQ(results.refused, 1);
  EXPECT_EQ(results.refusal, Result::NotEnoughBankDens);
  EXPECT_EQ(Stored().dwCoupleBankDen, 0u);
  // 13,000 / 1.3 is 10,000, paid to one of the two; the sum of both purses holds whoever was
  // first.
  EXPECT_EQ(WalletOf(romeo_).den + WalletOf(juliet_).den, 10'000u);
}

TEST_F(BankBookTest, MissionsCountPlayAndAClearedBookExchangesOneRewardAndRisesAGrade) {
  GardenState garden = GoodsGarden();
  // Water plants (30 at NORMAL), Harvest plants (5), Deposit Dens (50,000).
  garden.bankMissions = {{{0, 29}, {0, 5}, {1, 40'000}}};
  Put(garden);
  SetWallet(juliet_, 10'000);
  Start();
  EnterBoth();
  romeo->Send(Op::CoupleBankReward, Fields().DWord(92).DWord(3).DWord(0));
  EXPECT_EQ(romeo->ExpectResult(Op::CoupleBankReward), Result::NotCleared);

  // One watering takes the first mission from 29 to 30.
  romeo->Send(Op::Water, Care(kThirsty, 0, 4, 5));
  EXPECT_EQ(romeo->ExpectResult(Op::Water), 0);
  EXPECT_EQ(juliet->ExpectResult(Op::Water), 0);
  // 10,000 is the smallest deposit allowed and all that Juliet has; it takes the third mission
  // from 40,000 to 50,000.
  juliet->Send(Op::CoupleBankDeposit, Fields().DWord(10'000));
  ReadMoved(*juliet, Op::CoupleBankDeposit);
  ReadMoved(*romeo, Op::CoupleBankDeposit);
  romeo->Send(Op::CoupleBankInfo, Fields().Word(0));
  const BankView cleared = ReadBank(*romeo);
  EXPECT_EQ(cleared.missions[0].second, 30u);
  EXPECT_EQ(cleared.missions[2].second, 50'000u);

  struct Refused {
    std::uint32_t sn, count, days;
    std::uint8_t result;
  };
  // 371 is refused for the grade, 92 exists in a count of 3 but not of 4, and 1234 is no reward.
  // None of these refusals uses up the cleared missions, as the exchange after them shows.
  for (const Refused& c :
       {Refused{371, 1, 0, Result::GradeTooLow}, Refused{92, 4, 0, Result::NoSuchReward},
        Refused{1234, 1, 0, Result::NoSuchReward}}) {
    romeo->Send(Op::CoupleBankReward, Fields().DWord(c.sn).DWord(c.count).DWord(c.days));
    EXPECT_EQ(romeo->ExpectResult(Op::CoupleBankReward), c.result) << c.sn;
  }
  romeo->Send(Op::CoupleBankReward, Fields().DWord(92).DWord(3).DWord(0));
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    net::MessageReader r = partner->Expect(Op::CoupleBankReward);
    EXPECT_EQ(r.ReadByte(), 0);
    EXPECT_EQ(r.ReadDWord(), 92u);
    EXPECT_EQ(r.ReadDWord(), 3u);
  }
  const GardenState stored = Stored();
  // One of item 92 was in the bag already and the exchange adds three.
  EXPECT_EQ(BagCount(stored.myManagement, 92), 1u + 3u);
  EXPECT_EQ(stored.byBankRank, 1);
  for (const GardenBankMission& mission : stored.bankMissions) {
    EXPECT_EQ(mission.dwState, 0u);
  }
  // The exchange put new missions at zero, so the same request is refused right after it was
  // served.
  romeo->Send(Op::CoupleBankReward, Fields().DWord(92).DWord(3).DWord(0));
  EXPECT_EQ(romeo->ExpectResult(Op::CoupleBankReward), Result::NotCleared);
}

TEST_F(BankBookTest, BothExchangingAtOnceGetOneRewardAndTheTopGradeGoesBackToTheFirst) {
  GardenState garden = GoodsGarden();
  garden.byBankRank = bank::kTopRank;
  // Progress of 1,000 in each slot is enough to clear these three missions at the top grade.
  garden.bankMissions = {{{0, 1'000}, {0, 1'000}, {0, 1'000}}};
  Put(garden);
  Start();
  EnterBoth();
  romeo->Send(Op::CoupleBankReward, Fields().DWord(294).DWord(1).DWord(30));
  juliet->Send(Op::CoupleBankReward, Fields().DWord(294).DWord(1).DWord(30));
  const Results results = Collect(Op::CoupleBankReward);
  // Counts messages, not exchanges: the one success is told to both partners, and the refusal only
  // to the one who came second.
  EXPECT_EQ(results.served, 2);
  EXPECT_EQ(results.refused, 1);
  EXPECT_EQ(results.refusal, Result::NotCleared);
  const GardenState stored = Stored();
  EXPECT_EQ(stored.byBankRank, 0);
  EXPECT_EQ(stored.byOneTouch, 1);
  // The fixture's garden holds items 214 and 367, so the reward is the third and stands last.
  ASSERT_EQ(stored.myItem.size(), 3u);
  EXPECT_EQ(stored.myItem.back().dwItemSN, bank::kOneTouchSN);
  // The 30 days asked for become an expiry of 2,592,000 seconds from now, with two minutes allowed
  // for the time the test takes.
  EXPECT_NEAR(static_cast<double>(stored.myItem.back().expiresAt - server_->Clock().Now()),
              30.0 * 86400, 120);
}

TEST_F(BankBookTest, ACoupleWithoutTheBankBookIsRefused) {
  GardenState garden = GoodsGarden();
  // Leaves out 367, the bank book. Purse and amount would both allow the deposit, so the missing
  // book is the only ground for refusal.
  garden.myItem = {{214, 0}};
  Put(garden);
  SetWallet(romeo_, 50'000);
  Start();
  EnterBoth();
  for (const std::uint8_t opcode : {Op::CoupleBankInfo, Op::CoupleBankDeposit}) {
    romeo->Send(opcode, opcode == Op::CoupleBankInfo ? Fields().Word(0) : Fields().DWord(20'000));
    EXPECT_EQ(romeo->ExpectResult(opcode), Result::NoBankBook);
  }
  EXPECT_EQ(WalletOf(romeo_).den, 50'000u);
}

TEST_F(BankBookTest, ANewBankBookGetsItsNumberAndOneMissionOfEachTier) {
  GardenState garden = GoodsGarden();
  // Zero stands for a book without a number. By the time its info is answered it has taken the
  // wedding's number and this is stored; a book that has one, such as 77 in the first test, keeps
  // it.
  garden.dwCoupleBankSN = 0;
  Put(garden);
  Start();
  EnterBoth();
  romeo->Send(Op::CoupleBankInfo, Fields().Word(0));
  const BankView view = ReadBank(*romeo);
  EXPECT_EQ(view.sn, wedding_);
  EXPECT_EQ(view.rank, 0);
  for (std::size_t slot = 0; slot < 3; ++slot) {
    // Only the range is checked, because the test does not fix which of a tier's missions is
    // given.
    EXPECT_LT(view.missions[slot].first, 3) << slot;  // each tier of the table has three
    EXPECT_EQ(view.missions[slot].second, 0u);
  }
  EXPECT_EQ(Stored().dwCoupleBankSN, wedding_);
}

}  // namespace
}  // namespace bloomlet::services::testing
