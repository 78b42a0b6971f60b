// The shop's purchases (7) over real sockets, paid and stored in a real file.

#include <string>
#include <vector>

#include "garden_rules_fixture.h"
#include "garden_wire/shop_messages.h"
#include "services/program/purchase_ledger.h"

namespace bloomlet::services::testing {
namespace {

constexpr std::uint32_t kSunbell = 401;    // 800 Dens
constexpr std::uint32_t kDewcup = 402;     // 1,200 Dens
constexpr std::uint32_t kWater = 12;       // 100 Dens
constexpr std::uint32_t kBudBooster = 93;  // 25 Cash
constexpr std::uint32_t kBench = 312;      // 4,500 Dens
constexpr std::uint32_t kDenMole = 70;     // 100 Cash for 30 days
constexpr std::uint32_t kBankBook = 367;   // 200 Cash for 30 days
constexpr std::uint32_t kPage2 = 495;      // 900 Cash
// The period sent for counted goods priced in Dens. A year's rental is a different value, 365.
constexpr std::uint32_t kYear = 364;
constexpr std::uint32_t kPermanent = 999;

// The zero word travels before the bank byte, although it comes last among the parameters so that
// most callers can leave it out.
Fields Buy(std::uint32_t itemSN, std::uint32_t count, std::uint32_t period, std::uint8_t bank = 0,
           std::uint32_t zero = 0) {
  return Fields().DWord(itemSN).DWord(count).DWord(period).DWord(zero).Byte(bank);
}

// For purchases that were served: the answer must decode completely and leave no byte over.
// Refusals are a lone result byte and are read with ExpectResult instead.
wire::BuyCountableItemAnswer Bought(GardenClient& client) {
  net::MessageReader reader = client.Expect(Op::BuyCountableItem);
  wire::BuyCountableItemAnswer answer;
  EXPECT_TRUE(wire::Read(reader, answer));
  EXPECT_TRUE(reader.atEnd());
  return answer;
}

// Prepares and inspects the same database file that the server uses. The tests set wallets and
// gardens before Start and read them back through fresh store objects, so they see what was really
// saved.
class GardenShopTest : public GardenRulesTest {
 protected:
  void SetWallet(std::uint32_t userSN, const Wallet& wallet) {
    // Writes the account row directly, which leaves no ledger entry behind to disturb the counts.
    SqliteDatabase(Path())
        .Prepare("UPDATE accounts SET den = ?, cash = ?, event_cash = ? WHERE user_sn = ?")
        .Bind(1, wallet.den)
        .Bind(2, wallet.cash)
        .Bind(3, wallet.eventCash)
        .Bind(4, userSN)
        .Run();
  }
  Wallet WalletOf(std::uint32_t userSN) {
    return world_.store().Accounts().Find(userSN).value().wallet;
  }
  // Purchases of the couple, whichever partner paid, in the order they were made.
  std::vector<GardenPurchase> Ledger() { return GardenStore(Path()).Purchases(wedding_); }
  void WithGarden(const GardenState& garden) { GardenStore(Path()).Replace(wedding_, garden); }
};

// Follows three purchases by the two partners through every place they must show up: both clients,
// the stored garden, the wallets, the ledger and the garden the server holds in memory.
TEST_F(GardenShopTest, TheBuyerPaysAndBothPartnersGetTheGoods) {
  SetWallet(romeo_, {50000, 2000, 100});
  Start();
  EnterBoth();
  // As the client's request builder writes it.
  romeo->SendRaw(wire::Encode(wire::BuyCountableItemRequest{kSunbell, 5, kYear, 0, 0}));
  const wire::BuyCountableItemAnswer mine = Bought(*romeo);
  EXPECT_EQ(mine.result, 0);
  EXPECT_EQ(mine.byBuyer, 1);
  EXPECT_EQ(mine.dwItemSN, kSunbell);
  EXPECT_EQ(mine.dwCount, 5u);
  // Five at 800 Dens are 4,000, taken from 50,000.
  EXPECT_EQ(mine.dwUserDen, 46000u);
  EXPECT_EQ(mine.dwUserCash, 2000u);
  EXPECT_EQ(mine.dwUserEventCash, 100u);
  EXPECT_EQ(mine.dwRemainHour, 0u);
  EXPECT_EQ(mine.byItemType, 0);
  wire::BuyCountableItemAnswer partner = Bought(*juliet);
  EXPECT_EQ(partner.byBuyer, 0);
  // The buyer flag is the only permitted difference between the two copies. With it set alike, the
  // encoded messages must match byte for byte.
  partner.byBuyer = 1;
  EXPECT_EQ(wire::Encode(partner), wire::Encode(mine));

  // Ten waters at 100 Dens cost exactly the 1,000 that Juliet has, so a balance may go down to
  // zero.
  juliet->Send(Op::BuyCountableItem, Buy(kWater, 10, kYear));
  EXPECT_EQ(Bought(*juliet).byItemType, 1);
  EXPECT_EQ(Bought(*romeo).byBuyer, 0);
  // A new management good is sorted in; Cash goods spend Event Cash first.
  juliet->Send(Op::BuyCountableItem, Buy(kBudBooster, 5, kPermanent));
  const wire::BuyCountableItemAnswer booster = Bought(*juliet);
  EXPECT_EQ(booster.byItemType, 4);
  // Five at 25 cost 125. Her 30 Event Cash go first and the other 95 come from Cash, leaving 105
  // of 200.
  EXPECT_EQ(booster.dwUserCash, 200u - (125u - 30u));
  EXPECT_EQ(booster.dwUserEventCash, 0u);
  Bought(*romeo);

  // The goods are added to what the garden had: two Sunbells become seven and one water becomes
  // eleven. Good 93 lands between 92 and 371 because that bag is kept in SN order.
  const GardenState stored = Stored();
  EXPECT_EQ(stored.mySeed, (std::vector<GardenBagItem>{{401, 7}, {408, 1}}));
  EXPECT_EQ(stored.dwWaterCount, 11u);
  EXPECT_EQ(stored.myManagement,
            (std::vector<GardenBagItem>{{15, 1}, {92, 1}, {93, 5}, {371, 1}, {373, 1}}));
  EXPECT_EQ(WalletOf(romeo_), (Wallet{46000, 2000, 100}));
  EXPECT_EQ(WalletOf(juliet_), (Wallet{0, 105, 0}));
  const std::vector<GardenPurchase> ledger = Ledger();
  ASSERT_EQ(ledger.size(), 3u);
  EXPECT_EQ(ledger[0].userSN, romeo_);
  EXPECT_EQ(ledger[0].dwItemSN, kSunbell);
  EXPECT_EQ(ledger[0].count, 5u);
  EXPECT_EQ(ledger[0].period, kYear);
  EXPECT_EQ(ledger[0].price, 4000u);
  EXPECT_EQ(ledger[0].currency, PurchaseCurrency::kDens);
  // The price is the total asked, while spent shows how it was split over the wallet. The two
  // differ in shape for the third entry, where 125 is paid as 95 Cash and 30 Event Cash.
  EXPECT_EQ(ledger[0].spent, (Wallet{4000, 0, 0}));
  EXPECT_EQ(ledger[1].userSN, juliet_);
  EXPECT_EQ(ledger[1].price, 1000u);
  EXPECT_EQ(ledger[2].currency, PurchaseCurrency::kCash);
  EXPECT_EQ(ledger[2].spent, (Wallet{0, 95, 30}));
  ExpectHeldGardenIs(stored);
}

TEST_F(GardenShopTest, TimedGoodsRunOnTheGardenClockAndOpenTheField) {
  SetWallet(romeo_, {0, 5000, 0});
  Start();
  EnterBoth();
  // Buys one and, if it was served, also reads the partner's copy. Otherwise Juliet's unread
  // copies would be taken for those of later purchases.
  const auto buy = [&](std::uint32_t itemSN, std::uint32_t period) {
    romeo->Send(Op::BuyCountableItem, Buy(itemSN, 1, period));
    const wire::BuyCountableItemAnswer answer = Bought(*romeo);
    EXPECT_EQ(answer.result, 0) << itemSN;
    if (answer.result == 0) {
      EXPECT_EQ(Bought(*juliet).dwItemSN, itemSN);
    }
    return answer;
  };
  // The order matters: the second extension is not offered until the first is owned, as the
  // refusal test shows.
  for (const std::uint32_t extension : {68u, 69u, 292u}) {
    const wire::BuyCountableItemAnswer answer = buy(extension, kPermanent);
    // Goods without time limit are stored with expiry 0 but shown with a far fixed date and a
    // positive number of hours, so that the client does not see them as expired.
    EXPECT_GT(answer.dwRemainHour, 0u);
    EXPECT_EQ(answer.szExpiryDate, "2090-12-31 23:59");
  }
  EXPECT_EQ(Stored().byExpandLevel, 3);
  EXPECT_EQ(Stored().bySecondPage, 0);
  // The second page is offered only now that the field has been extended; at level 0 it is
  // refused. Once open, it is not offered again.
  buy(kPage2, kPermanent);
  EXPECT_EQ(Stored().bySecondPage, 1);
  romeo->Send(Op::BuyCountableItem, Buy(kPage2, 1, kPermanent));
  EXPECT_EQ(romeo->ExpectResult(Op::BuyCountableItem), Result::NotOffered);

  // 90 days cost twice the 30-day price; buying it again extends it.
  EXPECT_EQ(buy(kDenMole, 90).dwRemainHour, 90u * 24);
  // The mole was bought last, so it is the last item. Its expiry is kept to compare with the one
  // after the second rental.
  const GardenSeconds firstExpiry = Stored().myItem.back().expiresAt;
  const wire::BuyCountableItemAnswer again = buy(kDenMole, 30);
  // 90 and 30 days together are 2,880 hours. The clock runs between the two purchases, so one hour
  // may already have been lost to rounding.
  EXPECT_GE(again.dwRemainHour, 120u * 24 - 1);
  EXPECT_LE(again.dwRemainHour, 120u * 24);
  // The three extensions, the second page and the two rentals take 2,650 of the 5,000 Cash.
  EXPECT_EQ(again.dwUserCash, 5000u - 300 - 450 - 600 - 900 - 200 - 100);
  // The 30 days are added to the earlier expiry, not to the present time, and the existing entry
  // is changed without adding a second one.
  EXPECT_EQ(Stored().myItem.back(), (GardenTimedItem{kDenMole, firstExpiry + 30 * 86400}));

  // The bank book is owned once bought, and its Dens can pay.
  buy(kBankBook, 30);
  EXPECT_EQ(Stored().dwCoupleBankSN, wedding_);
  const std::vector<GardenTimedItem> items = Stored().myItem;
  // Three extensions, the second page, one mole despite two rentals, and the bank book.
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0], (GardenTimedItem{68, 0}));
  EXPECT_EQ(items[3], (GardenTimedItem{kPage2, 0}));
}

// Every refusal must come before anything is changed, so after all the cases the garden, the
// wallet and the ledger are compared with their state at the start.
TEST_F(GardenShopTest, RefusalsChangeNothingAndPayNothing) {
  GardenState garden = TestGarden();
  // This is 4,294,967,288. Ten more would make 4,294,967,298, past the largest 32-bit value of
  // 4,294,967,295, so the last case must be refused instead of wrapping round to 2.
  garden.dwWaterCount = 0xFFFFFFF8u;
  WithGarden(garden);
  Start();
  EnterBoth();
  struct Case {
    const char* what;
    Bytes fields;
    std::uint8_t result;
  };
  // Romeo has 1,000 Dens, 200 Cash and 30 Event Cash. A Dewcup at 1,200 is too dear, and ten
  // boosters at 250 exceed Cash and Event Cash together, which are 230. The water costs exactly
  // 1,000, so money is not what stops it.
  const Case cases[] = {
      {"unknown SN", Buy(999999, 1, kYear), Result::NotSold},
      {"hidden good", Buy(288, 1, 30), Result::NotSold},
      {"listed but not sold", Buy(443, 1, kYear), Result::NotSold},
      {"seed count the panel has not", Buy(kSunbell, 3, kYear), Result::NotAnOrder},
      {"Den seed sent as permanent", Buy(kSunbell, 1, kPermanent), Result::NotAnOrder},
      {"water below ten", Buy(kWater, 5, kYear), Result::NotAnOrder},
      {"accessory count 50", Buy(kBench, 50, kYear), Result::NotAnOrder},
      {"rental of 60 days", Buy(kDenMole, 1, 60), Result::NotAnOrder},
      {"two of a timed good", Buy(68, 2, kPermanent), Result::NotAnOrder},
      {"bank byte 2", Buy(kSunbell, 1, kYear, 2), Result::NotAnOrder},
      {"a Cash good from the bank", Buy(68, 1, kPermanent, 1), Result::NotAnOrder},
      {"zero word not zero", Buy(kSunbell, 1, kYear, 0, 7), Result::NotAnOrder},
      {"extension 2 before 1", Buy(69, 1, kPermanent), Result::NotOffered},
      {"page 2 at level 0", Buy(kPage2, 1, kPermanent), Result::NotOffered},
      {"ruby background without the rating", Buy(368, 1, kPermanent), Result::NotOffered},
      {"bank payment without a bank book", Buy(kSunbell, 1, kYear, 1), Result::NoBankBook},
      {"too few Dens", Buy(kDewcup, 1, kYear), Result::NotEnoughDens},
      {"too little Cash with Event Cash", Buy(kBudBooster, 10, kPermanent), Result::NotEnoughCash},
      {"a counter past 32 bits", Buy(kWater, 10, kYear), Result::TooMuch},
  };
  const GardenState before = Stored();
  for (const Case& c : cases) {
    romeo->Send(Op::BuyCountableItem, c.fields);
    // A refusal is the result byte alone, without goods or balances.
    net::MessageReader answer = romeo->Expect(Op::BuyCountableItem);
    EXPECT_EQ(answer.ReadByte(), c.result) << c.what;
    EXPECT_TRUE(answer.atEnd()) << c.what;
  }
  // A refusal concerns the sender alone, so the partner hears nothing.
  EXPECT_TRUE(juliet->Quiet());
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(WalletOf(romeo_), (Wallet{1000, 200, 30}));
  EXPECT_TRUE(Ledger().empty());
  ExpectHeldGardenIs(before);
}

TEST_F(GardenShopTest, TheGardenRatingOpensTheBackgroundsAtTheirPoints) {
  GardenState garden = TestGarden();
  // These points lie between two thresholds: background 369 is open and 370 is still closed.
  garden.dwGardenPoint = 140000;
  WithGarden(garden);
  SetWallet(romeo_, {0, 2000, 0});
  Start();
  EnterBoth();
  romeo->Send(Op::BuyCountableItem, Buy(370, 1, kPermanent));
  EXPECT_EQ(romeo->ExpectResult(Op::BuyCountableItem), Result::NotOffered);
  romeo->Send(Op::BuyCountableItem, Buy(369, 1, kPermanent));
  EXPECT_EQ(Bought(*romeo).result, 0);
  Bought(*juliet);
  // Held without time limit, it is not sold again.
  romeo->Send(Op::BuyCountableItem, Buy(369, 1, kPermanent));
  EXPECT_EQ(romeo->ExpectResult(Op::BuyCountableItem), Result::HeldForGood);
  // One payment of 400 was taken from 2,000, so the refused second attempt cost nothing.
  EXPECT_EQ(WalletOf(romeo_).cash, 1600u);
}

// Messages of opcode 7 a client receives until it has been quiet a while.
std::vector<wire::BuyCountableItemAnswer> Answers(GardenClient& client) {
  std::vector<wire::BuyCountableItemAnswer> answers;
  // The loop ends once half a second passes without a message, so every call takes at least that
  // long.
  while (std::optional<Bytes> message = client.Next(500ms)) {
    net::MessageReader reader(*message);
    // Steps over the length word and the marker byte to reach the opcode.
    reader.ReadWord();
    reader.ReadByte();
    EXPECT_EQ(reader.ReadByte(), Op::BuyCountableItem);
    // Refusals end after the result byte, so unlike Bought this does not demand a complete decode.
    answers.emplace_back();
    wire::Read(reader, answers.back());
  }
  return answers;
}

TEST_F(GardenShopTest, BothPartnersPayingFromOneBankBalanceAtOnceGetOnePurchase) {
  GardenState garden = TestGarden();
  // The garden holds a running bank book; without one, both requests would be refused before the
  // balance mattered.
  garden.myItem = {{kBankBook, GardenClock::RealNow() + 30 * 86400}};
  garden.dwCoupleBankDen = 1000;  // one Sunbell
  WithGarden(garden);
  Start();
  EnterBoth();
  // Both requests are sent before any answer is read, so which partner is served first is left
  // open and the checks below work either way.
  romeo->Send(Op::BuyCountableItem, Buy(kSunbell, 1, kYear, 1));
  juliet->Send(Op::BuyCountableItem, Buy(kSunbell, 1, kYear, 1));
  const std::vector<wire::BuyCountableItemAnswer> toRomeo = Answers(*romeo);
  const std::vector<wire::BuyCountableItemAnswer> toJuliet = Answers(*juliet);
  // The one served gets its answer; the other its refusal and the copy.
  const bool romeoServed = toRomeo.size() == 1;
  // One message means that this partner was served. The other has two, and the same checks then
  // apply whichever way it went.
  const auto& served = romeoServed ? toRomeo : toJuliet;
  const auto& refused = romeoServed ? toJuliet : toRomeo;
  ASSERT_EQ(served.size(), 1u);
  ASSERT_EQ(refused.size(), 2u);
  EXPECT_EQ(served[0].result, 0);
  EXPECT_EQ(served[0].byBuyer, 1);
  EXPECT_EQ(served[0].dwCoupleBankDen, 200u);
  // The refusal and the copy may arrive in either order, so they are told apart by their result.
  int refusals = 0;
  for (const wire::BuyCountableItemAnswer& answer : refused) {
    if (answer.result == Result::NotEnoughDens) {
      ++refusals;
    } else {
      EXPECT_EQ(answer.result, 0);
      EXPECT_EQ(answer.byBuyer, 0);
    }
  }
  EXPECT_EQ(refusals, 1);
  // One Sunbell took 800 of the 1,000, and a second one would need 800 where 200 are left.
  EXPECT_EQ(Stored().dwCoupleBankDen, 200u);
  EXPECT_EQ(BagCount(Stored().mySeed, kSunbell), 3u);
  // Payment came from the bank alone, so neither wallet may have changed.
  EXPECT_EQ(WalletOf(romeo_), (Wallet{1000, 200, 30}));
  EXPECT_EQ(WalletOf(juliet_), (Wallet{1000, 200, 30}));
  const std::vector<GardenPurchase> ledger = Ledger();
  ASSERT_EQ(ledger.size(), 1u);
  EXPECT_EQ(ledger[0].currency, PurchaseCurrency::kBankDens);
  EXPECT_EQ(ledger[0].bankDens, 800u);
  EXPECT_EQ(ledger[0].userSN, romeoServed ? romeo_ : juliet_);
}

// The wallet holds the price of one Sunbell exactly. The second request has to be judged against
// the balance the first one leaves, even when that payment is not yet committed.
TEST_F(GardenShopTest, TwoPurchasesAtOnceFromAWalletThatCoversOneServeOne) {
  SetWallet(romeo_, {800, 0, 0});
  Start();
  EnterBoth();
  // Sent back to back, they are mostly served in one turn, before its commit.
  romeo->Send(Op::BuyCountableItem, Buy(kSunbell, 1, kYear));
  romeo->Send(Op::BuyCountableItem, Buy(kSunbell, 1, kYear));
  EXPECT_EQ(Bought(*romeo).dwUserDen, 0u);
  EXPECT_EQ(romeo->ExpectResult(Op::BuyCountableItem), Result::NotEnoughDens);
  EXPECT_EQ(WalletOf(romeo_).den, 0u);
  EXPECT_EQ(Ledger().size(), 1u);
}

// Goes past the server to show that the store guards the wallet itself, so a wrong calculation
// higher up cannot push a balance below zero.
TEST_F(GardenShopTest, TheStoreNeverTakesMoreThanTheWalletHolds) {
  GardenStore store(Path());
  GardenPurchase purchase;
  purchase.userSN = romeo_;
  purchase.dwItemSN = kSunbell;
  purchase.count = 2;
  purchase.price = 1600;
  // 1,600 Dens are asked of a wallet that holds 1,000.
  purchase.spent = {1600, 0, 0};
  {
    // The batch goes out of scope without a commit, so nothing of it is kept. The ledger read
    // below must hold the later purchase alone.
    GardenStore::Batch batch(store);
    EXPECT_THROW(batch.PutPurchase(wedding_, purchase), StoreError);
  }
  purchase.count = 1;
  purchase.price = 800;
  purchase.spent = {800, 0, 0};
  {
    GardenStore::Batch batch(store);
    batch.PutPurchase(wedding_, purchase);
    // The payment and the ledger entry take effect together with the commit.
    batch.Commit();
  }
  EXPECT_EQ(WalletOf(romeo_), (Wallet{200, 200, 30}));
  EXPECT_EQ(store.Purchases(wedding_), std::vector<GardenPurchase>{purchase});
  // Naming either partner finds the couple's ledger: Juliet is asked for and Romeo's purchase is
  // listed. An unknown name throws and does not give an empty list.
  const std::vector<std::string> lines = DescribeCoupleLedger(Path(), "Juliet");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("romeo  item 401 x1, period 0, 800 dens: 800 Dens"), std::string::npos)
      << lines[0];
  EXPECT_THROW(DescribeCoupleLedger(Path(), "nobody"), std::runtime_error);
}

}  // namespace
}  // namespace bloomlet::services::testing
