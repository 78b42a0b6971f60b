// Mixing in the secret garden over real sockets, both partners in the garden,
// the garden in a real SQLite file.

#include <algorithm>
#include <chrono>
#include <thread>

#include "garden_rules_fixture.h"

namespace bloomlet::services::testing {
namespace {

using SteadyClock = std::chrono::steady_clock;

// One ingredient place in a request or an answer. Zero in both fields means the place is unused;
// an unused place with a count is refused.
struct Slot {
  std::uint32_t itemSN = 0;
  std::uint32_t count = 0;
};

// Type 1 is making and type 2 is brewing a booster. The leading byte stays at 1 unless a test
// changes it, because another value is answered with NotTheRecipe.
struct Mix {
  std::uint8_t type = 1;
  std::uint32_t targetSN = 0;
  std::uint32_t units = 1;
  Slot a, b, c;
  std::uint8_t leading = 1;
};

// The order of the calls is the order on the wire: the leading byte goes first although Mix
// declares it last. Slot counts are totals for the whole request, not amounts per unit.
Fields MixFields(const Mix& mix) {
  return Fields()
      .Byte(mix.leading)
      .Byte(mix.type)
      .DWord(mix.targetSN)
      .DWord(mix.units)
      .DWord(mix.a.itemSN)
      .DWord(mix.a.count)
      .DWord(mix.b.itemSN)
      .DWord(mix.b.count)
      .DWord(mix.c.itemSN)
      .DWord(mix.c.count);
}

// Verdant Essence (87): 3 Rosemary Sprig (80) and 1 Morning Dew (83) a unit.
Mix Verdant(std::uint32_t units) {
  // Verdant(3) asks for 9 of item 80 and 3 of item 83. The third slot stays empty and the leading
  // byte keeps its default.
  return {1, 87, units, {80, 3 * units}, {83, units}, {}};
}
// Sprout Booster (92): 1 Verdant Essence (87) and 2 Morning Dew (83) a unit.
Mix Sprout(std::uint32_t units = 1) {
  return {2, 92, units, {87, units}, {83, 2 * units}, {}};
}

// A SecretCombine answer read by its mode's layout.
struct MixAnswer {
  // Starts at a value other than 0, since 0 means the mix was served.
  std::uint8_t result = 255;
  std::uint8_t complete = 0;
  std::uint8_t type = 0;
  std::uint32_t itemGained = 0;
  std::uint32_t denGained = 0;
  Slot a, b, c;
  std::uint32_t itemGainCount = 0;
  bool ended = false;  // nothing past the last field
};

// Takes the reader by value, so the caller's own read position does not move. The result decides
// how much follows, and the type decides where the item gained stands.
MixAnswer ReadMixAnswer(net::MessageReader answer) {
  MixAnswer read;
  read.result = answer.ReadByte();
  // A refusal consists of the result byte alone, so ended here checks that nothing else was sent.
  if (read.result != 0) {
    read.ended = answer.atEnd();
    return read;
  }
  read.complete = answer.ReadByte();
  read.type = answer.ReadByte();
  // A making answer has an extra DWord before the item gained and a booster answer has it after.
  // Skipping it in the wrong place would shift the fields that follow.
  if (read.type == 1) {
    answer.ReadDWord();
  }
  read.itemGained = answer.ReadDWord();
  if (read.type == 2) {
    answer.ReadDWord();
  }
  answer.ReadDWord();
  read.denGained = answer.ReadDWord();
  // The slots come back in the order of the request, each with the amount spent rather than the
  // amount left.
  for (Slot* slot : {&read.a, &read.b, &read.c}) {
    slot->itemSN = answer.ReadDWord();
    slot->count = answer.ReadDWord();
  }
  read.itemGainCount = answer.ReadDWord();
  // Both checks are needed for ended to mean that the answer has exactly this layout, neither
  // shorter nor longer.
  read.ended = answer.ok() && answer.atEnd();
  return read;
}

// The stock sets the limits that the tests count on: 30 of item 80 make 10 Verdant at 3 each, and
// 4 of item 87 make 4 Sprout.
GardenState MixGarden() {
  GardenState garden = TestGarden();
  garden.dwSecretFieldId = 7;
  // A partner whose flag is 0 gets TermsNotAccepted for a mix, so both flags are set here.
  garden.byMaleUse = 1;
  garden.byFemaleUse = 1;
  std::fill_n(garden.bySecretTiles.begin(), 40, std::uint8_t{1});
  garden.mySecretItem = {{80, 30}, {83, 20}, {87, 4}};
  return garden;
}

// What the two shares leave of 100 goes to Dens, so Odds(0, 0) fails each unit and Odds(100, 0)
// gives the product each time. The clock speed divides the pace: 9 s at speed 4 is 2.25 s.
GardenRules Odds(std::uint32_t product, std::uint32_t seed, double clockSpeed = 1.0) {
  GardenRules rules = Calm();
  rules.mixing.productPercent = product;
  rules.mixing.seedPercent = seed;
  rules.clockSpeed = clockSpeed;
  return rules;
}

class SecretMixTest : public GardenRulesTest {
 protected:
  // Tests call this before they start their server, so that the server begins with this garden.
  void Replace(const GardenState& garden) { GardenStore(Path()).Replace(wedding_, garden); }

  // Waits for the answer, so it can't be taken for the reply to a later request.
  static void EnterSecret(GardenClient& client, std::uint32_t wedding) {
    client.Send(Op::LoadSecretGarden, Fields().DWord(wedding).DWord(0).DWord(0));
    EXPECT_EQ(client.ExpectResult(Op::LoadSecretGarden), 0);
  }

  void EnterBothSecret() {
    EnterBoth();
    EnterSecret(*romeo, wedding_);
    EnterSecret(*juliet, wedding_);
  }

  void StartSeeded(GardenRules rules, std::uint32_t mixSeed) {
    // The old server is gone before a new one is built on the same store.
    server_.reset();
    GardenServerOptions options;
    options.rules = rules;
    // The options get a plain pointer while tables_ keeps the ownership, so the tables must
    // outlive the server.
    options.tables = tables_.get();
    options.mixSeed = mixSeed;
    server_ = std::make_unique<GardenServer>(options, world_.store());
    server_->Start();
  }

  // Reads the wallet from the database file instead of relying on the answer. A user with no
  // wallet counts as having 0 Dens.
  std::uint32_t Dens(std::uint32_t userSN) {
    return GardenStore(Path()).WalletOf(userSN).value_or(Wallet{}).den;
  }
};

TEST_F(SecretMixTest, MakingSpendsTheRecipeTimesTheQuantityInOneCommitAndTellsBoth) {
  Replace(MixGarden());
  Start();
  EnterBothSecret();
  // The ingredients in another order than the table's, as the auto run may send them.
  Mix mix = Verdant(3);
  // The empty slot now comes first and item 80 last, so the answer must show its 9 spent sprigs in
  // slot c.
  std::swap(mix.a, mix.c);
  juliet->Send(Op::SecretCombine, MixFields(mix));
  const MixAnswer mine = ReadMixAnswer(juliet->Expect(Op::SecretCombine));
  EXPECT_EQ(mine.result, 0);
  EXPECT_EQ(mine.complete, 1);
  EXPECT_EQ(mine.type, 1);
  EXPECT_EQ(mine.itemGained, 87u);
  EXPECT_EQ(mine.itemGainCount, 3u);
  EXPECT_EQ(mine.denGained, 0u);
  EXPECT_EQ(mine.c.itemSN, 80u);
  EXPECT_EQ(mine.c.count, 9u);
  EXPECT_EQ(mine.b.itemSN, 83u);
  EXPECT_EQ(mine.b.count, 3u);
  EXPECT_TRUE(mine.ended);
  // The partner's copy: the same change, flagged as not this user's mix.
  const MixAnswer partner = ReadMixAnswer(romeo->Expect(Op::SecretCombine));
  EXPECT_EQ(partner.complete, 0);
  EXPECT_EQ(partner.itemGained, 87u);
  EXPECT_EQ(partner.itemGainCount, 3u);
  EXPECT_EQ(partner.c.count, 9u);
  // Three units take 9 from 30 and 3 from 20, and add 3 to the 4 essences held.
  const std::vector<GardenBagItem> expected = {{80, 21}, {83, 17}, {87, 7}};
  EXPECT_EQ(Stored().mySecretItem, expected);
  // Spending every last one removes the entries, as the client does.
  juliet->Send(Op::SecretCombine, MixFields(Verdant(7)));
  EXPECT_EQ(ReadMixAnswer(juliet->Expect(Op::SecretCombine)).result, 0);
  // Seven units use up the 21 sprigs left. The dew goes from 17 to 10 and the essence from 7 to
  // 14.
  const std::vector<GardenBagItem> emptied = {{83, 10}, {87, 14}};
  EXPECT_EQ(Stored().mySecretItem, emptied);
}

struct MixRefusal {
  const char* what;
  Mix mix;
  std::uint8_t result;
};

TEST_F(SecretMixTest, RefusalsChangeNothingAndGoToTheRequesterAlone) {
  Replace(MixGarden());
  Start();
  EnterBothSecret();
  // Taken after both have entered, so a change made by entering is not counted against the
  // refusals.
  const GardenState before = Stored();
  const std::uint32_t dens = Dens(romeo_);
  Mix leadingZero = Verdant(1);
  leadingZero.leading = 0;
  // Most rows are wrong in one respect. Quantity 100 carries the exact counts for 100 units, so
  // the quantity itself is what is refused. Verdant(11) needs 33 sprigs where 30 are held, and
  // Sprout(5) needs 5 essences where 4 are held.
  const MixRefusal refusals[] = {
      {"a target without a recipe", {1, 12, 1, {80, 3}, {83, 1}, {}}, Result::NoSuchRecipe},
      {"an ingredient as the target", {1, 80, 1, {80, 3}, {83, 1}, {}}, Result::NoSuchRecipe},
      {"mode 2 for a mode-1 recipe", {2, 87, 1, {80, 3}, {83, 1}, {}}, Result::NotTheRecipe},
      {"mode 1 for a booster", {1, 92, 1, {87, 1}, {83, 2}, {}}, Result::NotTheRecipe},
      {"a leading byte other than 1", leadingZero, Result::NotTheRecipe},
      {"quantity 0", {1, 87, 0, {}, {}, {}}, Result::BadQuantity},
      {"quantity 100", {1, 87, 100, {80, 300}, {83, 100}, {}}, Result::BadQuantity},
      {"counts of one unit for two", {1, 87, 2, {80, 3}, {83, 1}, {}}, Result::NotTheRecipe},
      {"one count short", {1, 87, 2, {80, 5}, {83, 2}, {}}, Result::NotTheRecipe},
      {"an ingredient missing", {1, 87, 1, {80, 3}, {}, {}}, Result::NotTheRecipe},
      {"an extra ingredient", {1, 87, 1, {80, 3}, {83, 1}, {84, 1}}, Result::NotTheRecipe},
      {"an ingredient twice", {1, 87, 1, {80, 3}, {80, 3}, {83, 1}}, Result::NotTheRecipe},
      {"an empty slot with a count", {1, 87, 1, {80, 3}, {83, 1}, {0, 1}}, Result::NotTheRecipe},
      {"more than the couple has", Verdant(11), Result::NotEnough},
      {"a booster without its essence", Sprout(5), Result::NotEnough},
  };
  for (const MixRefusal& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    romeo->Send(Op::SecretCombine, MixFields(refusal.mix));
    const MixAnswer answer = ReadMixAnswer(romeo->Expect(Op::SecretCombine));
    EXPECT_EQ(answer.result, refusal.result);
    EXPECT_TRUE(answer.ended);
  }
  // One check after the loop covers all the refusals: a copy sent for any of them would be waiting
  // here.
  EXPECT_TRUE(juliet->Quiet());
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(Dens(romeo_), dens);
}

TEST_F(SecretMixTest, MixingNeedsTheSecretGardenAndTheUsersOwnTerms) {
  GardenState garden = MixGarden();
  garden.byFemaleUse = 0;
  Replace(garden);
  Start();
  // Enters the garden but not the secret garden, so Romeo is refused although his terms flag is
  // set.
  EnterBoth();
  romeo->Send(Op::SecretCombine, MixFields(Verdant(1)));
  EXPECT_EQ(romeo->ExpectResult(Op::SecretCombine), Result::NotInSecretGarden);
  // Entering succeeds without the terms; the mix itself is what is refused.
  EnterSecret(*juliet, wedding_);
  juliet->Send(Op::SecretCombine, MixFields(Verdant(1)));
  EXPECT_EQ(juliet->ExpectResult(Op::SecretCombine), Result::TermsNotAccepted);
  EXPECT_EQ(Stored().mySecretItem, MixGarden().mySecretItem);
}

// One booster request with fixed odds and what it must leave behind. The two bag fields are totals
// after the mix, so managed92 includes the booster already held: two units counted as products
// give 1 + 2 = 3.
struct BrewCase {
  const char* what;
  std::uint32_t productPercent;
  std::uint32_t seedPercent;
  std::uint32_t units;
  std::uint32_t itemGained;
  std::uint32_t itemGainCount;
  std::uint32_t denGained;
  std::uint32_t managed92;  // Sprout Boosters in the management bag after it
  std::uint32_t seeds270;   // special seeds in the seed bag after it
};

TEST_F(SecretMixTest, ABoosterUnitGivesTheProductTheSeedOrDensWhereTheClientKeepsThem) {
  // The test garden holds one Sprout Booster (92) and no seed 270.
  const BrewCase cases[] = {
      {"the product, into the management goods", 100, 0, 1, 92, 1, 0, 2, 0},
      {"the special seed, one into the seed bag", 0, 100, 1, 270, 1, 0, 1, 1},
      {"Dens to the mixer's wallet, no good", 0, 0, 1, 0, 0, 500, 1, 0},
      {"two units: a seed drawn counts as the product", 0, 100, 2, 92, 2, 0, 3, 0},
      {"two failed units", 0, 0, 2, 0, 0, 1000, 1, 0},
  };
  for (const BrewCase& brew : cases) {
    SCOPED_TRACE(brew.what);
    // Each case gets a fresh garden and server, so neither the bags nor a running pace carries
    // over from the case before.
    Replace(MixGarden());
    Start(Odds(brew.productPercent, brew.seedPercent));
    EnterBothSecret();
    const std::uint32_t densBefore = Dens(romeo_);
    const std::uint32_t julietDens = Dens(juliet_);
    romeo->Send(Op::SecretCombine, MixFields(Sprout(brew.units)));
    const MixAnswer mine = ReadMixAnswer(romeo->Expect(Op::SecretCombine));
    ASSERT_EQ(mine.result, 0);
    EXPECT_EQ(mine.complete, 1);
    EXPECT_EQ(mine.type, 2);
    EXPECT_EQ(mine.itemGained, brew.itemGained);
    EXPECT_EQ(mine.itemGainCount, brew.itemGainCount);
    EXPECT_EQ(mine.denGained, brew.denGained);
    EXPECT_TRUE(mine.ended);
    const MixAnswer partner = ReadMixAnswer(juliet->Expect(Op::SecretCombine));
    EXPECT_EQ(partner.complete, 0);
    EXPECT_EQ(partner.denGained, brew.denGained);
    const GardenState stored = Stored();
    EXPECT_EQ(BagCount(stored.myManagement, 92), brew.managed92);
    EXPECT_EQ(BagCount(stored.mySeed, 270), brew.seeds270);
    // The ingredients are spent whatever the draw gives, so failed units cost as much as products.
    EXPECT_EQ(BagCount(stored.mySecretItem, 87), 4 - brew.units);
    EXPECT_EQ(BagCount(stored.mySecretItem, 83), 20 - 2 * brew.units);
    EXPECT_EQ(Dens(romeo_), densBefore + brew.denGained);
    // The partner's copy reports the Dens gained, but only the mixer's wallet receives them.
    EXPECT_EQ(Dens(juliet_), julietDens);
    romeo.reset();
    juliet.reset();
    server_.reset();
  }
}

TEST_F(SecretMixTest, TheSameMixSeedReplaysTheSameBoosterOutcomesAndARefusalDrawsNothing) {
  GardenRules unpaced = Calm();
  // Without a pace the twelve boosters of each run are served without waiting; otherwise each
  // would be held up to 9 s after the last.
  unpaced.mixing.productPace = std::chrono::milliseconds(0);
  unpaced.mixing.densPace = std::chrono::milliseconds(0);
  GardenState garden = MixGarden();
  // Twelve boosters need 12 of item 87 and 24 of item 83, so none runs short, while the request
  // for 30 exceeds the 20 essences and is refused.
  garden.mySecretItem = {{83, 40}, {87, 20}};
  std::vector<std::vector<std::uint32_t>> runs;
  for (int run = 0; run < 2; ++run) {
    Replace(garden);
    StartSeeded(unpaced, 4242);
    EnterBothSecret();
    if (run == 1) {
      // A refused mix draws nothing.
      romeo->Send(Op::SecretCombine, MixFields(Sprout(30)));
      ASSERT_EQ(ReadMixAnswer(romeo->Expect(Op::SecretCombine)).result, Result::NotEnough);
    }
    std::vector<std::uint32_t> outcomes;
    for (int unit = 0; unit < 12; ++unit) {
      romeo->Send(Op::SecretCombine, MixFields(Sprout()));
      const MixAnswer answer = ReadMixAnswer(romeo->Expect(Op::SecretCombine));
      ASSERT_EQ(answer.result, 0);
      // The item gained tells the outcomes apart: 92 for the product, 270 for the seed and 0 for
      // Dens.
      outcomes.push_back(answer.itemGained);
    }
    runs.push_back(outcomes);
    romeo.reset();
    juliet.reset();
    server_.reset();
  }
  // Had the refused mix in the second run taken a draw, its later outcomes would have been shifted
  // against the first run.
  EXPECT_EQ(runs[0], runs[1]);
  // Twelve units at these odds are not all alike.
  EXPECT_NE(std::count(runs[0].begin(), runs[0].end(), runs[0][0]), 12);
}

// Milliseconds from `from` until `client`'s next answer to `opcode`.
double MsUntil(GardenClient& client, std::uint8_t opcode, SteadyClock::time_point from,
               std::uint8_t* result = nullptr) {
  // Blocks until the answer comes. The time runs from the caller's starting point, not from this
  // call, so waits in between are included.
  const std::uint8_t got = client.ExpectResult(opcode);
  if (result != nullptr) {
    *result = got;
  }
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - from).count();
}

TEST_F(SecretMixTest, ABoosterAskedBeforeThePaceIsHeldNotRefusedAndHoldsUpOnlyWhatComesAfterIt) {
  // At clock speed 4 the pace is 2.25 s after a product.
  Replace(MixGarden());
  Start(Odds(100, 0, 4.0));
  EnterBothSecret();
  romeo->Send(Op::SecretCombine, MixFields(Sprout()));
  ASSERT_EQ(romeo->ExpectResult(Op::SecretCombine), 0);
  juliet->Expect(Op::SecretCombine);
  // Read after both answers have arrived, so slightly later than the moment the unit was served.
  // The lower bound below is therefore 2200 ms and not the full 2250.
  const SteadyClock::time_point served = SteadyClock::now();
  // Romeo at once asks for the next unit, then shows a tool.
  romeo->Send(Op::SecretCombine, MixFields(Sprout()));
  // Sent while the booster is held, so it has to wait its turn behind it on the same connection.
  romeo->Send(Op::SecretUserAction, Fields().Byte(1).Byte(1).Byte(3));
  // Meanwhile juliet's other requests are served at once, a making mix too.
  juliet->Send(Op::SecretCombine, MixFields(Verdant(1)));
  // An answer within 2000 ms can't have waited for the 2250 ms pace.
  EXPECT_LT(MsUntil(*juliet, Op::SecretCombine, served), 2000);
  // Must be read before the timing below, which would otherwise stop at this copy instead of
  // Romeo's own booster.
  romeo->Expect(Op::SecretCombine);  // the copy of juliet's mix
  // Romeo's booster comes when it is due, then what he asked after it.
  std::uint8_t result = 255;
  EXPECT_GE(MsUntil(*romeo, Op::SecretCombine, served, &result), 2200);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(romeo->ExpectResult(Op::SecretUserAction), 0);
  juliet->Expect(Op::SecretCombine);
  juliet->Expect(Op::SecretUserAction);
  // Of the 4 essences Romeo's boosters took 2, and Juliet's mix added 1.
  EXPECT_EQ(BagCount(Stored().mySecretItem, 87), 4u - 2 + 1);
}

TEST_F(SecretMixTest, ThePaceIsTheCouplesAndShorterAfterDens) {
  // At clock speed 4: 1.125 s after a unit that gave Dens, 2.25 s after a product.
  Replace(MixGarden());
  // No product and no seed, so each unit gives Dens and starts the shorter pace of 4.5 s / 4.
  Start(Odds(0, 0, 4.0));
  EnterBothSecret();
  const std::uint32_t romeoDens = Dens(romeo_);
  const std::uint32_t julietDens = Dens(juliet_);
  romeo->Send(Op::SecretCombine, MixFields(Sprout()));
  ASSERT_EQ(romeo->ExpectResult(Op::SecretCombine), 0);
  juliet->Expect(Op::SecretCombine);
  const SteadyClock::time_point served = SteadyClock::now();
  // Juliet's booster waits for the pace of romeo's unit.
  juliet->Send(Op::SecretCombine, MixFields(Sprout()));
  const double held = MsUntil(*juliet, Op::SecretCombine, served);
  // The two bounds tell the paces apart: 1125 ms less some slack shows that she was held, and less
  // than 2200 ms that it was not the pace after a product.
  EXPECT_GE(held, 1050);
  EXPECT_LT(held, 2200);
  romeo->Expect(Op::SecretCombine);
  // Each wallet grows by 500 for its owner's unit alone, though the pace is shared.
  EXPECT_EQ(Dens(romeo_), romeoDens + 500);
  EXPECT_EQ(Dens(juliet_), julietDens + 500);
}

TEST_F(SecretMixTest, BothPartnersMixingFromTheSameItemsAtOnceNeverSpendMoreThanTheCoupleHas) {
  // 30 Rosemary Sprig and 20 Morning Dew make 10 Verdant Essence at most.
  constexpr int kEach = 8;
  Replace(MixGarden());
  Start();
  EnterBothSecret();
  // The thread uses Romeo's client and this one Juliet's, so no client is shared between them.
  // Answers are read after the join.
  std::thread romeoRun([&] {
    for (int i = 0; i < kEach; ++i) {
      romeo->Send(Op::SecretCombine, MixFields(Verdant(1)));
    }
  });
  for (int i = 0; i < kEach; ++i) {
    juliet->Send(Op::SecretCombine, MixFields(Verdant(1)));
  }
  romeoRun.join();
  int mixed = 0;
  int copies = 0;
  int refused = 0;
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    // Reads until a client stays silent for 500 ms, since how many answers each one gets depends
    // on whose requests were served first.
    while (const std::optional<Bytes> next = partner->Next(500ms)) {
      net::MessageReader reader(*next);
      // The opcode is the fourth byte of a message. The reader then stands at the result byte,
      // where ReadMixAnswer starts.
      reader.Skip(3);
      ASSERT_EQ(reader.ReadByte(), Op::SecretCombine);
      const MixAnswer answer = ReadMixAnswer(reader);
      if (answer.result != 0) {
        EXPECT_EQ(answer.result, Result::NotEnough);
        ++refused;
      } else {
        // A served mix reaches its requester with complete 1 and the partner with 0, so the two
        // counts must match.
        ++(answer.complete == 1 ? mixed : copies);
      }
    }
  }
  EXPECT_EQ(mixed, 10);
  EXPECT_EQ(copies, 10);
  // Of 16 requests 10 are served, which leaves 6 refusals, each sent to its requester alone.
  EXPECT_EQ(refused, 2 * kEach - 10);
  // The sprigs are used up and their entry is gone; 10 dew are left of 20, and the essence rises
  // from 4 to 14.
  const std::vector<GardenBagItem> expected = {{83, 10}, {87, 14}};
  EXPECT_EQ(Stored().mySecretItem, expected);
}

TEST_F(SecretMixTest, BoostersBothPartnersAskForAtOnceAreEachHeldThenServedOnceAgainstTheStock) {
  // 4 Verdant Essence make 4 Sprout Boosters; each partner asks for 4. At
  // clock speed 50 the pace is 180 ms, so every request but the first is
  // held, and none is lost or served twice.
  constexpr int kEach = 4;
  Replace(MixGarden());
  // The odds give the product each time, so a served unit starts the full pace of 9000 / 50 = 180
  // ms.
  Start(Odds(100, 0, 50.0));
  EnterBothSecret();
  std::thread romeoRun([&] {
    for (int i = 0; i < kEach; ++i) {
      romeo->Send(Op::SecretCombine, MixFields(Sprout()));
    }
  });
  for (int i = 0; i < kEach; ++i) {
    juliet->Send(Op::SecretCombine, MixFields(Sprout()));
  }
  romeoRun.join();
  int mixed = 0;
  int copies = 0;
  int refused = 0;
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    // The silence allowed must outlast the pace, or the loop would end while boosters are still
    // held. Even eight paces in a row take 1440 ms.
    while (const std::optional<Bytes> next = partner->Next(1500ms)) {
      net::MessageReader reader(*next);
      reader.Skip(3);
      ASSERT_EQ(reader.ReadByte(), Op::SecretCombine);
      const MixAnswer answer = ReadMixAnswer(reader);
      if (answer.result != 0) {
        EXPECT_EQ(answer.result, Result::NotEnough);
        ++refused;
      } else {
        ++(answer.complete == 1 ? mixed : copies);
      }
    }
  }
  // The essence is the limit: 4 units use all 4 of it but only 8 of the 20 dew, so the other 4
  // requests are refused.
  EXPECT_EQ(mixed, 4);
  EXPECT_EQ(copies, 4);
  EXPECT_EQ(refused, 2 * kEach - 4);
  const GardenState stored = Stored();
  EXPECT_EQ(BagCount(stored.mySecretItem, 87), 0u);
  // The test garden already holds one booster, and the four served units add to it.
  EXPECT_EQ(BagCount(stored.myManagement, 92), 1u + 4);
}

}  // namespace
}  // namespace bloomlet::services::testing
