// The garden server's rules over real sockets, with both partners in the
// garden and the garden in a real SQLite file.

#include <random>
#include <set>
#include <thread>

#include "garden_rules_fixture.h"

namespace bloomlet::services::testing {
namespace {

// The answer goes to both partners with the same fields, and the file is read after it, so the new
// plant must be stored by then. Ids 1 to 5 are taken in the test garden, and the new plant is
// appended behind them.
TEST_F(GardenRulesTest, SowingSpendsASeedAndReachesBothPartners) {
  Start();
  EnterBoth();
  romeo->Send(Op::PlantSeed, Sow(401, 0, 5, 7));
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    net::MessageReader sown = partner->Expect(Op::PlantSeed);
    EXPECT_EQ(sown.ReadByte(), 0);
    EXPECT_EQ(sown.ReadByte(), 6);  // the lowest free plant id
    EXPECT_EQ(sown.ReadDWord(), 401u);
    EXPECT_EQ(sown.ReadByte(), 0);
    EXPECT_EQ(sown.ReadByte(), 5);
    EXPECT_EQ(sown.ReadByte(), 7);
    EXPECT_TRUE(sown.atEnd());
  }
  const GardenState stored = Stored();
  ASSERT_EQ(stored.myFlowerData.size(), 6u);
  const GardenFlower& plant = stored.myFlowerData.back();
  EXPECT_EQ(plant.byFlowerID, 6);
  // A new plant starts with all three states at 5 and at level 1.
  EXPECT_EQ(plant.byWaterState, 5);
  EXPECT_EQ(plant.byCleanState, 5);
  EXPECT_EQ(plant.byFertilizerState, 5);
  EXPECT_EQ(plant.byGrowthLevel, 1);
  EXPECT_EQ(stored.mySeed, (std::vector<GardenBagItem>{{401, 1}, {408, 1}}));

  // The last seed of an SN leaves the bag; a 2 x 2 seed needs its four tiles.
  romeo->Send(Op::PlantSeed, Sow(408, 0, 5, 6));  // (5, 7) is taken now
  EXPECT_EQ(romeo->ExpectResult(Op::PlantSeed), Result::Covered);
  // The refused try above did not cost the seed: the bag held one 408, and this second try still
  // finds it. Afterwards the 408 entry is gone from the bag instead of staying with a count of 0.
  romeo->Send(Op::PlantSeed, Sow(408, 0, 16, 10));
  EXPECT_EQ(romeo->ExpectResult(Op::PlantSeed), 0);
  EXPECT_EQ(juliet->ExpectResult(Op::PlantSeed), 0);
  EXPECT_EQ(Stored().mySeed, (std::vector<GardenBagItem>{{401, 1}}));
}

// One request that must be refused: the label for the failure trace, the opcode and fields to
// send, and the result byte expected back.
struct Refusal {
  const char* what;
  std::uint8_t opcode;
  Bytes fields;
  std::uint8_t result;
};

// All rows run against one garden, so each depends on the earlier ones having changed nothing.
// Many rows are valid but for one thing: good 371 is in the bag, so on page 1 the closed page is
// what refuses it. The id 0x101 has 1 as its low byte, so a server that cut it to a byte would
// delete kStone.
TEST_F(GardenRulesTest, RefusedRequestsChangeNothingInMemoryOrInTheFile) {
  const Refusal refusals[] = {
      {"seed not in the bag", Op::PlantSeed, Sow(402, 0, 5, 7), Result::NotEnough},
      {"herb is not a seed", Op::PlantSeed, Sow(96, 0, 5, 7), Result::WrongGood},
      {"unknown SN", Op::PlantSeed, Sow(999999, 0, 5, 7), Result::WrongGood},
      {"off the grid", Op::PlantSeed, Sow(401, 0, 30, 7), Result::OffTheField},
      {"above the expansion level", Op::PlantSeed, Sow(401, 0, 0, 7), Result::OffTheField},
      {"tile of a plant", Op::PlantSeed, Sow(401, 0, 4, 5), Result::Covered},
      {"tile of an accessory", Op::PlantSeed, Sow(401, 0, 14, 6), Result::Covered},
      {"2 x 2 over a plant", Op::PlantSeed, Sow(408, 0, 3, 4), Result::Covered},
      {"page 1 not bought", Op::PlantSeed, Sow(401, 1, 5, 7), Result::PageClosed},
      {"page 2", Op::PlantSeed, Sow(401, 2, 5, 7), Result::PageClosed},
      {"unknown plant", Op::Water, Care(77, 0, 4, 5), Result::NoSuchObject},
      {"plant not at that tile", Op::Water, Care(kThirsty, 0, 5, 5), Result::WrongPlace},
      {"plant not on that page", Op::Water, Care(kThirsty, 1, 4, 5), Result::WrongPlace},
      {"water not needed", Op::Water, Care(kGrown, 0, 10, 5), Result::NothingToDo},
      {"a dead plant", Op::Fertilize, Care(kDead, 0, 8, 5), Result::NothingToDo},
      {"dust not needed", Op::Dust, Care(kThirsty, 0, 4, 5), Result::NothingToDo},
      {"reviving a live plant", Op::Revival, Fields().Byte(kThirsty), Result::NotDead},
      {"nutrients twice", Op::Nutrients, Fields().Byte(kGrown), Result::HasNutrients},
      {"nutrients on the dead", Op::Nutrients, Fields().Byte(kDead), Result::Dead},
      {"not a booster", Op::UseBoosterGrowth, Fields().Byte(kThirsty).DWord(15), Result::WrongGood},
      {"booster not in the bag", Op::UseBoosterGrowth, Fields().Byte(kThirsty).DWord(93),
       Result::NotEnough},
      {"booster at full growth", Op::UseBoosterGrowth, Fields().Byte(kGrown).DWord(92),
       Result::FullyGrown},
      {"not a page-wide good", Op::UseSpecialBooster, Fields().Word(375).Byte(0),
       Result::WrongGood},
      {"page-wide good not in the bag", Op::UseSpecialBooster, Fields().Word(372).Byte(0),
       Result::NotEnough},
      {"page-wide good on a closed page", Op::UseSpecialBooster, Fields().Word(371).Byte(1),
       Result::PageClosed},
      {"harvest of a growing plant", Op::HarvestPlant,
       Fields().Byte(kThirsty).DWord(0).DWord(4 * 32 + 119).DWord(5 * 32 + 34).Byte(1),
       Result::NotReady},
      {"move onto an accessory", Op::MovePlant, Fields().Byte(kThirsty).Byte(0).Byte(14).Byte(6),
       Result::MoveRefused},
      {"move off the grid", Op::MovePlant, Fields().Byte(kThirsty).Byte(0).Byte(24).Byte(6),
       Result::MoveRefused},
      {"move to another page", Op::MovePlant, Fields().Byte(kThirsty).Byte(1).Byte(4).Byte(8),
       Result::MoveRefused},
      {"move of no plant", Op::MovePlant, Fields().Byte(99).Byte(0).Byte(4).Byte(8),
       Result::NoSuchObject},
      {"accessory not in the bag", Op::AddAccessory, Sow(313, 0, 5, 8), Result::NotEnough},
      {"a seed is no accessory", Op::AddAccessory, Sow(401, 0, 5, 8), Result::WrongGood},
      // 312 is one tile high: stored y 4 stands on row 5, where plant 1 is.
      {"accessory over a plant", Op::AddAccessory, Sow(312, 0, 3, 4), Result::Covered},
      {"accessory move off the grid", Op::MoveAccessory,
       Fields().Byte(kStone).Byte(0).Byte(14).Byte(16), Result::MoveRefused},
      {"delete of a wide id", Op::DeleteAccessory, Fields().DWord(0x101).Byte(0).Byte(0).Byte(0),
       Result::NoSuchObject},
      {"delete on another page", Op::DeleteAccessory,
       Fields().DWord(kStone).Byte(1).Byte(0).Byte(0), Result::WrongPlace},
      {"user action of the partner", Op::UserAction, Fields().Byte(0).Byte(2).Byte(1).Byte(1),
       Result::NotYours},
      {"user action of no kind", Op::UserAction, Fields().Byte(5).Byte(1).Byte(1).Byte(1),
       Result::BadAction},
      {"pick-up of no plant", Op::UserAction, Fields().Byte(0).Byte(1).Byte(1).Byte(42),
       Result::NoSuchObject},
  };
  Start();
  EnterBoth();
  // Taken after both have entered, so that anything the entry itself might store is already part
  // of the comparison.
  const GardenState before = Stored();
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    romeo->Send(refusal.opcode, refusal.fields);
    net::MessageReader answer = romeo->Expect(refusal.opcode);
    EXPECT_EQ(answer.ReadByte(), refusal.result);
    // A refusal is the result byte and nothing more; the fields of the request are not echoed.
    EXPECT_TRUE(answer.atEnd());
  }
  // Refusals go to the sender alone. This has to be asked before ExpectHeldGardenIs, which
  // replaces juliet's client.
  EXPECT_TRUE(juliet->Quiet());
  EXPECT_EQ(Stored(), before);
  // The file alone would not show a rule that changed the garden in memory and then refused
  // without saving, so the held garden is compared as well.
  ExpectHeldGardenIs(before);
}

// The bag holds one water, one nutrient, one revival good (15) and one growth booster (92). Each
// is used once with success, and all but the booster are then tried again on a plant that really
// needs it, so the refusal can come from the empty bag alone.
TEST_F(GardenRulesTest, CareSpendsWhatItNeedsUntilTheBagIsEmpty) {
  Start();
  EnterBoth();
  romeo->Send(Op::Water, Care(kThirsty, 0, 4, 5));
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    net::MessageReader watered = partner->Expect(Op::Water);
    EXPECT_EQ(watered.ReadByte(), 0);
    EXPECT_EQ(watered.ReadByte(), kThirsty);
    // Water was 3 and is now full at 5; the byte after it is the growth level, still 2.
    EXPECT_EQ(watered.ReadByte(), 5);
    EXPECT_EQ(watered.ReadByte(), 2);  // no growth points yet
    EXPECT_TRUE(watered.atEnd());
  }
  // This plant's water is 2, so NothingToDo would be wrong here; what is missing is the water in
  // the bag.
  romeo->Send(Op::Water, Care(kVeryThirsty, 0, 6, 5));
  EXPECT_EQ(romeo->ExpectResult(Op::Water), Result::NotEnough);

  // The sender changes to juliet: the bag belongs to the couple, and either partner may spend from
  // it.
  juliet->Send(Op::Revival, Fields().Byte(kDead));
  EXPECT_EQ(juliet->ExpectResult(Op::Revival), 0);
  EXPECT_EQ(romeo->ExpectResult(Op::Revival), 0);
  juliet->Send(Op::Revival, Fields().Byte(kAlsoDead));
  EXPECT_EQ(juliet->ExpectResult(Op::Revival), Result::NotEnough);

  romeo->Send(Op::UseBoosterGrowth, Fields().Byte(kThirsty).DWord(92));
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    net::MessageReader boosted = partner->Expect(Op::UseBoosterGrowth);
    EXPECT_EQ(boosted.ReadByte(), 0);
    EXPECT_EQ(boosted.ReadByte(), kThirsty);
    // The booster raises the level from 2 to 3 at once, without growth points.
    EXPECT_EQ(boosted.ReadByte(), 3);
    EXPECT_EQ(boosted.ReadDWord(), 92u);
  }
  romeo->Send(Op::Nutrients, Fields().Byte(kVeryThirsty));
  EXPECT_EQ(romeo->ExpectResult(Op::Nutrients), 0);
  EXPECT_EQ(juliet->ExpectResult(Op::Nutrients), 0);
  // kThirsty has no nutrients yet, so the answer is NotEnough and not HasNutrients.
  romeo->Send(Op::Nutrients, Fields().Byte(kThirsty));
  EXPECT_EQ(romeo->ExpectResult(Op::Nutrients), Result::NotEnough);

  const GardenState stored = Stored();
  EXPECT_EQ(stored.dwWaterCount, 0u);
  EXPECT_EQ(stored.dwVitaminCount, 0u);
  // The revival good's entry stays at 0, as the client keeps it; the
  // booster's goes.
  EXPECT_EQ(stored.myManagement, (std::vector<GardenBagItem>{{15, 0}, {371, 1}, {373, 1}}));
  const GardenFlower* revived = &stored.myFlowerData[2];
  // Revival brings each state back to 1, not to the full 5 of a freshly sown plant.
  EXPECT_EQ(revived->byWaterState, 1);
  EXPECT_EQ(revived->byCleanState, 1);
  EXPECT_EQ(revived->byFertilizerState, 1);
  EXPECT_EQ(stored.myFlowerData[0].byGrowthLevel, 3);
  EXPECT_EQ(stored.myFlowerData[1].byVitamin, 1);
  // Successful changes too must be the same in memory and in the file.
  ExpectHeldGardenIs(stored);
}

TEST_F(GardenRulesTest, AFullGrownHarvestGivesPointsOnceAndTheDeadAreClearedForNothing) {
  world_.store().SetHomePremium(juliet_, 1);  // whoever wins the race earns the points
  Start();
  EnterBoth();
  // Both partners harvest the same plant at once: one wins, the other finds
  // it gone.
  const Fields harvest =
      Fields().Byte(kGrown).DWord(0).DWord(10 * 32 + 119).DWord(5 * 32 + 34).Byte(1);
  // Both requests are sent before any answer is read, so the server may take them in either order.
  // The test therefore counts messages over both partners and does not say who won.
  romeo->Send(Op::HarvestPlant, harvest);
  juliet->Send(Op::HarvestPlant, harvest);
  int harvested = 0;
  int gone = 0;
  int points = 0;
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    // Reads until the partner has had nothing for 500 ms, since the number of messages depends on
    // who won. Byte 3 of a message is its opcode and byte 4 the result.
    while (const std::optional<Bytes> next = partner->Next(500ms)) {
      if ((*next)[3] == Op::UpdateGardenPoint) {
        ++points;
      } else {
        ASSERT_EQ((*next)[3], Op::HarvestPlant);
        ((*next)[4] == 0 ? harvested : gone) += 1;
        if ((*next)[4] != 0) {
          // The loser must hear that the plant is gone. Another refusal would mean that it was
          // still found in the garden.
          EXPECT_EQ((*next)[4], Result::NoSuchObject);
        }
      }
    }
  }
  // One harvest makes five messages in all: a point update and a successful harvest for each
  // partner, and one refusal for the loser.
  EXPECT_EQ(points, 2);
  EXPECT_EQ(harvested, 2);  // the answer and its copy to the partner
  EXPECT_EQ(gone, 1);
  // The couple gains 30 once, not 60, and the garden 10 points once, although two harvests were
  // asked for.
  EXPECT_EQ(world_.store().FindCouple(wedding_)->coupleExp, 1234u + 30u);
  EXPECT_EQ(Stored().dwGardenPoint, 10u);
  EXPECT_EQ(FindFlower(Stored(), kGrown), nullptr);

  // A dead plant can be harvested below full growth: kDead is at level 3, and a living plant at
  // level 2 gets NotReady.
  romeo->Send(Op::HarvestPlant,
              Fields().Byte(kDead).DWord(0).DWord(8 * 32 + 119).DWord(5 * 32 + 34).Byte(1));
  EXPECT_EQ(romeo->ExpectResult(Op::HarvestPlant), 0);
  EXPECT_EQ(juliet->ExpectResult(Op::HarvestPlant), 0);
  // After the harvest answer and its copy nothing follows, so no point update was sent for the
  // dead plant.
  EXPECT_TRUE(romeo->Quiet());
  EXPECT_EQ(world_.store().FindCouple(wedding_)->coupleExp, 1234u + 30u);
  EXPECT_EQ(Stored().dwGardenPoint, 10u);
}

// The two plants differ and both need water, so neither request can fail because of the other's
// plant. They compete for the single water in the bag, and the count must end at 0, not below it.
TEST_F(GardenRulesTest, PartnersWateringAtOnceSpendTheLastWaterOnce) {
  Start();
  EnterBoth();
  romeo->Send(Op::Water, Care(kThirsty, 0, 4, 5));
  juliet->Send(Op::Water, Care(kVeryThirsty, 0, 6, 5));
  int watered = 0;
  int refused = 0;
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    // Its own answer and, if the partner's request won, the partner's.
    while (const std::optional<Bytes> next = partner->Next(500ms)) {
      ASSERT_EQ((*next)[3], Op::Water);
      ((*next)[4] == 0 ? watered : refused) += 1;
    }
  }
  // The winner's answer and its copy to the partner make two; the loser's refusal goes to the
  // loser alone.
  EXPECT_EQ(watered, 2);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(Stored().dwWaterCount, 0u);
}

TEST_F(GardenRulesTest, PageWideGoodsWorkOnThePagesPlants) {
  Start();
  EnterBoth();
  // The request has the good before the page, while the answer has the result, then the page, then
  // the good.
  romeo->Send(Op::UseSpecialBooster, Fields().Word(371).Byte(0));
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    net::MessageReader used = partner->Expect(Op::UseSpecialBooster);
    EXPECT_EQ(used.ReadByte(), 0);
    EXPECT_EQ(used.ReadByte(), 0);
    EXPECT_EQ(used.ReadWord(), 371);
  }
  // Good 371 raises growth and 373 gives nutrients. They touch different fields, so both effects
  // can be checked in one stored garden.
  romeo->Send(Op::UseSpecialBooster, Fields().Word(373).Byte(0));
  EXPECT_EQ(romeo->ExpectResult(Op::UseSpecialBooster), 0);
  EXPECT_EQ(juliet->ExpectResult(Op::UseSpecialBooster), 0);
  const GardenState stored = Stored();
  std::vector<int> levels;
  std::vector<int> vitamins;
  for (const GardenFlower& flower : stored.myFlowerData) {
    levels.push_back(flower.byGrowthLevel);
    vitamins.push_back(flower.byVitamin);
  }
  // As the client changes its records: 2, 3, 3, 5, 1 grow by two to 5 at
  // most; nutrients 3 where there were none.
  EXPECT_EQ(levels, (std::vector<int>{4, 5, 5, 5, 3}));
  // kGrown keeps its 1. The dead plants get nutrients here, though the single Nutrients request
  // refuses them.
  EXPECT_EQ(vitamins, (std::vector<int>{3, 3, 3, 1, 3}));
  EXPECT_EQ(stored.myManagement, (std::vector<GardenBagItem>{{15, 1}, {92, 1}}));
}

TEST_F(GardenRulesTest, AccessoriesArePlacedMovedAndRemoved) {
  Start();
  EnterBoth();
  // An accessory is placed with the same field layout as a seed: SN, page, x, y.
  romeo->Send(Op::AddAccessory, Sow(312, 0, 5, 8));
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    net::MessageReader added = partner->Expect(Op::AddAccessory);
    EXPECT_EQ(added.ReadByte(), 0);
    // The stone has id 1, so the new accessory gets 2. The later move and delete requests use this
    // id.
    EXPECT_EQ(added.ReadByte(), 2);
    EXPECT_EQ(added.ReadDWord(), 312u);
    EXPECT_EQ(added.ReadByte(), 0);
    EXPECT_EQ(added.ReadByte(), 5);
    EXPECT_EQ(added.ReadByte(), 8);
  }
  EXPECT_TRUE(Stored().myAccessories.empty());
  // Moving it onto its own old tiles is fine; onto the stone is not.
  juliet->Send(Op::MoveAccessory, Fields().Byte(2).Byte(0).Byte(6).Byte(8));
  EXPECT_EQ(juliet->ExpectResult(Op::MoveAccessory), 0);
  EXPECT_EQ(romeo->ExpectResult(Op::MoveAccessory), 0);
  // Stored y 5 puts this one-tile-high accessory on row 6, and from x 13 it reaches column 14. The
  // stone stands on (14, 5) and (14, 6), so they meet at (14, 6).
  juliet->Send(Op::MoveAccessory, Fields().Byte(2).Byte(0).Byte(13).Byte(5));
  EXPECT_EQ(juliet->ExpectResult(Op::MoveAccessory), Result::MoveRefused);
  romeo->Send(Op::DeleteAccessory, Fields().DWord(2).Byte(0).Byte(0).Byte(0));
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    net::MessageReader deleted = partner->Expect(Op::DeleteAccessory);
    EXPECT_EQ(deleted.ReadByte(), 0);
    EXPECT_EQ(deleted.ReadByte(), 2);
  }
  const GardenState stored = Stored();
  // What is left is the stone, which was there from the start.
  EXPECT_EQ(stored.myAccessoriesData.size(), 1u);
  EXPECT_TRUE(stored.myAccessories.empty());  // a removed accessory is not given back
}

// A pick-up locks an object against the partner until it is put down or the carrier leaves. The
// test goes through a plant and an accessory, and through both ways of letting go.
TEST_F(GardenRulesTest, WhatOnePartnerCarriesTheOtherCannotTake) {
  Start();
  EnterBoth();
  // Kind 0 is a plant and 2 an accessory; gender 1 is romeo and 2 juliet; show 1 picks up and 2
  // puts down. The gender must be the sender's own, or the answer is NotYours.
  const auto userAction = [](std::uint8_t kind, std::uint8_t gender, std::uint8_t show,
                             std::uint8_t id) {
    return Fields().Byte(kind).Byte(gender).Byte(show).Byte(id);
  };
  romeo->Send(Op::UserAction, userAction(0, 1, 1, kThirsty));
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    net::MessageReader action = partner->Expect(Op::UserAction);
    // The first byte is the result, and the rest repeats the request: kind, gender, show and id.
    EXPECT_EQ(action.ReadByte(), 0);
    EXPECT_EQ(action.ReadByte(), 0);
    EXPECT_EQ(action.ReadByte(), 1);
    EXPECT_EQ(action.ReadByte(), 1);
    EXPECT_EQ(action.ReadByte(), kThirsty);
  }
  juliet->Send(Op::UserAction, userAction(0, 2, 1, kThirsty));
  EXPECT_EQ(juliet->ExpectResult(Op::UserAction), Result::CarriedByPartner);
  // Tile (4, 9) is free, as romeo's same move below shows, so what refuses juliet is that he
  // carries the plant.
  juliet->Send(Op::MovePlant, Fields().Byte(kThirsty).Byte(0).Byte(4).Byte(9));
  EXPECT_EQ(juliet->ExpectResult(Op::MovePlant), Result::MoveRefused);
  // The carrier moves it and puts it down; then it is free again.
  romeo->Send(Op::MovePlant, Fields().Byte(kThirsty).Byte(0).Byte(4).Byte(9));
  EXPECT_EQ(romeo->ExpectResult(Op::MovePlant), 0);
  EXPECT_EQ(juliet->ExpectResult(Op::MovePlant), 0);
  // Moving does not end the carrying; the put-down is a request of its own and is sent to both
  // partners.
  romeo->Send(Op::UserAction, userAction(0, 1, 2, kThirsty));
  EXPECT_EQ(romeo->ExpectResult(Op::UserAction), 0);
  EXPECT_EQ(juliet->ExpectResult(Op::UserAction), 0);
  juliet->Send(Op::UserAction, userAction(2, 2, 1, kStone));
  EXPECT_EQ(juliet->ExpectResult(Op::UserAction), 0);
  EXPECT_EQ(romeo->ExpectResult(Op::UserAction), 0);
  // The lock holds for deleting as well as for moving, and for accessories as well as plants.
  romeo->Send(Op::DeleteAccessory, Fields().DWord(kStone).Byte(0).Byte(0).Byte(0));
  EXPECT_EQ(romeo->ExpectResult(Op::DeleteAccessory), Result::CarriedByPartner);
  // A partner who leaves drops what it carried.
  juliet.reset();
  // Waits until the server has noticed that juliet left. Without this the pick-up below could
  // arrive while she still counts as the carrier.
  romeo->Expect(Op::LoadObserver);
  romeo->Send(Op::UserAction, userAction(2, 1, 1, kStone));
  EXPECT_EQ(romeo->ExpectResult(Op::UserAction), 0);
  // The move by the carrier was stored, not just shown to the partner.
  EXPECT_EQ(FindFlower(Stored(), kThirsty)->byYPos, 9);
}

// The stored document is overwritten behind the server's back. Watering can then succeed only from
// the garden that the server already holds.
TEST_F(GardenRulesTest, TheHeldGardenIsServedWithoutReadingTheFileAgain) {
  Start();
  EnterBoth();
  {
    SqliteDatabase db(Path());
    // Waits up to 5000 ms for a lock that another connection holds, instead of failing at once.
    // The inner block closes this connection before the next request is sent.
    db.Execute("PRAGMA busy_timeout = 5000");
    db.Execute("UPDATE gardens SET document = 'not a garden'");
  }
  romeo->Send(Op::Water, Care(kThirsty, 0, 4, 5));
  EXPECT_EQ(romeo->ExpectResult(Op::Water), 0);
  EXPECT_EQ(juliet->ExpectResult(Op::Water), 0);
  EXPECT_EQ(Stored().dwWaterCount, 0u);  // the answer came after the write
}

TEST_F(GardenRulesTest, TheGardenSurvivesARestart) {
  Start();
  EnterBoth();
  romeo->Send(Op::PlantSeed, Sow(401, 0, 5, 7));
  EXPECT_EQ(romeo->ExpectResult(Op::PlantSeed), 0);
  EXPECT_EQ(juliet->ExpectResult(Op::PlantSeed), 0);
  juliet->Send(Op::Water, Care(kThirsty, 0, 4, 5));
  EXPECT_EQ(juliet->ExpectResult(Op::Water), 0);
  // Read after the last answer, so it holds both the sown plant and the watering, one change from
  // each partner.
  const GardenState before = Stored();
  romeo.reset();
  juliet.reset();
  // The clients are closed first, then the server. The second server is a new object, so it can
  // know the garden from the store alone.
  server_->Stop();
  Start();
  Bytes garden;
  romeo = Enter(romeo_, world_.store().IssueCcuKey(romeo_), "Romeo", &garden);
  // The whole message is compared, byte for byte. The second flag is false because juliet has not
  // come back.
  EXPECT_EQ(garden, LoadGardenMessage(before, {true, false}));
}

TEST_F(GardenRulesTest, TheCareCycleRunsOnTheGardenClockAndReachesBothPartners) {
  GardenRules rules = Calm();
  // A quarter of a second of real time is 0.25 * 2400 = 600 seconds on the garden clock.
  rules.clockSpeed = 2400;  // a mark every quarter of a second
  // With no wait before the first drop and one cycle between drops, each state falls by one at
  // every mark, so the three stay equal.
  rules.waterFirstDrop = 0;
  rules.cleanFirstDrop = 0;
  rules.fertilizerFirstDrop = 0;
  rules.waterDropCycles = 1;
  rules.cleanDropCycles = 1;
  rules.fertilizerDropCycles = 1;
  rules.wellKeptState = 1;
  rules.growthPointsPerLevel = 1;
  rules.neglectCyclesToDeath = 2;
  GardenState garden;  // no other plant to push states of
  garden.mySeed = {{401, 1}};
  // Must come before Start, so that the server loads this garden and not the one from the
  // constructor.
  GardenStore(Path()).Replace(wedding_, garden);
  Start(rules);
  EnterBoth();
  romeo->Send(Op::PlantSeed, Sow(401, 0, 5, 7));
  ASSERT_EQ(romeo->ExpectResult(Op::PlantSeed), 0);
  ASSERT_EQ(juliet->ExpectResult(Op::PlantSeed), 0);
  // Both partners see the new plant's states fall until it dies.
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    SCOPED_TRACE(partner == romeo.get() ? "romeo" : "juliet");
    std::vector<int> water;
    while (water.empty() || water.back() != 0) {
      const std::optional<Bytes> next = partner->Next();
      // Stops the test when no message comes, since the next line reads the message.
      ASSERT_TRUE(next);
      net::MessageReader update(*next);
      // The opcode is the fourth byte of a message, so three bytes are skipped to reach it.
      update.Skip(3);
      ASSERT_EQ(update.ReadByte(), Op::FlowerStateUpdate);
      EXPECT_EQ(update.ReadByte(), 0);
      // The plant's id is 1, the lowest free one, because this garden started without plants.
      EXPECT_EQ(update.ReadByte(), 1);
      water.push_back(update.ReadByte());
      const int clean = update.ReadByte();
      const int fertilizer = update.ReadByte();
      update.ReadByte();
      // All three states began at 5 and fall at the same marks, so each update must show one value
      // three times.
      EXPECT_EQ(clean, water.back());
      EXPECT_EQ(fertilizer, water.back());
    }
    // Fell one a mark from 4 to 0, and the plant died two marks later.
    EXPECT_EQ(water, (std::vector<int>{4, 3, 2, 1, 0}));
  }
  // One second is four marks, more than the two of neglect that this test's rules allow before
  // death.
  std::this_thread::sleep_for(1s);
  const GardenState stored = Stored();
  const GardenFlower* dead = FindFlower(stored, 1);
  // A plant that died stays in the garden with its states at 0 until somebody clears it.
  ASSERT_NE(dead, nullptr);
  EXPECT_EQ(dead->byWaterState + dead->byCleanState + dead->byFertilizerState, 0);
}

// Growth points are earned as the marks pass, but the level rises when the plant is next cared
// for. The test therefore waters after each fall and reads the level from the answer.
TEST_F(GardenRulesTest, AWellKeptPlantGrowsAtItsNextCare) {
  GardenRules rules = Calm();
  rules.clockSpeed = 2400;
  rules.waterFirstDrop = 0;
  rules.waterDropCycles = 1;
  rules.growthPointsPerLevel = 2;
  GardenState garden;
  garden.mySeed = {{401, 1}};
  // Enough for the 20 rounds of the loop below at one water each.
  garden.dwWaterCount = 50;
  GardenStore(Path()).Replace(wedding_, garden);
  Start(rules);
  EnterBoth();
  romeo->Send(Op::PlantSeed, Sow(401, 0, 5, 7));
  ASSERT_EQ(romeo->ExpectResult(Op::PlantSeed), 0);
  // Water and grow it to full growth: at every fall of its water it has
  // earned a point, so every other watering raises a level.
  int level = 1;
  // From level 1 to 5 are four levels at two points each, so about eight waterings should do. The
  // limit of 20 leaves room and still ends the loop if the plant never grows.
  for (int round = 0; round < 20 && level < 5; ++round) {
    for (;;) {
      const std::optional<Bytes> next = romeo->Next();
      ASSERT_TRUE(next);
      // Byte 5 is the plant's id. The wait is needed because watering a plant whose water is still
      // full is refused with NothingToDo.
      if ((*next)[3] == Op::FlowerStateUpdate && (*next)[5] == 1) {
        break;
      }
    }
    romeo->Send(Op::Water, Care(1, 0, 5, 7));
    std::optional<Bytes> answer;
    do {
      answer = romeo->Next();
      ASSERT_TRUE(answer);
    } while ((*answer)[3] != Op::Water);
    ASSERT_EQ((*answer)[4], 0);
    // Byte 7 is the growth level, after the result, the id and the water; it must not go down.
    EXPECT_GE((*answer)[7], level);
    level = (*answer)[7];
  }
  EXPECT_EQ(level, 5);
  romeo->Send(Op::HarvestPlant,
              Fields().Byte(1).DWord(0).DWord(5 * 32 + 119).DWord(7 * 32 + 34).Byte(1));
  std::optional<Bytes> harvest;
  do {
    harvest = romeo->Next();
    ASSERT_TRUE(harvest);
  } while ((*harvest)[3] != Op::HarvestPlant);
  EXPECT_EQ((*harvest)[4], 0);
  // A plant grown by care earns the couple the same 30 as the ready-made one in the test garden.
  EXPECT_EQ(world_.store().FindCouple(wedding_)->coupleExp, 1234u + 30u);
}

// Random requests of every field message, mostly well-formed and aimed at
// the garden's own objects and tiles, from both partners in turn.
TEST_F(GardenRulesTest, RandomRequestsKeepTheGardenWhole) {
  Start();
  EnterBoth();
  const GardenState initial = Stored();
  // A fixed seed repeats the same requests on each run with the same standard library, so a
  // failure can be reproduced.
  std::mt19937 random(20261224);
  // The list must not be empty, as size() - 1 would then wrap around.
  const auto pick = [&random](std::initializer_list<std::uint32_t> values) {
    return *(values.begin() +
             std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random));
  };
  // Both ends are included. The draw is made as int because the standard does not allow the
  // distribution for byte types.
  const auto number = [&random](int low, int high) {
    return static_cast<std::uint8_t>(std::uniform_int_distribution<int>(low, high)(random));
  };
  const std::uint8_t opcodes[] = {Op::PlantSeed,        Op::MovePlant,
                                  Op::HarvestPlant,     Op::Water,
                                  Op::Fertilize,        Op::Dust,
                                  Op::Revival,          Op::AddAccessory,
                                  Op::MoveAccessory,    Op::DeleteAccessory,
                                  Op::UserAction,       Op::Nutrients,
                                  Op::UseBoosterGrowth, Op::UseSpecialBooster};
  for (int i = 0; i < 600; ++i) {
    const bool byRomeo = number(0, 1) == 0;
    GardenClient& sender = byRomeo ? *romeo : *juliet;
    const std::uint8_t opcode = opcodes[number(0, std::size(opcodes) - 1)];
    // Ids 1 to 5 are there from the start, and the three seeds in the bag can add 6 to 8. Id 0
    // belongs to nothing.
    const std::uint8_t id = number(0, 8);
    // About one request in five names page 1, which has not been bought.
    const std::uint8_t page = number(0, 4) == 0 ? 1 : 0;
    // Mostly the tiles where things stand or could.
    const bool anywhere = number(0, 3) == 0;
    // The picked columns hold the plants and the stone, with 5 and 16 free. The wider range also
    // gives tiles off the grid, such as x 24.
    const auto x =
        static_cast<std::uint8_t>(anywhere ? number(0, 24) : pick({4, 5, 6, 8, 10, 12, 14, 16}));
    const auto y = static_cast<std::uint8_t>(anywhere ? number(0, 17) : pick({4, 5, 6, 7}));
    Fields fields;
    switch (opcode) {
      case Op::PlantSeed:
      case Op::AddAccessory:
        // Seeds, accessories, a herb and an SN without a meaning here go to both opcodes, so many
        // requests bring the wrong kind of good.
        fields = Sow(pick({401, 408, 96, 311, 312, 999}), page, x, y);
        break;
      case Op::MovePlant:
      case Op::MoveAccessory:
        fields = Fields().Byte(id).Byte(page).Byte(x).Byte(y);
        break;
      case Op::HarvestPlant:
        // A harvest has the layout of a care request with one more byte at the end.
        fields = Care(id, page, x, y).Byte(1);
        break;
      case Op::Water:
      case Op::Fertilize:
      case Op::Dust:
        fields = Care(id, page, x, y);
        break;
      case Op::DeleteAccessory:
        fields = Fields().DWord(id).Byte(page).Byte(0).Byte(0);
        break;
      case Op::UserAction:
        // The gender is the sender's own, so these requests get past the NotYours check and reach
        // the rules about carrying.
        fields = Fields().Byte(number(0, 2)).Byte(byRomeo ? 1 : 2).Byte(number(1, 2)).Byte(id);
        break;
      case Op::UseBoosterGrowth:
        fields = Fields().Byte(id).DWord(pick({92, 93, 15}));
        break;
      case Op::UseSpecialBooster:
        fields = Fields().Word(static_cast<std::uint16_t>(pick({371, 372, 373, 374}))).Byte(page);
        break;
      default:
        // Revival and Nutrients, which take a plant id and nothing else.
        fields = Fields().Byte(id);
    }
    sender.Send(opcode, fields);
    for (;;) {
      // Messages with other opcodes, such as copies of the partner's requests, are read past.
      // Silence fails the test and names the opcode.
      const std::optional<Bytes> next = sender.Next();
      ASSERT_TRUE(next) << "no answer to " << static_cast<int>(opcode);
      if ((*next)[3] == opcode) {
        break;
      }
    }
  }
  // Empties both queues. ExpectHeldGardenIs at the end needs romeo's next message to be about
  // juliet's leaving and coming.
  while (romeo->Next(300ms) || juliet->Next(300ms)) {
  }

  const GardenState stored = Stored();
  const GardenField field(tables_.get(), GardenLayout::Read(GardenLayout::DefaultFile()));
  std::set<std::uint8_t> plantIds;
  int sown = 0;
  for (const GardenFlower& plant : stored.myFlowerData) {
    // insert reports false for an id that is already in the set. The unary plus prints the byte as
    // a number and not as a character.
    EXPECT_TRUE(plantIds.insert(plant.byFlowerID).second) << "plant id " << +plant.byFlowerID;
    // The plant's own id is passed so that it does not collide with itself. Anything else on its
    // tiles, or a tile off the field, gives another result than kFree.
    EXPECT_EQ(field.Check(stored, plant.byGardenPage, plant.byXPos, plant.byYPos,
                          field.PlantFootprint(plant.dwSeedSN), plant.byFlowerID),
              GardenField::Room::kFree)
        << "plant " << +plant.byFlowerID;
    // The plants of the test garden have no planting time, so this counts those sown by the
    // requests. One that starts at level 1 reaches 4 with both growth goods in the bag (371 adds
    // two, 92 adds one), below the 5 needed for a harvest.
    sown += plant.plantedAt != 0 ? 1 : 0;
  }
  std::set<std::uint8_t> accessoryIds;
  for (const GardenPlacedAccessory& placed : stored.myAccessoriesData) {
    EXPECT_TRUE(accessoryIds.insert(placed.byFieldItemID).second);
    // An accessory's stored y is not always the row it stands on, so it is converted before the
    // check: 312 with stored y 4 stands on row 5.
    EXPECT_EQ(field.Check(stored, placed.byGardenPage, placed.byXPos,
                          field.AccessoryAnchorY(placed.dwItemSN, placed.byYPos),
                          field.AccessoryFootprint(placed.dwItemSN), 0, placed.byFieldItemID),
              GardenField::Room::kFree)
        << "accessory " << +placed.byFieldItemID;
  }
  // Bags only shrink, and every sown plant took a seed (none can grow to
  // harvest here).
  const auto count = [](const std::vector<GardenBagItem>& bag) {
    std::uint32_t total = 0;
    for (const GardenBagItem& item : bag) {
      total += item.dwItemCount;
    }
    return total;
  };
  // Three seeds at the start: if two are left, exactly one sown plant must stand in the garden. A
  // seed lost in a refused request, or a plant sown for free, breaks the equation.
  EXPECT_EQ(count(initial.mySeed) - count(stored.mySeed), static_cast<std::uint32_t>(sown));
  EXPECT_LE(count(stored.myAccessories), count(initial.myAccessories));
  EXPECT_LE(count(stored.myManagement), count(initial.myManagement));
  EXPECT_LE(stored.dwWaterCount, initial.dwWaterCount);
  EXPECT_LE(stored.dwFertilizerCount, initial.dwFertilizerCount);
  EXPECT_LE(stored.dwVitaminCount, initial.dwVitaminCount);
  // After 600 requests the garden in memory must still match the file.
  ExpectHeldGardenIs(stored);
}

}  // namespace
}  // namespace bloomlet::services::testing
