// The secret garden over real sockets, both partners in the garden, the
// garden in a real SQLite file.

#include <map>
#include <thread>

#include "garden_rules_fixture.h"
#include "services/garden_server/secret_herbs.h"

namespace bloomlet::services::testing {
namespace {

constexpr std::uint8_t kRipe = 1;      // rosemary, ripe, on (1, 1)
constexpr std::uint8_t kWithered = 2;  // spearmint, dead, on (2, 1)
constexpr std::uint8_t kThirsty = 3;   // rosemary, fertilised, not watered, on (3, 1)
// Equal to kRipe without a clash: herbs and pick-ups are numbered separately.
constexpr std::uint8_t kPickUp = 1;    // a pick-up of 80 on kRipe's tile

// Turns a tile column into the coordinate that harvests and pick-ups use: column 1 gives 32 + 339
// = 371, column 3 gives 435. Watering, fertilising and reviving send plain tile numbers instead.
constexpr std::uint32_t HarvestX(std::uint32_t x) {
  return x * 32 + 339;
}
// The same for rows: row 1 gives 32 + 144 = 176.
constexpr std::uint32_t HarvestY(std::uint32_t y) {
  return y * 32 + 144;
}

// Builds a herb in row 1 with its schedule fields left at their defaults. The levels used here are
// 0 for dead, 1 for growing and 3 for ripe.
GardenSecretFlower Herb(std::uint8_t id, std::uint32_t seed, std::uint8_t x, std::uint8_t water,
                        std::uint8_t fertilizer, std::uint8_t level) {
  GardenSecretFlower herb;
  herb.byFlowerID = id;
  herb.dwSeedSN = seed;
  herb.byXPos = x;
  herb.byYPos = 1;
  herb.byWaterState = water;
  herb.byFertilizeState = fertilizer;
  herb.byGrowthLevel = level;
  return herb;
}

// Lies where a harvest on tile (1, 1) would drop it, at (371, 176).
GardenSecretCoupon PickUp(std::uint8_t id, std::uint32_t item = 80) {
  return {id, HarvestX(1), HarvestY(1), item, 1};
}

// The test garden with its secret garden opened (the first four rows) and
// its terms accepted by both.
GardenState SecretTestGarden() {
  GardenState garden = TestGarden();
  garden.dwSecretFieldId = 7;
  garden.byMaleUse = 1;
  garden.byFemaleUse = 1;
  // Tiles are stored row by row, ten to a row, so the first 40 entries are rows 0 to 3; the other
  // 40 stay locked.
  std::fill_n(garden.bySecretTiles.begin(), 40, std::uint8_t{1});
  // Two seeds of 96, enough for the tests that sow twice.
  garden.mySecretSeed = {{96, 2}};
  // The single entry for good 99 pays for one expansion; a second one gets NotEnough.
  garden.myItem = {{99, 0}};
  garden.mySecretFlowerData = {Herb(kRipe, 96, 1, 1, 1, 3), Herb(kWithered, 97, 2, 0, 0, 0),
                               Herb(kThirsty, 96, 3, 0, 1, 1)};
  garden.mySecretCouponData = {PickUp(kPickUp)};
  return garden;
}

// The field layout shared by watering, fertilising, reviving and harvesting. The caller picks the
// coordinates: tile numbers for the first three, HarvestX and HarvestY for a harvest.
Fields HerbCare(std::uint8_t id, std::uint32_t x, std::uint32_t y) {
  return Fields().Byte(id).DWord(x).DWord(y);
}

// The defaults point at tile (1, 1), where the pick-ups of these tests lie; a test passes its own
// coordinates to miss.
Fields OpenPickUp(std::uint8_t id, std::uint32_t x = HarvestX(1), std::uint32_t y = HarvestY(1)) {
  return Fields().Byte(id).DWord(x).DWord(y);
}

// What the answer to LoadSecretGarden says. When `result` is not 0 the other members keep their
// defaults, so look at it first. Of the pick-ups just the ids are kept.
struct SecretEntry {
  std::uint8_t result = 0;
  std::uint32_t fieldId = 0;
  std::uint8_t maleUse = 0;
  std::uint8_t femaleUse = 0;
  Bytes tiles;
  std::vector<GardenBagItem> seeds;
  std::vector<GardenSecretFlower> herbs;
  std::vector<std::uint8_t> pickUps;
};

class SecretGardenTest : public GardenRulesTest {
 protected:
  // Writes straight to the store file, past the server. Tests call it before Start, so that the
  // server begins with this garden.
  void Replace(const GardenState& garden) { GardenStore(Path()).Replace(wedding_, garden); }

  SecretEntry EnterSecret(GardenClient& client) {
    client.Send(Op::LoadSecretGarden, Fields().DWord(wedding_).DWord(0).DWord(0));
    net::MessageReader answer = client.Expect(Op::LoadSecretGarden);
    SecretEntry entry;
    entry.result = answer.ReadByte();
    // A refused entry is not read any further, since the fields below belong to an accepted one.
    if (entry.result != 0) {
      return entry;
    }
    entry.fieldId = answer.ReadDWord();
    entry.maleUse = answer.ReadByte();
    entry.femaleUse = answer.ReadByte();
    // The 80 tiles come without a count in front.
    for (int i = 0; i < 80; ++i) {
      entry.tiles.push_back(answer.ReadByte());
    }
    // The bag's count is a double word, followed by pairs of serial number and amount.
    for (std::uint32_t n = answer.ReadDWord(); n > 0; --n) {
      const std::uint32_t sn = answer.ReadDWord();
      entry.seeds.push_back({sn, answer.ReadDWord()});
    }
    // A second bag of pairs stands here; it is read past so that the herbs after it are found at
    // the right place.
    for (std::uint32_t n = answer.ReadDWord(); n > 0; --n) {
      answer.ReadDWord();
      answer.ReadDWord();
    }
    // Unlike the bags, herbs and pick-ups have a count of one byte.
    for (std::uint8_t n = answer.ReadByte(); n > 0; --n) {
      GardenSecretFlower herb;
      herb.byFlowerID = answer.ReadByte();
      herb.dwSeedSN = answer.ReadDWord();
      herb.byXPos = answer.ReadByte();
      herb.byYPos = answer.ReadByte();
      herb.byWaterState = answer.ReadByte();
      herb.byFertilizeState = answer.ReadByte();
      herb.byGrowthLevel = answer.ReadByte();
      entry.herbs.push_back(herb);
    }
    for (std::uint8_t n = answer.ReadByte(); n > 0; --n) {
      // Keeps the id and reads past the two double words that follow it.
      entry.pickUps.push_back(answer.ReadByte());
      answer.ReadDWord();
      answer.ReadDWord();
    }
    return entry;
  }

  // Both partners in the garden and in the secret garden.
  void EnterBothSecret() {
    // The garden has to be entered first; the secret garden is a second step on the same
    // connections.
    EnterBoth();
    ASSERT_EQ(EnterSecret(*romeo).result, 0);
    ASSERT_EQ(EnterSecret(*juliet).result, 0);
  }

  // The herbs as the wire carries them (no schedule).
  static std::vector<GardenSecretFlower> Shown(std::vector<GardenSecretFlower> herbs) {
    for (GardenSecretFlower& herb : herbs) {
      // The three times are stored but not sent, so they are cleared before stored herbs are
      // compared with received ones.
      herb.plantedAt = herb.updatedAt = herb.ripensAt = 0;
    }
    return herbs;
  }
};

TEST_F(SecretGardenTest, FirstEntryOpensTheFieldAndEachPartnerAcceptsTheTermsForThemselves) {
  Start();
  EnterBoth();
  const SecretEntry first = EnterSecret(*romeo);
  ASSERT_EQ(first.result, 0);
  // A field opened by a first entry takes the wedding's id as its own.
  EXPECT_EQ(first.fieldId, wedding_);
  EXPECT_EQ(first.maleUse, 0);
  EXPECT_EQ(first.femaleUse, 0);
  // Rows 0 to 3 open and rows 4 to 7 locked: 40 ones followed by 40 zeros.
  Bytes expectedTiles(80, 0);
  std::fill_n(expectedTiles.begin(), 40, std::uint8_t{1});
  EXPECT_EQ(first.tiles, expectedTiles);
  // Nothing is done before the terms are accepted.
  romeo->Send(Op::SecretPlantSeed, Fields().DWord(96).Byte(0).Byte(1));
  EXPECT_EQ(romeo->ExpectResult(Op::SecretPlantSeed), GardenResult::TermsNotAccepted);
  // 1 stands for romeo's side and 2 for juliet's, as the stored flags below show.
  romeo->Send(Op::AcceptUseSecretGarden, Fields().Byte(1));
  net::MessageReader accepted = romeo->Expect(Op::AcceptUseSecretGarden);
  EXPECT_EQ(accepted.ReadByte(), 0);
  accepted.ReadByte();
  // The acceptance repeats the tiles after its result and one further byte.
  for (const std::uint8_t tile : expectedTiles) {
    EXPECT_EQ(accepted.ReadByte(), tile);
  }
  EXPECT_TRUE(juliet->Quiet());  // her own terms are still to accept
  EXPECT_EQ(Stored().byMaleUse, 1);
  EXPECT_EQ(Stored().byFemaleUse, 0);

  // Juliet, entering later, must accept too, and only for herself.
  const SecretEntry later = EnterSecret(*juliet);
  EXPECT_EQ(later.maleUse, 1);
  EXPECT_EQ(later.femaleUse, 0);
  // Juliet names romeo's side, which is refused as not hers; with her own side the next try
  // passes.
  juliet->Send(Op::AcceptUseSecretGarden, Fields().Byte(1));
  EXPECT_EQ(juliet->ExpectResult(Op::AcceptUseSecretGarden), Result::NotYours);
  juliet->Send(Op::AcceptUseSecretGarden, Fields().Byte(2));
  EXPECT_EQ(juliet->ExpectResult(Op::AcceptUseSecretGarden), 0);
  EXPECT_EQ(Stored().byFemaleUse, 1);
  EXPECT_TRUE(romeo->Quiet());

  // Entering twice is ignored; leaving, then acting, is refused.
  EXPECT_EQ(EnterSecret(*romeo).result, Result::Ignored);
  romeo->Send(Op::ExitSecretGarden);
  EXPECT_EQ(romeo->ExpectResult(Op::ExitSecretGarden), 0);
  // romeo is still in the couple garden, but has left the secret one.
  romeo->Send(Op::SecretUserAction, Fields().Byte(1).Byte(1).Byte(3));
  EXPECT_EQ(romeo->ExpectResult(Op::SecretUserAction), GardenResult::NotInSecretGarden);
}

// One refused request: the message to send and the result code it must get. `what` names the case
// in a failure trace.
struct Refusal {
  const char* what;
  std::uint8_t opcode;
  Bytes fields;
  std::uint8_t result;
};

TEST_F(SecretGardenTest, RefusalsChangeNothingAndGoToTheRequesterAlone) {
  Replace(SecretTestGarden());
  Start();
  EnterBothSecret();
  // Taken after both have entered, so that a change made by entering is not blamed on the
  // refusals.
  const GardenState before = Stored();
  // An expansion counts tile rows from 0, while herbs count theirs from 1: sowing at (5, 2) means
  // tile row 1, entry 15, which is open, and (5, 6) means tile row 5, entry 55, which is locked.
  // Row 0 is therefore off the field for a seed. Each case is meant to break one rule, so that its
  // code points to that rule.
  const std::vector<Refusal> refusals = {
      {"expansion with another good", Op::SecretGardenExpansion, Fields().DWord(98).Byte(4).Byte(4),
       Result::WrongGood},
      {"expansion off the field", Op::SecretGardenExpansion, Fields().DWord(99).Byte(10).Byte(0),
       Result::OffTheField},
      {"expansion of an open tile", Op::SecretGardenExpansion, Fields().DWord(99).Byte(0).Byte(0),
       Result::Covered},
      {"expansion away from the open tiles", Op::SecretGardenExpansion,
       Fields().DWord(99).Byte(5).Byte(7), Result::NotBesideOpenTile},
      {"sowing no herb seed", Op::SecretPlantSeed, Fields().DWord(401).Byte(5).Byte(2),
       Result::CannotPlant},
      {"sowing on a locked tile", Op::SecretPlantSeed, Fields().DWord(96).Byte(5).Byte(6),
       Result::CannotPlant},
      {"sowing on a herb", Op::SecretPlantSeed, Fields().DWord(96).Byte(1).Byte(1),
       Result::CannotPlant},
      {"sowing off the field", Op::SecretPlantSeed, Fields().DWord(96).Byte(5).Byte(0),
       Result::CannotPlant},
      {"sowing a seed not in the bag", Op::SecretPlantSeed, Fields().DWord(98).Byte(5).Byte(2),
       Result::NotEnough},
      {"watering no herb", Op::SecretWater, HerbCare(9, 1, 1), Result::NoSuchObject},
      {"watering elsewhere", Op::SecretWater, HerbCare(kThirsty, 4, 1), Result::WrongPlace},
      {"watering a ripe herb", Op::SecretWater, HerbCare(kRipe, 1, 1), Result::SecretCareIgnored},
      {"fertilising a dead herb", Op::SecretFertilizer, HerbCare(kWithered, 2, 1),
       Result::SecretCareIgnored},
      {"fertilising a fertilised herb", Op::SecretFertilizer, HerbCare(kThirsty, 3, 1),
       Result::NothingToDo},
      {"reviving a living herb", Op::SecretRevival, HerbCare(kThirsty, 3, 1), Result::NotDead},
      {"harvesting a growing herb", Op::SecretHarvest, HerbCare(kThirsty, HarvestX(3), HarvestY(1)),
       Result::NotReady},
      {"harvesting at tile coordinates", Op::SecretHarvest, HerbCare(kRipe, 1, 1),
       Result::WrongPlace},
      {"another partner's tool", Op::SecretUserAction, Fields().Byte(2).Byte(1).Byte(3),
       Result::NotYours},
      {"no such tool", Op::SecretUserAction, Fields().Byte(1).Byte(1).Byte(7), Result::BadAction},
      {"opening no pick-up", Op::SecretOpenCoupon, OpenPickUp(9), Result::NoSuchObject},
      {"opening a pick-up elsewhere", Op::SecretOpenCoupon, OpenPickUp(kPickUp, 0, 0),
       Result::WrongPlace},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    romeo->Send(refusal.opcode, refusal.fields);
    EXPECT_EQ(romeo->ExpectResult(refusal.opcode), refusal.result);
  }
  // Checked once after the loop: a copy of any refusal would still be waiting on juliet's
  // connection.
  EXPECT_TRUE(juliet->Quiet());
  // Compares the whole stored garden, so a seed, deed or counter spent by a refused request shows
  // up here.
  EXPECT_EQ(Stored(), before);
}

TEST_F(SecretGardenTest, SowingAndCareSpendFromTheSharedBagsAndReachBoth) {
  Replace(SecretTestGarden());
  Start();
  EnterBothSecret();
  // Herb row 2 is tile row 1, so this is entry 14 of the tiles, which is open.
  romeo->Send(Op::SecretPlantSeed, Fields().DWord(96).Byte(4).Byte(2));
  // The one who asked and the partner get the same message, so a single set of checks serves both.
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    net::MessageReader sown = partner->Expect(Op::SecretPlantSeed);
    EXPECT_EQ(sown.ReadByte(), 0);
    EXPECT_EQ(sown.ReadByte(), 4);  // the lowest free id
    EXPECT_EQ(sown.ReadDWord(), 96u);
    EXPECT_EQ(sown.ReadByte(), 4);
    EXPECT_EQ(sown.ReadByte(), 2);
    EXPECT_EQ(sown.ReadByte(), 0);  // water
    EXPECT_EQ(sown.ReadByte(), 0);  // fertiliser
    EXPECT_EQ(sown.ReadByte(), 1);  // growth
  }
  // The partner who did not sow waters the herb: care is not tied to the one who planted it.
  juliet->Send(Op::SecretWater, HerbCare(4, 4, 2));
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    net::MessageReader watered = partner->Expect(Op::SecretWater);
    EXPECT_EQ(watered.ReadByte(), 0);
    EXPECT_EQ(watered.ReadByte(), 4);
    EXPECT_EQ(watered.ReadByte(), 1);
  }
  romeo->Send(Op::SecretFertilizer, HerbCare(4, 4, 2));
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    net::MessageReader fertilised = partner->Expect(Op::SecretFertilizer);
    EXPECT_EQ(fertilised.ReadByte(), 0);
    EXPECT_EQ(fertilised.ReadByte(), 4);
    EXPECT_EQ(fertilised.ReadByte(), 1);
    // A double word stands between the two checked bytes and is read past here.
    fertilised.ReadDWord();
    EXPECT_EQ(fertilised.ReadByte(), 1);
  }
  // The couple garden's counters are spent, and now empty.
  romeo->Send(Op::SecretWater, HerbCare(kThirsty, 3, 1));
  // kThirsty does need water, so what refuses this is the empty counter.
  EXPECT_EQ(romeo->ExpectResult(Op::SecretWater), Result::NotEnough);
  const GardenState stored = Stored();
  EXPECT_EQ(stored.dwWaterCount, 0u);
  EXPECT_EQ(stored.dwFertilizerCount, 0u);
  // Two seeds to begin with, one sown, one left.
  EXPECT_EQ(BagCount(stored.mySecretSeed, 96), 1u);
  const GardenSecretFlower* herb = FindSecretFlower(stored, 4);
  ASSERT_NE(herb, nullptr);
  // Both states are 1, and with both cares given the herb has its ripening time.
  EXPECT_EQ(herb->byWaterState + herb->byFertilizeState, 2);
  EXPECT_GT(herb->ripensAt, 0);

  // The revival good brings a dead herb back, cared for.
  romeo->Send(Op::SecretRevival, HerbCare(kWithered, 2, 1));
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    net::MessageReader revived = partner->Expect(Op::SecretRevival);
    EXPECT_EQ(revived.ReadByte(), 0);
    EXPECT_EQ(revived.ReadByte(), kWithered);
    EXPECT_EQ(revived.ReadByte(), 1);
  }
  // The herb is judged before the bag: the revival good is already gone, yet the answer is NotDead
  // and not NotEnough.
  romeo->Send(Op::SecretRevival, HerbCare(kRipe, 1, 1));
  EXPECT_EQ(romeo->ExpectResult(Op::SecretRevival), Result::NotDead);
  EXPECT_EQ(BagCount(Stored().myManagement, 15), 0u);

  // What the partners see on entering again is what the store holds.
  romeo->Send(Op::ExitSecretGarden);
  EXPECT_EQ(romeo->ExpectResult(Op::ExitSecretGarden), 0);
  const SecretEntry again = EnterSecret(*romeo);
  // Shown clears the stored times, which an entry does not carry.
  EXPECT_EQ(again.herbs, Shown(Stored().mySecretFlowerData));
  EXPECT_EQ(again.seeds, Stored().mySecretSeed);
}

TEST_F(SecretGardenTest, ToolsInHandReachBothPartners) {
  Replace(SecretTestGarden());
  Start();
  EnterBothSecret();
  // Sent by juliet under her own side, 2; under the other side it would be refused as NotYours.
  juliet->Send(Op::SecretUserAction, Fields().Byte(2).Byte(1).Byte(3));
  // The sender gets the message back as well, with the side, so each client can tell whose tool it
  // is.
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    net::MessageReader action = partner->Expect(Op::SecretUserAction);
    EXPECT_EQ(action.ReadByte(), 0);
    EXPECT_EQ(action.ReadByte(), 2);
    EXPECT_EQ(action.ReadByte(), 1);
    EXPECT_EQ(action.ReadByte(), 3);
  }
}

TEST_F(SecretGardenTest, ExpansionOpensALockedTileBesideAnOpenOneForAPlotDeed) {
  Replace(SecretTestGarden());
  Start();
  EnterBothSecret();
  // Tile (6, 4) is entry 4 * 10 + 6 = 46. It is locked, and the tile above it, entry 36, is open,
  // which is what the expansion asks for.
  romeo->Send(Op::SecretGardenExpansion, Fields().DWord(99).Byte(6).Byte(4));
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    net::MessageReader opened = partner->Expect(Op::SecretGardenExpansion);
    EXPECT_EQ(opened.ReadByte(), 0);
    EXPECT_EQ(opened.ReadByte(), 6);
    EXPECT_EQ(opened.ReadByte(), 4);
    EXPECT_EQ(opened.ReadDWord(), 99u);
  }
  const GardenState stored = Stored();
  EXPECT_EQ(stored.bySecretTiles[46], 1);
  // The used-up deed leaves the bag altogether, with no entry of amount zero behind.
  EXPECT_TRUE(stored.myItem.empty());
  // Herbs go on the new tile (herb row 5), and the next tile needs a deed.
  romeo->Send(Op::SecretPlantSeed, Fields().DWord(96).Byte(6).Byte(5));
  EXPECT_EQ(romeo->ExpectResult(Op::SecretPlantSeed), 0);
  // This tile lies beside the one just opened, so its place is allowed and the missing deed is the
  // reason for the refusal.
  romeo->Send(Op::SecretGardenExpansion, Fields().DWord(99).Byte(6).Byte(5));
  EXPECT_EQ(romeo->ExpectResult(Op::SecretGardenExpansion), Result::NotEnough);
}

// A pick-up as its drop message announces it: its id and where it lies.
struct Drop {
  std::uint8_t id;
  std::uint32_t x;
  std::uint32_t y;
};

// Reads one drop. Each pick-up has a message of its own, so a harvest that drops two needs two
// calls.
Drop ExpectDrop(GardenClient& client) {
  net::MessageReader drop = client.Expect(Op::SecretItemDrop);
  EXPECT_EQ(drop.ReadByte(), 0);
  Drop seen{};
  seen.id = drop.ReadByte();
  seen.x = drop.ReadDWord();
  seen.y = drop.ReadDWord();
  return seen;
}

TEST_F(SecretGardenTest, ARipeHarvestDropsItsPickUpsForBothAndOpeningPaysOnce) {
  Replace(SecretTestGarden());
  Start();
  EnterBothSecret();
  // Names the herb by its id and the coordinates of its tile, (371, 176), not (1, 1).
  romeo->Send(Op::SecretHarvest, HerbCare(kRipe, HarvestX(1), HarvestY(1)));
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    net::MessageReader harvested = partner->Expect(Op::SecretHarvest);
    EXPECT_EQ(harvested.ReadByte(), 0);
    EXPECT_EQ(harvested.ReadByte(), kRipe);
    // Rosemary drops two, on its tile, with the lowest free ids.
    for (const std::uint8_t id : {2, 3}) {
      // Id 1 is taken by the pick-up that already lies there, so the new ones get 2 and 3.
      const Drop drop = ExpectDrop(*partner);
      EXPECT_EQ(drop.id, id);
      EXPECT_EQ(drop.x, HarvestX(1));
      EXPECT_EQ(drop.y, HarvestY(1));
    }
  }
  GardenState stored = Stored();
  EXPECT_EQ(FindSecretFlower(stored, kRipe), nullptr);
  // The one that lay there and the two dropped.
  ASSERT_EQ(stored.mySecretCouponData.size(), 3u);
  // Entry 1 is the first new drop, the one with id 2 that juliet opens below. What it holds is
  // left to chance between two goods, so it is read from the store and not assumed.
  const std::uint32_t item = stored.mySecretCouponData[1].dwItemSN;
  EXPECT_TRUE(item == 80 || item == 83) << item;
  // A dead herb is cleared for nothing.
  romeo->Send(Op::SecretHarvest, HerbCare(kWithered, HarvestX(2), HarvestY(1)));
  // No drop may follow. Expect takes the next message, so an unwanted drop would fail the open
  // checks below.
  EXPECT_EQ(romeo->ExpectResult(Op::SecretHarvest), 0);
  EXPECT_EQ(juliet->ExpectResult(Op::SecretHarvest), 0);

  juliet->Send(Op::SecretOpenCoupon, OpenPickUp(2));
  for (GardenClient* partner : {juliet.get(), romeo.get()}) {
    net::MessageReader opened = partner->Expect(Op::SecretOpenCoupon);
    EXPECT_EQ(opened.ReadByte(), 0);
    // This byte is 1 for the partner who opened the pick-up and 0 for the other, so each client
    // knows who was paid.
    EXPECT_EQ(opened.ReadByte(), partner == juliet.get() ? 1 : 0);
    EXPECT_EQ(opened.ReadByte(), 2);
    opened.ReadDWord();
    opened.ReadDWord();
    EXPECT_EQ(opened.ReadDWord(), item);
  }
  // The pick-up is gone after the first opening, so a repeat finds nothing and pays nothing.
  juliet->Send(Op::SecretOpenCoupon, OpenPickUp(2));
  EXPECT_EQ(juliet->ExpectResult(Op::SecretOpenCoupon), Result::NoSuchObject);
  stored = Stored();
  EXPECT_EQ(BagCount(stored.mySecretItem, item), 1u);
  // Three less the opened one.
  EXPECT_EQ(stored.mySecretCouponData.size(), 2u);
  // The ripe herb was harvested and the dead one cleared, which leaves the thirsty one.
  EXPECT_TRUE(stored.mySecretFlowerData.size() == 1 &&
              stored.mySecretFlowerData[0].byFlowerID == kThirsty);
}

TEST_F(SecretGardenTest, AHarvestThatWouldPassThePickUpLimitIsRefused) {
  GardenRules rules = Calm();
  // The harvest would make 1 + 2 = 3, one over the limit, and is refused whole: it does not drop
  // as many as still fit.
  rules.secret.pickUpLimit = 2;  // one lies there; rosemary drops two
  Replace(SecretTestGarden());
  Start(rules);
  EnterBothSecret();
  const GardenState before = Stored();
  romeo->Send(Op::SecretHarvest, HerbCare(kRipe, HarvestX(1), HarvestY(1)));
  EXPECT_EQ(romeo->ExpectResult(Op::SecretHarvest), Result::HerbStorageFull);
  EXPECT_TRUE(juliet->Quiet());
  // The herb is still there and can be harvested once there is room.
  EXPECT_EQ(Stored(), before);
}

TEST_F(SecretGardenTest, BothPartnersHarvestingOneHerbAtOnceHarvestItOnce) {
  Replace(SecretTestGarden());
  Start();
  EnterBothSecret();
  // Two threads send at about the same time, so either harvest may win; the checks below hold for
  // both outcomes.
  std::thread romeoHarvest(
      [&] { romeo->Send(Op::SecretHarvest, HerbCare(kRipe, HarvestX(1), HarvestY(1))); });
  juliet->Send(Op::SecretHarvest, HerbCare(kRipe, HarvestX(1), HarvestY(1)));
  romeoHarvest.join();
  int harvested = 0;
  int refused = 0;
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    int drops = 0;
    // Reads raw messages until half a second of silence, because the order of answers, copies and
    // drops depends on who won.
    while (const std::optional<Bytes> next = partner->Next(500ms)) {
      // Byte 3 is the opcode and byte 4 the result, after the size word and one more byte.
      if ((*next)[3] == Op::SecretItemDrop) {
        ++drops;
        continue;
      }
      ASSERT_EQ((*next)[3], Op::SecretHarvest);
      ((*next)[4] == 0 ? harvested : refused) += 1;
      if ((*next)[4] != 0) {
        EXPECT_EQ((*next)[4], Result::NoSuchObject);
      }
    }
    EXPECT_EQ(drops, 2);  // one set of pick-ups, seen by each
  }
  // The winner's answer and the partner's copy count as harvested, the loser's own answer as
  // refused: three harvest messages in all.
  EXPECT_EQ(harvested, 2);  // the answer and its copy to the partner
  EXPECT_EQ(refused, 1);
  // The pick-up from the start and one set of two; a second harvest would have made five.
  EXPECT_EQ(Stored().mySecretCouponData.size(), 3u);
}

TEST_F(SecretGardenTest, BothPartnersCollectingAllAtOnceGetEachPickUpOnce) {
  constexpr int kPickUps = 30;
  GardenState garden = SecretTestGarden();
  garden.mySecretCouponData.clear();
  for (int id = 1; id <= kPickUps; ++id) {
    // Spreads the pick-ups over goods 80, 81 and 82, ten of each for ids 1 to 30.
    garden.mySecretCouponData.push_back(PickUp(static_cast<std::uint8_t>(id), 80 + id % 3));
  }
  Replace(garden);
  Start();
  EnterBothSecret();
  // romeo goes up from 1 while juliet goes down from 30, so both ask for every pick-up and their
  // paths cross on the way.
  std::thread romeoRun([&] {
    for (int id = 1; id <= kPickUps; ++id) {
      romeo->Send(Op::SecretOpenCoupon, OpenPickUp(static_cast<std::uint8_t>(id)));
    }
  });
  for (int id = kPickUps; id >= 1; --id) {
    juliet->Send(Op::SecretOpenCoupon, OpenPickUp(static_cast<std::uint8_t>(id)));
  }
  romeoRun.join();
  // How often each pick-up id was reported as opened by the reading client, and as opened by its
  // partner, summed over both clients.
  std::map<int, int> mine;
  std::map<int, int> partners;
  int refused = 0;
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    while (const std::optional<Bytes> next = partner->Next(500ms)) {
      net::MessageReader answer(*next);
      // Skips the size word and the byte after it, which leaves the reader at the opcode.
      answer.Skip(3);
      ASSERT_EQ(answer.ReadByte(), Op::SecretOpenCoupon);
      const int result = answer.ReadByte();
      if (result != 0) {
        EXPECT_EQ(result, Result::NoSuchObject);
        ++refused;
        continue;
      }
      const int byMe = answer.ReadByte();
      // A pick-up opened once is counted once in each map: in `mine` from its opener, in
      // `partners` from the other.
      ++(byMe == 1 ? mine : partners)[answer.ReadByte()];
    }
  }
  // Two times 30 requests for 30 pick-ups: 30 succeed and 30 come too late, whoever wins each one.
  EXPECT_EQ(refused, kPickUps);
  ASSERT_EQ(mine.size(), static_cast<std::size_t>(kPickUps));
  ASSERT_EQ(partners.size(), static_cast<std::size_t>(kPickUps));
  for (int id = 1; id <= kPickUps; ++id) {
    EXPECT_EQ(mine[id], 1);
    EXPECT_EQ(partners[id], 1);
  }
  const GardenState stored = Stored();
  // Nothing is left lying, and the bag below holds 30 goods in total, so no pick-up was paid twice
  // or lost.
  EXPECT_TRUE(stored.mySecretCouponData.empty());
  EXPECT_EQ(BagCount(stored.mySecretItem, 80) + BagCount(stored.mySecretItem, 81) +
                BagCount(stored.mySecretItem, 82),
            static_cast<std::uint32_t>(kPickUps));
}

TEST_F(SecretGardenTest, OnTheCareCycleACaredHerbRipensAndANeglectedOneDiesForBoth) {
  GardenRules rules = Calm();
  // A quarter of a second at this speed is 0.25 * 2400 = 600 garden seconds, the step from one
  // mark to the next.
  rules.clockSpeed = 2400;  // a mark every quarter of a second
  // Two marks, about half a second of real time.
  rules.secret.herbs[0].ripenSeconds = 1200;
  // Three marks, about 0.75 seconds; the cares for herb 1 have to arrive within this time.
  rules.secret.neglectSeconds = 1800;
  GardenState garden = SecretTestGarden();
  garden.mySecretFlowerData.clear();
  garden.myFlowerData.clear();  // no plant of the couple garden to push states of
  garden.dwWaterCount = 5;
  garden.dwFertilizerCount = 5;
  Replace(garden);
  Start(rules);
  // State changes may arrive between the answers below. Registered as asynchronous they are set
  // aside, where Expect would otherwise fail on the wrong opcode.
  asynchronous_.insert(Op::SecretFlowerStateChange);
  EnterBothSecret();
  // With no herbs in the field the lowest free ids are 1 and 2, so id and column agree in the rest
  // of the test.
  for (const std::uint8_t x : {1, 2}) {
    romeo->Send(Op::SecretPlantSeed, Fields().DWord(96).Byte(x).Byte(1));
    ASSERT_EQ(romeo->ExpectResult(Op::SecretPlantSeed), 0);
    ASSERT_EQ(juliet->ExpectResult(Op::SecretPlantSeed), 0);
  }
  // Just herb 1 is cared for; herb 2 is left without water and fertiliser so that it dies.
  romeo->Send(Op::SecretWater, HerbCare(1, 1, 1));
  romeo->Send(Op::SecretFertilizer, HerbCare(1, 1, 1));
  ASSERT_EQ(romeo->ExpectResult(Op::SecretWater), 0);
  ASSERT_EQ(romeo->ExpectResult(Op::SecretFertilizer), 0);
  ASSERT_EQ(juliet->ExpectResult(Op::SecretWater), 0);
  ASSERT_EQ(juliet->ExpectResult(Op::SecretFertilizer), 0);
  // Each partner sees herb 1 grow to ripe and herb 2 die.
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    SCOPED_TRACE(partner == romeo.get() ? "romeo" : "juliet");
    std::map<int, std::vector<int>> levels;
    // Goes on until herb 1 has reported ripe and herb 2 has reported at all. Indexing the map
    // creates the missing lists as empty ones, which the conditions rely on.
    while (levels[1].empty() || levels[1].back() != 3 || levels[2].empty()) {
      net::MessageReader change = partner->Expect(Op::SecretFlowerStateChange, 5s);
      ASSERT_EQ(change.ReadByte(), 0);
      const int id = change.ReadByte();
      const int water = change.ReadByte();
      const int fertilizer = change.ReadByte();
      levels[id].push_back(change.ReadByte());
      if (id == 2) {
        // Herb 2 was never cared for, so both of its states stay 0 to the end.
        EXPECT_EQ(water + fertilizer, 0);
      }
    }
    // Halfway, then ripe (both at once when the marks fell behind).
    EXPECT_LE(levels[1].size(), 2u);
    // Exactly one message with level 0: the death is told once and not again on later marks.
    EXPECT_EQ(levels[2], (std::vector<int>{0}));
  }
  // Lets about two more marks pass, to show that a ripe herb stays ripe and a dead one stays in
  // the field.
  std::this_thread::sleep_for(500ms);
  const GardenState stored = Stored();
  ASSERT_EQ(stored.mySecretFlowerData.size(), 2u);
  EXPECT_EQ(FindSecretFlower(stored, 1)->byGrowthLevel, 3);
  EXPECT_EQ(FindSecretFlower(stored, 2)->byGrowthLevel, 0);
  romeo->Send(Op::SecretHarvest, HerbCare(1, HarvestX(1), HarvestY(1)));
  EXPECT_EQ(romeo->ExpectResult(Op::SecretHarvest), 0);
}

// A mark that also brings a bug keeps what it did to the herbs: the herb is
// told ripe once, and stays ripe for the harvest.
TEST_F(SecretGardenTest, AHerbRipenedOnAMarkThatBringsABugStaysRipe) {
  GardenRules rules = Calm();
  rules.clockSpeed = 2400;  // a mark every quarter of a second
  // Makes every mark try to bring a bug, so that the mark on which the herb ripens brings one too.
  rules.bugSpawnPercent = 100;
  rules.secret.herbs[0].ripenSeconds = 600;  // ripe on the first mark after the care
  GardenState garden = SecretTestGarden();
  garden.mySecretFlowerData.clear();
  // Clears the couple garden's plants as well, as in the test before.
  garden.myFlowerData.clear();
  garden.dwWaterCount = 5;
  garden.dwFertilizerCount = 5;
  Replace(garden);
  Start(rules);
  asynchronous_.insert(Op::SecretFlowerStateChange);
  // Bugs come throughout this test, so their messages are set aside like the herb's state changes.
  asynchronous_.insert(Op::BugSpawn);
  EnterBothSecret();
  romeo->Send(Op::SecretPlantSeed, Fields().DWord(96).Byte(1).Byte(1));
  ASSERT_EQ(romeo->ExpectResult(Op::SecretPlantSeed), 0);
  romeo->Send(Op::SecretWater, HerbCare(1, 1, 1));
  romeo->Send(Op::SecretFertilizer, HerbCare(1, 1, 1));
  ASSERT_EQ(romeo->ExpectResult(Op::SecretWater), 0);
  ASSERT_EQ(romeo->ExpectResult(Op::SecretFertilizer), 0);
  // Bugs come on every mark until the page's cap; the herb ripens on one.
  std::vector<int> levels;
  // Three seconds hold about twelve marks, while the herb needs one or two after its care.
  const auto deadline = std::chrono::steady_clock::now() + 3s;
  while (std::chrono::steady_clock::now() < deadline) {
    net::MessageReader change = romeo->Expect(Op::SecretFlowerStateChange, 3s);
    ASSERT_EQ(change.ReadByte(), 0);
    // Just one herb was sown, so a change for another id would be an error.
    ASSERT_EQ(change.ReadByte(), 1);
    change.ReadByte();
    change.ReadByte();
    levels.push_back(change.ReadByte());
    // Stops at the first ripe message; level 3 is the last thing awaited.
    if (levels.back() == 3) {
      break;
    }
  }
  ASSERT_FALSE(levels.empty());
  ASSERT_EQ(levels.back(), 3);
  // The harvest asks for the stored state, so it succeeds only if saving the bug did not put the
  // unripe herb back.
  romeo->Send(Op::SecretHarvest, HerbCare(1, HarvestX(1), HarvestY(1)));
  EXPECT_EQ(romeo->ExpectResult(Op::SecretHarvest), 0);
  // Confirms that marks did bring bugs; without one the test would not have met its case.
  EXPECT_GE(Stored().myBugData.size(), 1u);
}

}  // namespace
}  // namespace bloomlet::services::testing
