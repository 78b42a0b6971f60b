// The garden slot machine over real sockets: spins and what they give,
// recharges and their prices, and the day's counters.

#include "services/garden_server/garden_gacha.h"
#include "couple_goods_fixture.h"

namespace bloomlet::services::testing {
namespace {

// Pure rule checks call the gacha functions directly on a GardenState, while the socket tests
// store a garden, start the server, enter both partners and compare what each client reads with
// the garden saved afterwards. A prize table of one row makes the outcome of a spin predictable.
// Tests that set the day's counters by hand also set gachaDayStartedAt to the present, because a
// new garden day would refill them before the request is judged.
constexpr GardenSeconds kDay = 86400;

// The same row fills the normal and the golden table, so a test can spin either machine and know
// the prize.
GardenRules OnePrize(const GachaPrize& prize) {
  GardenRules rules = Calm();
  rules.gachaPrizes = {prize};
  rules.goldenGachaPrizes = {prize};
  return rules;
}

TEST(SlotMachineRules, ARechargeCostsByTheRechargesUsed) {
  struct Case {
    std::uint8_t allowance;
    std::uint8_t left;
    std::uint32_t price;
  };
  // The price follows allowance minus left: 3 - 3 = 0 used costs 50,000, 3 - 1 = 2 used costs
  // 400,000 and 10 - 1 = 9 used costs 5,000,000. The last case has more left than allowed, where
  // the subtraction would go below zero, and expects the highest price in this list.
  for (const Case& c : {Case{3, 3, 50'000}, Case{3, 2, 200'000}, Case{3, 1, 400'000},
                        Case{7, 1, 4'000'000}, Case{10, 1, 5'000'000}, Case{1, 2, 5'000'000}}) {
    // The braces turn the bytes into ints, since a stream would print a std::uint8_t as a
    // character.
    EXPECT_EQ(gacha::RechargePrice(c.allowance, c.left), c.price)
        << int{c.allowance} << " " << int{c.left};
  }
}

TEST(SlotMachineRules, TheDaysRechargesFitTheTablesAllowance) {
  const auto tables = LoadGameTablesFolder(bloomlet::DefaultResourceFolder());
  const GardenRules rules;
  GardenState garden;
  // 340 points allow one recharge a day; the 20,000 set further down allow two.
  garden.dwGardenPoint = 340;
  const GardenSeconds now = 1'700'000'000;
  ASSERT_TRUE(gacha::RefreshGachaDay(garden, rules, tables.get(), now));
  EXPECT_EQ(garden.byGachaRecharge, 1);
  EXPECT_EQ(garden.byGachaCount, rules.dailyGachaSpins);
  garden.byGachaRecharge = 2;  // more than allowed, as an older garden may hold
  // Only a minute has passed, so true here means the garden was changed by lowering 2 recharges to
  // 1, not that a day began. The call after it finds nothing to change and returns false.
  EXPECT_TRUE(gacha::RefreshGachaDay(garden, rules, tables.get(), now + 60));
  EXPECT_EQ(garden.byGachaRecharge, 1);
  EXPECT_FALSE(gacha::RefreshGachaDay(garden, rules, tables.get(), now + 120));
  garden.dwGardenPoint = 20'000;
  ASSERT_TRUE(gacha::RefreshGachaDay(garden, rules, tables.get(), now + kDay));
  EXPECT_EQ(garden.byGachaRecharge, 2);
}

class SlotMachineTest : public CoupleGoodsTest {};

TEST_F(SlotMachineTest, ASpinGivesItsPrizeToBothPartnersBagsAndSpendsOneSpin) {
  Start(OnePrize({0, 371, 2, 0, 1}));
  EnterBoth();
  romeo->Send(Op::GachaReward);
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    net::MessageReader r = partner->Expect(Op::GachaReward);
    EXPECT_EQ(r.ReadByte(), 0);
    EXPECT_EQ(r.ReadByte(), 2);  // of the day's three
    EXPECT_EQ(r.ReadByte(), 0);
    EXPECT_EQ(r.ReadDWord(), 371u);
    EXPECT_EQ(r.ReadDWord(), 0u);
    EXPECT_EQ(r.ReadDWord(), 2u);
    EXPECT_TRUE(r.atEnd());
  }
  const GardenState stored = Stored();
  // The starting bag already holds one of item 371, and the prize adds two.
  EXPECT_EQ(BagCount(stored.myManagement, 371), 1u + 2u);
  EXPECT_EQ(stored.byGachaCount, 2);
}

TEST_F(SlotMachineTest, EachKindOfPrizeLandsWhereTheClientPutsIt) {
  struct Case {
    const char* what;
    GachaPrize prize;
    bool golden;
  };
  const Case cases[] = {
      {"couple points", {1, 6929, 50, 0, 1}, false},
      {"avatar item", {1, 1998, 1, 7, 1}, false},
      {"plot deed", {0, 99, 1, 72, 1}, false},
      {"nutrient", {0, 14, 5, 0, 1}, true},
      {"seed", {0, 270, 2, 0, 1}, true},
      {"accessory", {0, 312, 1, 0, 1}, true},
      {"bank book", {0, 367, 1, 720, 1}, true},
      {"king worm", {0, 0, 1, 0, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GardenState garden = GoodsGarden();
    // A single owned item means a won plot deed must show up as the second entry. The bank number
    // is zeroed likewise, so that finding wedding_ there later proves the bank book set it.
    garden.myItem = {{214, 0}};
    garden.dwCoupleBankSN = 0;
    Restart(garden, OnePrize(c.prize));
    // Read before the spin, as the couple points case checks the difference.
    const std::uint32_t points = CouplePoints();
    const std::uint8_t opcode = c.golden ? Op::GachaGoldenReward : Op::GachaReward;
    romeo->Send(opcode);
    net::MessageReader r = romeo->Expect(opcode);
    ASSERT_EQ(r.ReadByte(), 0);
    juliet->Expect(opcode);
    const GardenState stored = Stored();
    const GardenSeconds now = server_->Clock().Now();
    // Item numbers are unique among the cases, so they pick the check; the king worm is the row
    // with number 0.
    switch (c.prize.itemSN) {
      case 6929:
        EXPECT_EQ(CouplePoints(), points + 50);
        break;
      case 1998:
        EXPECT_EQ(GardenStore(Path()).Gifts(wedding_).back(), (GardenGift{romeo_, 1998, 7, 1}));
        break;
      case 99:
        ASSERT_EQ(stored.myItem.size(), 2u);
        // 72 hours are 259,200 seconds. The clock is read after the spin, so the expiry may differ
        // by up to 120 seconds.
        EXPECT_NEAR(static_cast<double>(stored.myItem.back().expiresAt - now), 72.0 * 3600, 120);
        break;
      case 14:
        EXPECT_EQ(stored.dwVitaminCount, garden.dwVitaminCount + 1);  // one, whatever the count
        break;
      case 270:
        EXPECT_EQ(BagCount(stored.mySeed, 270), 2u);
        break;
      case 312:
        EXPECT_EQ(BagCount(stored.myAccessories, 312), 2u);
        break;
      case 367: {
        // The result byte is already read. These 17 bytes are the spins left, one more byte, three
        // dwords and three bytes, after which come the 720 of the prize row and the expiry text.
        r.Skip(1 + 1 + 4 * 3 + 3);
        EXPECT_EQ(r.ReadDWord(), 720u);
        EXPECT_FALSE(r.ReadSafeString().empty());
        EXPECT_TRUE(r.atEnd());
        EXPECT_EQ(stored.dwCoupleBankSN, wedding_);
        break;
      }
      case 0:
        EXPECT_EQ(stored.byKingWorm, 1);
        // A king worm is announced to both partners in a second message, after the spin's own
        // answer.
        romeo->Expect(Op::GachaKingWormInfo);
        juliet->Expect(Op::GachaKingWormInfo);
        break;
    }
  }
}

TEST_F(SlotMachineTest, WithoutSpinsTheMachineRefusesAndChangesNothing) {
  GardenState garden = GoodsGarden();
  garden.gachaDayStartedAt = GardenClock::RealNow();
  // Normal spins remain while golden ones are at zero, so the refusal shows that the two are
  // counted apart.
  garden.byGachaCount = 2;
  garden.byGachaGoldCount = 0;
  Put(garden);
  Start();
  EnterBoth();
  romeo->Send(Op::GachaGoldenReward);
  EXPECT_EQ(romeo->ExpectResult(Op::GachaGoldenReward), Result::NoSpins);
  EXPECT_TRUE(juliet->Quiet());
  EXPECT_EQ(Stored().byGachaCount, 2);
}

TEST_F(SlotMachineTest, BothSpinningTheLastSpinAtOnceAreServedOnce) {
  GardenState garden = GoodsGarden();
  garden.gachaDayStartedAt = GardenClock::RealNow();
  garden.byGachaCount = 1;
  Put(garden);
  Start(OnePrize({0, 372, 1, 0, 1}));
  EnterBoth();
  romeo->Send(Op::GachaReward);
  juliet->Send(Op::GachaReward);
  const Results results = Collect(Op::GachaReward);
  // Two requests give three answers: the served spin goes to both partners, the refusal only to
  // the one who came too late.
  EXPECT_EQ(results.served, 2);
  EXPECT_EQ(results.refused, 1);
  EXPECT_EQ(results.refusal, Result::NoSpins);
  const GardenState stored = Stored();
  EXPECT_EQ(stored.byGachaCount, 0);
  EXPECT_EQ(BagCount(stored.myManagement, 372), 1u);
}

TEST_F(SlotMachineTest, ARechargeChargesTheTablesPriceAndTellsThePartner) {
  SetWallet(romeo_, 60'000, 4'000);
  GardenState garden = GoodsGarden();
  garden.gachaDayStartedAt = GardenClock::RealNow();
  garden.byGachaCount = 0;
  garden.byGachaRecharge = 2;  // above what 340 points allow: brought down to 1
  garden.byGachaGoldRecharge = 1;
  Put(garden);
  Start();
  EnterBoth();
  romeo->Send(Op::RefilGacha, Fields().Byte(0));
  net::MessageReader r = romeo->Expect(Op::RefilGacha);
  EXPECT_EQ(r.ReadByte(), 0);
  // This byte is read past without a check, to reach the wallet that follows.
  r.ReadByte();
  EXPECT_EQ(r.ReadDWord(), 10'000u);  // 60,000 less the first recharge's 50,000
  EXPECT_EQ(r.ReadDWord(), 4'000u);
  EXPECT_EQ(r.ReadDWord(), 30u);
  net::MessageReader counters = juliet->Expect(Op::GachaKingWormInfo);
  EXPECT_EQ(counters.ReadByte(), 0);
  EXPECT_EQ(counters.ReadByte(), 3);  // spins
  counters.Skip(3);
  EXPECT_EQ(counters.ReadByte(), 0);  // normal recharges left

  // The one recharge that 340 points allow is used up, yet the golden recharge below still goes
  // through, as it has its own counter.
  romeo->Send(Op::RefilGacha, Fields().Byte(0));
  EXPECT_EQ(romeo->ExpectResult(Op::RefilGacha), Result::NoRechargeLeft);
  romeo->Send(Op::RefilGacha, Fields().Byte(1));
  r = romeo->Expect(Op::RefilGacha);
  EXPECT_EQ(r.ReadByte(), 0);
  r.ReadByte();
  EXPECT_EQ(r.ReadDWord(), 10'000u);
  // The golden recharge takes 3,500 cash, 4,000 - 3,500 = 500, and leaves the dens at 10,000.
  EXPECT_EQ(r.ReadDWord(), 500u);
  juliet->Expect(Op::GachaKingWormInfo);
  EXPECT_EQ(WalletOf(romeo_), (Wallet{10'000, 500, 30}));
  const GardenState stored = Stored();
  EXPECT_EQ(stored.byGachaCount, 3);
  EXPECT_EQ(stored.byGachaGoldCount, 1);
}

TEST_F(SlotMachineTest, ARechargeWithoutTheMoneyIsRefused) {
  // Each amount is one short of its price, 50,000 dens and 3,500 cash, which pins the exact limit.
  SetWallet(romeo_, 49'999, 3'499);
  GardenState garden = GoodsGarden();
  garden.gachaDayStartedAt = GardenClock::RealNow();
  garden.byGachaRecharge = 1;
  garden.byGachaGoldRecharge = 1;
  Put(garden);
  Start();
  EnterBoth();
  romeo->Send(Op::RefilGacha, Fields().Byte(0));
  EXPECT_EQ(romeo->ExpectResult(Op::RefilGacha), Result::NotEnoughDens);
  romeo->Send(Op::RefilGacha, Fields().Byte(1));
  EXPECT_EQ(romeo->ExpectResult(Op::RefilGacha), Result::NotEnoughCash);
  EXPECT_EQ(WalletOf(romeo_), (Wallet{49'999, 3'499, 30}));
  // A refused recharge must not use up the day's allowance.
  EXPECT_EQ(Stored().byGachaRecharge, 1);
}

}  // namespace
}  // namespace bloomlet::services::testing
