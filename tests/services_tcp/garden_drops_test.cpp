// Bugs, coupons, the king worm, backgrounds and the item collector over real
// sockets, both partners in the garden, the garden in a real SQLite file.

#include <map>
#include <set>
#include <thread>

#include "garden_rules_fixture.h"

namespace bloomlet::services::testing {
namespace {

// Plays garden requests through two partner connections, romeo and juliet, and checks three
// things: the answer to the sender, the copy to the other partner and the garden left in the
// SQLite file. A test sets its rules, writes a starting garden with Replace if it needs one, then
// calls Start and EnterBoth. That order matters, because the server has to find the prepared
// garden when it comes up. Unread messages stay in a partner's stream, so both streams are read in
// step. Dens and couple points are checked in the account store, not in the garden.
constexpr std::uint32_t kDenCoupon = 250;

// One row of a table of requests that must fail. The tests send the rows from romeo, expect
// `result` back under the same opcode, and use `what` to name the row in a failure. Afterwards
// juliet's silence shows that a refusal goes to the sender alone.
struct Refusal {
  const char* what;
  std::uint8_t opcode;
  Bytes fields;
  std::uint8_t result;
};

// A coupon lying on the field.
GardenCoupon Coupon(std::uint8_t id, std::uint8_t type, std::uint32_t value,
                    std::uint32_t page = 0) {
  GardenCoupon coupon;
  coupon.byCouponIdx = id;
  coupon.dwGardenPage = page;
  // Field positions are pixels: column * 32 + 119 and row * 32 + 34. Column 5, row 7 is therefore
  // (279, 258).
  coupon.dwXPos = 5 * 32 + 119;
  coupon.dwYPos = 7 * 32 + 34;
  coupon.byCouponType = type;
  // The meaning of `value` depends on the type. Dens and Hearts carry an amount in dwDen, the
  // other types an item number with a count of one. Only a gift box gets a period, 7.
  if (type == CouponType::Dens || type == CouponType::Hearts) {
    coupon.dwDen = value;
  } else {
    coupon.dwItemSN = value;
    coupon.dwItemCount = 1;
    coupon.wItemPeriod = type == CouponType::GiftBox ? 7 : 0;
  }
  return coupon;
}

// Page first, then coupon id; the answer to an opening repeats the two in the same order.
Fields Open(std::uint8_t page, std::uint8_t id) {
  return Fields().Byte(page).Byte(id);
}

// The king worm kill request for a worm whose first column is `column`.
Fields KillAt(std::uint8_t page, std::uint32_t column, std::uint32_t y = 4 * 32 + 34) {
  // Three points on one row, one column apart: column 7 with the default y gives x 343, 375 and
  // 407 at y 162.
  return Fields()
      .Byte(page)
      .DWord(column * 32 + 119)
      .DWord(y)
      .DWord((column + 1) * 32 + 119)
      .DWord(y)
      .DWord((column + 2) * 32 + 119)
      .DWord(y);
}

// The kill request the client sends for a worm at coupon x `x`: its x and
// the next two columns, computed in unsigned 32-bit arithmetic.
Fields ClientKillAt(std::uint32_t x, std::uint32_t y = 4 * 32 + 34) {
  // The subtraction wraps for x below 119, and the tests rely on it. For x = 100 the quotient is
  // 134217727; one column ahead makes 134217728 * 32, which wraps to 0, so the next x is 119 and
  // the one after it 151. For x = 350 the quotient is 7, giving 375 and 407. Signed arithmetic
  // would give other columns left of 119.
  const auto after = [x](std::uint32_t ahead) { return ((x - 119) / 32 + ahead) * 32 + 119; };
  return Fields().Byte(0).DWord(x).DWord(y).DWord(after(1)).DWord(y).DWord(after(2)).DWord(y);
}

// The body of an ItemDrop message after its result byte, in wire order. The zeros are only what a
// drop holds before it is read.
struct ItemDrop {
  std::uint8_t id = 0;
  std::uint32_t page = 0;
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  std::uint8_t type = 0;
  std::uint32_t value = 0;
};

// Reads one drop from one partner, so a drop sent to both needs a call for each. The reads must
// keep the order of the message, and the atEnd check catches a body that has grown. The checks are
// EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
ItemDrop ExpectItemDrop(GardenClient& client) {
  net::MessageReader drop = client.Expect(Op::ItemDrop);
  EXPECT_EQ(drop.ReadByte(), 0);
  ItemDrop seen;
  seen.id = drop.ReadByte();
  seen.page = drop.ReadDWord();
  seen.x = drop.ReadDWord();
  seen.y = drop.ReadDWord();
  seen.type = drop.ReadByte();
  seen.value = drop.ReadDWord();
  EXPECT_TRUE(drop.atEnd());
  return seen;
}

// Adds the balances that coupons pay into, and a way to put a prepared garden into the file. The
// tests call Replace only while no server is running.
class GardenDropsTest : public GardenRulesTest {
 protected:
  std::uint32_t Dens(std::uint32_t userSN) {
    return world_.store().Accounts().Find(userSN).value().wallet.den;
  }
  std::uint32_t CouplePoints() { return world_.store().Accounts().FindCouple(wedding_)->coupleExp; }
  void Replace(const GardenState& garden) { GardenStore(Path()).Replace(wedding_, garden); }
};

// With a spawn chance of 100 percent the cap is what stops the bugs: two open pages with two bugs
// each make exactly four. Romeo's four reads followed by silence check both that the cap is
// reached and that it holds.
TEST_F(GardenDropsTest, BugsSpawnOnFreeLanesOfOpenPagesForBothPartnersUpToTheCap) {
  GardenRules rules = Calm();
  rules.clockSpeed = 2400;  // a mark every quarter of a second
  rules.bugSpawnPercent = 100;
  // Set before the partners enter, because marks already run then and a spawn can arrive in the
  // middle of entering.
  asynchronous_ = {Op::BugSpawn};
  rules.bugsPerPage = 2;
  GardenState garden;  // no plants: the marks push nothing else
  // Opens page 1 beside page 0; without it only two bugs would come and romeo's third read would
  // fail.
  garden.bySecondPage = 1;
  Replace(garden);
  Start(rules);
  EnterBoth();
  const auto readSpawn = [](GardenClient& partner) {
    net::MessageReader spawn = partner.Expect(Op::BugSpawn, 3s);
    EXPECT_EQ(spawn.ReadByte(), 0);
    const int page = spawn.ReadByte();
    const int lane = spawn.ReadByte();
    EXPECT_TRUE(spawn.atEnd());
    EXPECT_LE(page, 1);
    EXPECT_LT(lane, 10);
    return std::pair{page, lane};
  };
  // Romeo is in from the first mark on: he is told of every bug.
  std::set<std::pair<int, int>> romeoSaw;
  for (int i = 0; i < 4; ++i) {
    const auto bug = readSpawn(*romeo);
    // insert reports false for a pair already in the set, so a second bug on an occupied lane of
    // the same page fails here.
    EXPECT_TRUE(romeoSaw.insert(bug).second) << "lane " << bug.second << " twice";
  }
  EXPECT_TRUE(romeo->Quiet(1s));  // two a page at most
  // Juliet came in a moment later: she is told of each bug that came after
  // her, the same bugs.
  std::set<std::pair<int, int>> julietSaw;
  // How many spawns juliet sees depends on when she entered, so the loop runs until a second
  // passes without one instead of counting.
  while (!juliet->Quiet(1s)) {
    const auto bug = readSpawn(*juliet);
    EXPECT_TRUE(julietSaw.insert(bug).second) << "lane " << bug.second << " twice";
    // Only a subset is asked for: bugs that came before her are not pushed to her, but she must
    // not see one that romeo did not.
    EXPECT_TRUE(romeoSaw.contains(bug)) << "lane " << bug.second << " only juliet saw";
  }
  const GardenState stored = Stored();
  ASSERT_EQ(stored.myBugData.size(), 4u);
  for (const GardenBug& bug : stored.myBugData) {
    EXPECT_EQ(bug.BugHP, 3);
  }
}

// The second page is left at its default here. With one bug allowed per page, page 0 is full after
// the first spawn, so a second one could only mean an open page 1 or a broken cap. The second of
// silence spans about four marks.
TEST_F(GardenDropsTest, AClosedPageGetsNoBugs) {
  GardenRules rules = Calm();
  rules.clockSpeed = 2400;
  rules.bugSpawnPercent = 100;
  asynchronous_ = {Op::BugSpawn};
  rules.bugsPerPage = 1;
  Replace(GardenState{});
  Start(rules);
  EnterBoth();
  net::MessageReader spawn = romeo->Expect(Op::BugSpawn, 3s);
  EXPECT_EQ(spawn.ReadByte(), 0);
  EXPECT_EQ(spawn.ReadByte(), 0);  // page 0
  EXPECT_TRUE(romeo->Quiet(1s));
  EXPECT_EQ(Stored().myBugData.size(), 1u);
}

TEST_F(GardenDropsTest, ThreeHitsKillABugForBothAndTheLastDropsACoupon) {
  GardenRules rules = Calm();
  rules.bugCouponPercent = 100;
  // A single prize in the table makes the kind and value of the drop certain.
  rules.bugPrizes = {{CouponType::Dens, kDenCoupon, 1}};
  GardenState garden = TestGarden();
  // Lane, hits left, page. The bug on lane 7 is never hit and must come through with its 3 hits.
  garden.myBugData = {{4, 3, 0}, {7, 3, 0}};
  Replace(garden);
  Start(rules);
  EnterBoth();
  // The hits left after each blow: 3 falls to 2, 1 and 0. Both partners are read after each blow,
  // so the drop is the next message for both once the count reaches 0.
  for (const int left : {2, 1, 0}) {
    romeo->Send(Op::HitBug, Fields().Byte(0).Byte(4));
    for (GardenClient* partner : {romeo.get(), juliet.get()}) {
      net::MessageReader hit = partner->Expect(Op::HitBug);
      EXPECT_EQ(hit.ReadByte(), 0);
      EXPECT_EQ(hit.ReadByte(), 0);
      EXPECT_EQ(hit.ReadByte(), 4);
      EXPECT_EQ(hit.ReadByte(), left);
      EXPECT_TRUE(hit.atEnd());
    }
  }
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    const ItemDrop drop = ExpectItemDrop(*partner);
    EXPECT_EQ(drop.id, 1);
    EXPECT_EQ(drop.page, 0u);
    EXPECT_EQ(drop.type, CouponType::Dens);
    EXPECT_EQ(drop.value, kDenCoupon);
    // The column is not fixed, only its range: columns 3 to 20, x 215 to 759.
    EXPECT_GE(drop.x, 3u * 32 + 119);
    EXPECT_LE(drop.x, 20u * 32 + 119);
  }
  const GardenState stored = Stored();
  EXPECT_EQ(stored.myBugData, (std::vector<GardenBug>{{7, 3, 0}}));
  ASSERT_EQ(stored.myCouponData.size(), 1u);
  EXPECT_EQ(stored.myCouponData[0].dwDen, kDenCoupon);

  // The snapshot above was taken first, so comparing the whole garden at the end shows that no
  // refusal changed it. Lane 7 does hold a bug on page 0, yet asking for it on page 1 is answered
  // with the closed page.
  const Refusal refusals[] = {
      {"a dead bug", Op::HitBug, Fields().Byte(0).Byte(4), Result::NoSuchObject},
      {"a bug of another page", Op::HitBug, Fields().Byte(1).Byte(7), Result::PageClosed},
      {"a lane without a bug", Op::HitBug, Fields().Byte(0).Byte(9), Result::NoSuchObject},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    romeo->Send(refusal.opcode, refusal.fields);
    EXPECT_EQ(romeo->ExpectResult(refusal.opcode), refusal.result);
  }
  EXPECT_TRUE(juliet->Quiet());
  EXPECT_EQ(Stored(), stored);
}

// Both coupons land on the harvested plant's own tile, column 10 and row 5, which is (439, 194).
// They share the position and differ by id, 1 and 2. The harvest answer and the garden points come
// before the drops.
TEST_F(GardenDropsTest, AHarvestDropsCouponsOnThePlantsTileForBoth) {
  GardenRules rules = Calm();
  rules.harvestCoupons = 2;
  rules.harvestPrizes = {{CouponType::Hearts, 10, 1}};
  Start(rules);
  EnterBoth();
  romeo->Send(Op::HarvestPlant,
              Fields().Byte(kGrown).DWord(0).DWord(10 * 32 + 119).DWord(5 * 32 + 34).Byte(1));
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    EXPECT_EQ(partner->ExpectResult(Op::HarvestPlant), 0);
    partner->Expect(Op::UpdateGardenPoint);
    for (const std::uint8_t id : {1, 2}) {
      const ItemDrop drop = ExpectItemDrop(*partner);
      EXPECT_EQ(drop.id, id);
      EXPECT_EQ(drop.x, 10u * 32 + 119);
      EXPECT_EQ(drop.y, 5u * 32 + 34);
      EXPECT_EQ(drop.type, CouponType::Hearts);
      EXPECT_EQ(drop.value, 10u);
    }
  }
  const GardenState stored = Stored();
  ASSERT_EQ(stored.myCouponData.size(), 2u);
  EXPECT_EQ(stored.myCouponData[1].byCouponIdx, 2);
  EXPECT_EQ(stored.myCouponData[1].dwDen, 10u);
}

// One coupon lies there already and the limit is two, so of the two harvest coupons only the first
// fits. It takes id 2, since 1 is in use, and ItemFull stands in for the second. The harvest
// itself still succeeds.
TEST_F(GardenDropsTest, AtTheCouponLimitBothPartnersAreToldTheFieldIsFull) {
  GardenRules rules = Calm();
  rules.harvestCoupons = 2;
  rules.couponLimit = 2;
  GardenState garden = TestGarden();
  garden.myCouponData = {Coupon(1, CouponType::Dens, kDenCoupon)};
  Replace(garden);
  Start(rules);
  EnterBoth();
  romeo->Send(Op::HarvestPlant,
              Fields().Byte(kGrown).DWord(0).DWord(10 * 32 + 119).DWord(5 * 32 + 34).Byte(1));
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    EXPECT_EQ(partner->ExpectResult(Op::HarvestPlant), 0);
    partner->Expect(Op::UpdateGardenPoint);
    EXPECT_EQ(ExpectItemDrop(*partner).id, 2);
    net::MessageReader full = partner->Expect(Op::ItemFull);
    EXPECT_EQ(full.ReadByte(), 0);
    EXPECT_EQ(full.ReadByte(), 1);
    EXPECT_TRUE(full.atEnd());
    EXPECT_TRUE(partner->Quiet());
  }
  EXPECT_EQ(Stored().myCouponData.size(), 2u);
}

// Pairs a coupon with the end of the answer it must produce, since the fields after the kind
// differ from type to type.
struct Opening {
  const char* what;
  GardenCoupon coupon;
  Bytes fields;  // after the kind, for the opener (juliet)
};

TEST_F(GardenDropsTest, OpeningACouponPaysItOnceAndTellsBothWhoOpenedIt) {
  const Opening openings[] = {
      {"Dens", Coupon(1, CouponType::Dens, kDenCoupon), Fields().DWord(kDenCoupon)},
      {"hearts", Coupon(2, CouponType::Hearts, 10), Fields().Word(10)},
      {"gift box", Coupon(3, CouponType::GiftBox, 20003), Fields().DWord(20003).Word(7).Byte(2)},
      {"seed", Coupon(4, CouponType::Seed, 401), Fields().DWord(401).Word(0).Byte(0)},
  };
  GardenState garden = TestGarden();
  for (const Opening& opening : openings) {
    garden.myCouponData.push_back(opening.coupon);
  }
  // Lies on page 1, which is closed, so it cannot be opened. It is the one coupon left in the file
  // at the end.
  garden.myCouponData.push_back(Coupon(5, CouponType::Dens, kDenCoupon, 1));
  Replace(garden);
  Start();
  EnterBoth();
  const std::uint32_t romeoDens = Dens(romeo_);
  const std::uint32_t julietDens = Dens(juliet_);
  const std::uint32_t points = CouplePoints();
  for (const Opening& opening : openings) {
    SCOPED_TRACE(opening.what);
    juliet->Send(Op::OpenCoupon, Open(0, opening.coupon.byCouponIdx));
    for (GardenClient* partner : {juliet.get(), romeo.get()}) {
      const std::optional<Bytes> answer = partner->Next();
      ASSERT_TRUE(answer);
      // The answer from its sixth byte on: byMe, page, id, kind, then the fields of that kind.
      // Only byMe differs between the partners, 1 for juliet who opened it and 0 for romeo. The
      // opcode and the result sit just before, at offsets 3 and 4.
      const Bytes expected = Fields()
                                 .Byte(partner == juliet.get() ? 1 : 0)
                                 .Byte(0)
                                 .Byte(opening.coupon.byCouponIdx)
                                 .Byte(opening.coupon.byCouponType)
                                 .Raw(opening.fields);
      EXPECT_EQ(Bytes(answer->begin() + 5, answer->end()), expected);
      EXPECT_EQ((*answer)[3], Op::OpenCoupon);
      EXPECT_EQ((*answer)[4], 0);
    }
  }
  // The Dens reach both balances, as both clients add them on screen.
  EXPECT_EQ(Dens(romeo_), romeoDens + kDenCoupon);
  EXPECT_EQ(Dens(juliet_), julietDens + kDenCoupon);
  // Hearts go to the couple, not to a partner, so 10 hearts add 10 points once.
  EXPECT_EQ(CouplePoints(), points + 10);
  EXPECT_EQ(GardenStore(Path()).Gifts(wedding_), (std::vector<GardenGift>{{juliet_, 20003, 7, 2}}));
  const GardenState stored = Stored();
  EXPECT_EQ(BagCount(stored.mySeed, 401), 3u);
  ASSERT_EQ(stored.myCouponData.size(), 1u);

  // Juliet opened coupon 1, yet romeo is refused too: a coupon belongs to the garden, not to the
  // partner who asks. His balance is checked again below to show the refused request paid nothing.
  const Refusal refusals[] = {
      {"opened already", Op::OpenCoupon, Open(0, 1), Result::NoSuchObject},
      {"a closed page", Op::OpenCoupon, Open(1, 5), Result::PageClosed},
      {"another page than the coupon's", Op::OpenCoupon, Open(0, 5), Result::NoSuchObject},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    romeo->Send(refusal.opcode, refusal.fields);
    EXPECT_EQ(romeo->ExpectResult(refusal.opcode), refusal.result);
  }
  EXPECT_TRUE(juliet->Quiet());
  EXPECT_EQ(Stored(), stored);
  EXPECT_EQ(Dens(romeo_), romeoDens + kDenCoupon);
}

// Romeo opens the ids upwards while juliet goes downwards, so their requests cross. Each of the 40
// coupons is asked for twice: 80 requests give 40 openings, each told to both partners, and 40
// refusals.
TEST_F(GardenDropsTest, PartnersOpeningTheSameCouponsAtOnceGetEachPaidOnce) {
  constexpr int kCoupons = 40;
  GardenState garden = TestGarden();
  for (int id = 1; id <= kCoupons; ++id) {
    garden.myCouponData.push_back(Coupon(static_cast<std::uint8_t>(id), CouponType::Dens, 50));
  }
  Replace(garden);
  Start();
  EnterBoth();
  const std::uint32_t romeoDens = Dens(romeo_);
  const std::uint32_t julietDens = Dens(juliet_);
  std::thread romeoRun([&] {
    for (int id = 1; id <= kCoupons; ++id) {
      romeo->Send(Op::OpenCoupon, Open(0, static_cast<std::uint8_t>(id)));
    }
  });
  for (int id = kCoupons; id >= 1; --id) {
    juliet->Send(Op::OpenCoupon, Open(0, static_cast<std::uint8_t>(id)));
  }
  // While the thread runs, each client is used by one thread only. The join has to come before the
  // loop below, which reads from both.
  romeoRun.join();
  // Every coupon: one opening answered with byMe 1, its copy with byMe 0 to
  // the other partner, and one refusal.
  std::map<int, int> mine;
  std::map<int, int> partners;
  int refused = 0;
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    // An empty result after half a second of silence ends the loop, as it is not known beforehand
    // how the refusals split between the partners.
    while (const std::optional<Bytes> next = partner->Next(500ms)) {
      net::MessageReader answer(*next);
      answer.Skip(3);
      ASSERT_EQ(answer.ReadByte(), Op::OpenCoupon);
      const int result = answer.ReadByte();
      if (result != 0) {
        EXPECT_EQ(result, Result::NoSuchObject);
        ++refused;
        continue;
      }
      const int byMe = answer.ReadByte();
      answer.ReadByte();
      // The page has just been read past, so the next byte is the coupon id, counted in the map
      // that byMe selects.
      ++(byMe == 1 ? mine : partners)[answer.ReadByte()];
    }
  }
  EXPECT_EQ(refused, kCoupons);
  // Checked before the loop below, where operator[] would add missing ids to the maps.
  ASSERT_EQ(mine.size(), static_cast<std::size_t>(kCoupons));
  ASSERT_EQ(partners.size(), static_cast<std::size_t>(kCoupons));
  for (int id = 1; id <= kCoupons; ++id) {
    EXPECT_EQ(mine[id], 1);
    EXPECT_EQ(partners[id], 1);
  }
  // Both balances rise by 40 * 50 = 2000, whoever opened the coupons.
  EXPECT_EQ(Dens(romeo_), romeoDens + kCoupons * 50);
  EXPECT_EQ(Dens(juliet_), julietDens + kCoupons * 50);
  EXPECT_TRUE(Stored().myCouponData.empty());
}

TEST_F(GardenDropsTest, AReleasedKingWormIsKilledOnceAndPaidOnce) {
  GardenRules rules = Calm();
  rules.kingWormPrizes = {{CouponType::Dens, 1000, 1}};
  Start(rules);
  EnterBoth();
  server_->ReleaseKingWorm(wedding_, 0);
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    net::MessageReader info = partner->Expect(Op::GachaKingWormInfo);
    EXPECT_EQ(info.ReadByte(), 0);
    info.ReadByte();
    EXPECT_EQ(info.ReadByte(), 1);  // page 0
    EXPECT_EQ(info.ReadByte(), 0);
  }
  // None of these may harm the worm, for the kill below still has to succeed. In the first row 400
  // stands where 375 belongs. In the second, 100 is followed by 132 and 164, where ClientKillAt
  // would send 119 and 151. The y of 168 lies 6 past row 4, which is at 162, and row 17 is refused
  // as below the field.
  const Refusal refusals[] = {
      {"columns that do not follow", Op::KingWorm,
       Fields().Byte(0).DWord(343).DWord(162).DWord(400).DWord(162).DWord(407).DWord(162),
       Result::WrongPlace},
      {"left of the first column, columns counted in signed arithmetic", Op::KingWorm,
       Fields().Byte(0).DWord(100).DWord(162).DWord(132).DWord(162).DWord(164).DWord(162),
       Result::WrongPlace},
      {"not on one row", Op::KingWorm,
       Fields().Byte(0).DWord(343).DWord(162).DWord(375).DWord(194).DWord(407).DWord(162),
       Result::WrongPlace},
      {"below the field", Op::KingWorm, ClientKillAt(343, 17 * 32 + 34), Result::WrongPlace},
      {"between rows", Op::KingWorm, ClientKillAt(343, 4 * 32 + 40), Result::WrongPlace},
      {"a closed page", Op::KingWorm, KillAt(1, 7), Result::PageClosed},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    romeo->Send(refusal.opcode, refusal.fields);
    EXPECT_EQ(romeo->ExpectResult(refusal.opcode), refusal.result);
  }
  EXPECT_TRUE(juliet->Quiet());

  // Both partners hit it at once: one kill, three coupons, one refusal.
  romeo->Send(Op::KingWorm, KillAt(0, 7));
  juliet->Send(Op::KingWorm, KillAt(0, 7));
  int kills = 0;
  int refused = 0;
  int drops = 0;
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    while (const std::optional<Bytes> next = partner->Next(500ms)) {
      // Drops and kill answers arrive mixed with the refusal, in an order that depends on who was
      // served first, so they are counted and not read in sequence.
      if ((*next)[3] == Op::ItemDrop) {
        ++drops;
        continue;
      }
      ASSERT_EQ((*next)[3], Op::KingWorm);
      ((*next)[4] == 0 ? kills : refused) += 1;
    }
  }
  EXPECT_EQ(kills, 2);  // the answer and its copy
  EXPECT_EQ(refused, 1);
  // Three coupons, each told to both partners.
  EXPECT_EQ(drops, 6);
  const GardenState stored = Stored();
  EXPECT_EQ(stored.byKingWorm, 0);
  ASSERT_EQ(stored.myCouponData.size(), 3u);
  for (std::uint32_t i = 0; i < 3; ++i) {
    // One coupon on each of the worm's three columns, 7 to 9.
    EXPECT_EQ(stored.myCouponData[i].dwXPos, (7 + i) * 32 + 119);
    EXPECT_EQ(stored.myCouponData[i].dwYPos, 162u);
    EXPECT_EQ(stored.myCouponData[i].dwDen, 1000u);
  }
}

TEST_F(GardenDropsTest, AKingWormIsKilledWhereverTheClientSeesItOnItsLane) {
  GardenRules rules = Calm();
  rules.kingWormPrizes = {{CouponType::Hearts, 30, 1}};
  Start(rules);
  EnterBoth();
  // Where the client sees the worm, and the field columns its coupons land on.
  struct Place {
    const char* what;
    std::uint32_t x;
    std::vector<std::uint32_t> coupons;
  };
  // The coupons must land on real columns wherever the worm is. Left of 119 they start at column
  // 0. At 350 the column is (350 - 119) / 32 = 7, so they start at 343. At 990 the count gives
  // column 27, but the drops start at column 21, x 791, and end at column 23.
  const Place places[] = {
      {"at the left edge (x clamped at 0)", 0, {119, 151, 183}},
      {"left of the first column", 100, {119, 151, 183}},
      {"on a column", 343, {343, 375, 407}},
      {"between columns", 350, {343, 375, 407}},
      {"past the last column", 990, {791, 823, 855}},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.what);
    server_->ReleaseKingWorm(wedding_, 0);
    for (GardenClient* partner : {romeo.get(), juliet.get()}) {
      partner->Expect(Op::GachaKingWormInfo);
    }
    romeo->Send(Op::KingWorm, ClientKillAt(place.x));
    EXPECT_EQ(romeo->ExpectResult(Op::KingWorm), 0);
    EXPECT_EQ(juliet->ExpectResult(Op::KingWorm), 0);
    std::vector<std::uint32_t> dropped;
    // Juliet's copies are read as well, or they would be taken for the next round's messages.
    for (int i = 0; i < 3; ++i) {
      dropped.push_back(ExpectItemDrop(*romeo).x);
      ExpectItemDrop(*juliet);
    }
    EXPECT_EQ(dropped, place.coupons);
    const GardenState stored = Stored();
    EXPECT_EQ(stored.byKingWorm, 0);
    // Clears the field so that coupons do not pile up from round to round. The loop walks a copy
    // read from the file, so opening coupons does not disturb it.
    for (const GardenCoupon& coupon : stored.myCouponData) {
      romeo->Send(Op::OpenCoupon, Open(0, coupon.byCouponIdx));
      EXPECT_EQ(romeo->ExpectResult(Op::OpenCoupon), 0);
      EXPECT_EQ(juliet->ExpectResult(Op::OpenCoupon), 0);
    }
  }
}

TEST_F(GardenDropsTest, AKingWormOnAFullFieldStaysUntilThereIsRoom) {
  GardenRules rules = Calm();
  // A kill needs room for all three coupons: 1 + 3 is over the limit, while 0 + 3 just fits once
  // the old coupon is opened.
  rules.couponLimit = 3;
  rules.kingWormOnLoad = true;
  GardenState garden = TestGarden();
  garden.myCouponData = {Coupon(1, CouponType::Dens, kDenCoupon)};
  Replace(garden);
  Start(rules);
  EnterBoth();
  EXPECT_EQ(Stored().byKingWorm, 1);  // released as the garden was read
  romeo->Send(Op::KingWorm, KillAt(0, 7));
  EXPECT_EQ(romeo->ExpectResult(Op::KingWorm), Result::NoRoomForDrops);
  // Only romeo is told that the field is full, after his refusal. A harvest that overfills the
  // field tells both partners.
  EXPECT_EQ(romeo->ExpectResult(Op::ItemFull), 0);
  EXPECT_TRUE(juliet->Quiet());
  EXPECT_EQ(Stored().byKingWorm, 1);

  romeo->Send(Op::OpenCoupon, Open(0, 1));
  EXPECT_EQ(romeo->ExpectResult(Op::OpenCoupon), 0);
  EXPECT_EQ(juliet->ExpectResult(Op::OpenCoupon), 0);
  romeo->Send(Op::KingWorm, KillAt(0, 7));
  EXPECT_EQ(romeo->ExpectResult(Op::KingWorm), 0);
  EXPECT_EQ(Stored().myCouponData.size(), 3u);
}

TEST_F(GardenDropsTest, BackgroundsAndTheCollectorNeedARunningItemOfTheCouple) {
  GardenState garden = TestGarden();
  Start();
  // The first server is started only for its clock, against which the expiry times are set. It is
  // gone before the file is rewritten, and the second server reads the new garden.
  const GardenSeconds now = server_->Clock().Now();
  // Item number and expiry. An expiry of 0 does not count as expired, as 305 is accepted below.
  // Item 70 has ten and a half hours left, and the spare half hour keeps the whole hours at 10
  // while the test runs.
  garden.myItem = {{305, 0}, {306, now - 60}, {70, now + 10 * 3600 + 1800}, {288, 0}};
  server_.reset();
  Replace(garden);
  Start();
  EnterBoth();
  // These run before the upgrade below, which turns item 70 into 119; after it, 119 would be held.
  const Refusal refusals[] = {
      {"a background the couple does not hold", Op::BackgroundChange, Fields().DWord(304),
       Result::NotEnough},
      {"an expired background", Op::BackgroundChange, Fields().DWord(306), Result::NotEnough},
      {"not a background", Op::BackgroundChange, Fields().DWord(70), Result::WrongGood},
      {"a collector not held", Op::UpgradeCollector, Fields().DWord(119), Result::NotEnough},
      {"the top collector", Op::UpgradeCollector, Fields().DWord(288), Result::WrongGood},
      {"not a collector", Op::UpgradeCollector, Fields().DWord(305), Result::WrongGood},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    romeo->Send(refusal.opcode, refusal.fields);
    EXPECT_EQ(romeo->ExpectResult(refusal.opcode), refusal.result);
  }
  EXPECT_TRUE(juliet->Quiet());

  // Number 0 takes the background off again and needs no item.
  for (const std::uint32_t background : {305u, 0u}) {
    romeo->Send(Op::BackgroundChange, Fields().DWord(background));
    for (GardenClient* partner : {romeo.get(), juliet.get()}) {
      net::MessageReader changed = partner->Expect(Op::BackgroundChange);
      EXPECT_EQ(changed.ReadByte(), 0);
      EXPECT_EQ(changed.ReadDWord(), background);
      EXPECT_TRUE(changed.atEnd());
    }
    EXPECT_EQ(Stored().dwGardenBgId, background);
  }

  romeo->Send(Op::UpgradeCollector, Fields().DWord(70));
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    net::MessageReader upgraded = partner->Expect(Op::UpgradeCollector);
    EXPECT_EQ(upgraded.ReadByte(), 0);
    EXPECT_EQ(upgraded.ReadDWord(), 10u);  // hours left
    // The answer names the collector that was upgraded, 70, while the file already holds its
    // successor 119 in the same place with the expiry unchanged.
    EXPECT_EQ(upgraded.ReadDWord(), 70u);
  }
  const GardenState stored = Stored();
  ASSERT_EQ(stored.myItem.size(), 4u);
  EXPECT_EQ(stored.myItem[2].dwItemSN, 119u);
  EXPECT_EQ(stored.myItem[2].expiresAt, now + 10 * 3600 + 1800);
}

}  // namespace
}  // namespace bloomlet::services::testing
