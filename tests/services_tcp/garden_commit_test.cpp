// How the garden server writes what it accepts: over real sockets, into a
// real SQLite file.

#include <thread>

#include "garden_rules_fixture.h"
#include "services/garden_server/garden_care.h"

namespace bloomlet::services::testing {
namespace {

class GardenCommitTest : public GardenRulesTest {
 protected:
  // Runs `sql` on a connection of its own to the server's file.
  void Execute(const std::string& sql) {
    SqliteDatabase db(Path());
    db.Execute(sql);
  }

  std::int64_t DocumentVersion(std::uint32_t weddingSN) {
    SqliteDatabase db(Path());
    Statement query = db.Prepare("SELECT version FROM gardens WHERE wedding_sn = ?");
    query.Bind(1, weddingSN);
    return query.Step() ? query.Int(0) : -1;
  }

  // A second couple in its own garden; its male partner's connection.
  std::unique_ptr<GardenClient> EnterOtherCouple(const GardenState& garden = TestGarden()) {
    const std::uint32_t paris = world_.AddUser(TestWorld::UserSpec("paris").Game("Paris"));
    const std::uint32_t helena =
        world_.AddUser(TestWorld::UserSpec("helena").Game("Helena").Female());
    otherWedding_ = world_.Marry(paris, helena);
    GardenStore(Path()).Replace(otherWedding_, garden);
    auto client = std::make_unique<GardenClient>(server_->Port());
    client->Send(Op::Login,
                 Fields().DWord(paris).DWord(world_.store().Tokens().IssueCcuKey(paris)).Byte(0));
    EXPECT_EQ(client->ExpectResult(Op::Login), 0);
    client->Send(Op::RequestCoupleInfo, Fields().SafeString("Paris"));
    EXPECT_EQ(client->ExpectResult(Op::RequestCoupleInfo), 0);
    client->Send(Op::LoadGarden, Fields().DWord(otherWedding_).DWord(0).DWord(0).Byte(0));
    client->Expect(Op::LoadGarden);
    client->Expect(Op::LoadObserver);
    client->Expect(Op::UpdateGardenPoint);
    client->Expect(Op::ServerItemList);
    client->Expect(Op::SpecialItem);
    return client;
  }

  static Fields Move(std::uint8_t id, std::uint8_t x, std::uint8_t y) {
    return Fields().Byte(id).Byte(0).Byte(x).Byte(y);
  }

  std::uint32_t otherWedding_ = 0;
};

TEST_F(GardenCommitTest, AMoveOntoItsOwnTileWritesNothing) {
  Start();
  EnterBoth();
  const std::int64_t before = DocumentVersion(wedding_);
  romeo->Send(Op::MoveAccessory, Move(kStone, 14, 5));
  EXPECT_EQ(romeo->ExpectResult(Op::MoveAccessory), 0);
  EXPECT_EQ(juliet->ExpectResult(Op::MoveAccessory), 0);
  EXPECT_EQ(DocumentVersion(wedding_), before);
  romeo->Send(Op::MoveAccessory, Move(kStone, 16, 9));
  EXPECT_EQ(romeo->ExpectResult(Op::MoveAccessory), 0);
  EXPECT_EQ(juliet->ExpectResult(Op::MoveAccessory), 0);
  EXPECT_EQ(DocumentVersion(wedding_), before + 1);
}

// A care that spends only from the counters writes the counters, not the
// whole document anew; a change of anything else writes it whole.
TEST_F(GardenCommitTest, ACareWritesTheCountersAloneIntoTheDocument) {
  Start();
  EnterBoth();
  Execute("UPDATE gardens SET document = json_set(document, '$.mark', 7) WHERE wedding_sn = " +
          std::to_string(wedding_));
  const auto marked = [this] {
    SqliteDatabase db(Path());
    Statement query =
        db.Prepare("SELECT json_extract(document, '$.mark') FROM gardens WHERE wedding_sn = ?");
    query.Bind(1, wedding_);
    return query.Step() && query.Int(0) == 7;
  };
  const std::int64_t before = DocumentVersion(wedding_);
  romeo->Send(Op::Water, Care(kThirsty, 0, 4, 5));
  EXPECT_EQ(romeo->ExpectResult(Op::Water), 0);
  EXPECT_EQ(juliet->ExpectResult(Op::Water), 0);
  EXPECT_TRUE(marked());
  EXPECT_EQ(DocumentVersion(wedding_), before + 1);
  const GardenState stored = Stored();
  EXPECT_EQ(stored.dwWaterCount, 0u);
  EXPECT_EQ(FindFlower(stored, kThirsty)->byWaterState, 5);

  romeo->Send(Op::MoveAccessory, Move(kStone, 16, 9));
  EXPECT_EQ(romeo->ExpectResult(Op::MoveAccessory), 0);
  EXPECT_EQ(juliet->ExpectResult(Op::MoveAccessory), 0);
  EXPECT_FALSE(marked());
  EXPECT_EQ(Stored().dwWaterCount, 0u);
}

// Changes of several couples served together are written together; one that
// cannot be written is refused alone, and its couple's garden stays as it
// was, in memory and in the file.
TEST_F(GardenCommitTest, AChangeThatCannotBeWrittenIsRefusedAlone) {
  Start();
  EnterBoth();
  std::unique_ptr<GardenClient> paris = EnterOtherCouple();
  Execute("CREATE TRIGGER refuse BEFORE UPDATE ON gardens WHEN NEW.wedding_sn = " +
          std::to_string(wedding_) + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
  for (int round = 0; round < 5; ++round) {
    const auto x = static_cast<std::uint8_t>(16 + round % 2);
    romeo->Send(Op::MoveAccessory, Move(kStone, x, 9));
    paris->Send(Op::MoveAccessory, Move(kStone, x, 9));
    EXPECT_EQ(romeo->ExpectResult(Op::MoveAccessory), Result::NotSaved) << round;
    EXPECT_EQ(paris->ExpectResult(Op::MoveAccessory), 0) << round;
  }
  const GardenState other = GardenStore(Path()).Load(otherWedding_).value_or(GardenState{});
  ASSERT_EQ(other.myAccessoriesData.size(), 1u);
  EXPECT_EQ(other.myAccessoriesData[0].byXPos, 16);
  EXPECT_EQ(Stored().myAccessoriesData, TestGarden().myAccessoriesData);
  Execute("DROP TRIGGER refuse");
  ExpectHeldGardenIs(TestGarden());
}

// Beyond its budget a partner's changes wait their turn: every one is
// served, in order, none refused, while another couple is answered.
TEST_F(GardenCommitTest, ChangesBeyondTheBudgetWaitAndAreNeverRefused) {
  GardenServerOptions options;
  options.rules = Calm();
  options.tables = tables_.get();
  options.changeBudget = {.perSecond = 5, .burst = 3};
  server_ = std::make_unique<GardenServer>(options, world_.store());
  server_->Start();
  romeo = Enter(romeo_, romeoKey_, "Romeo");
  std::unique_ptr<GardenClient> paris = EnterOtherCouple();
  const auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < 8; ++i) {
    romeo->Send(Op::MoveAccessory, Move(kStone, static_cast<std::uint8_t>(16 + i % 2), 9));
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(romeo->ExpectResult(Op::MoveAccessory), 0);
  }
  paris->Send(Op::ServerTime);
  EXPECT_EQ(paris->ExpectResult(Op::ServerTime), 0);
  for (int i = 3; i < 8; ++i) {
    net::MessageReader moved = romeo->Expect(Op::MoveAccessory);
    EXPECT_EQ(moved.ReadByte(), 0) << i;
    moved.Skip(2);
    EXPECT_EQ(moved.ReadByte(), 16 + i % 2) << i;
  }
  // Five changes past the budget at five a second.
  EXPECT_GE(std::chrono::steady_clock::now() - started, 800ms);
  EXPECT_EQ(Stored().myAccessoriesData[0].byXPos, 17);
}

// A mark runs one garden a slice here: each couple still sees every mark
// once, in order, and the last slice records the mark.
TEST_F(GardenCommitTest, AMarkInSlicesReachesEveryGardenOnceInOrder) {
  GardenRules rules = Calm();
  rules.clockSpeed = 2400;  // a mark every quarter of a second
  rules.waterFirstDrop = 0;
  rules.cleanFirstDrop = 0;
  rules.fertilizerFirstDrop = 0;
  rules.waterDropCycles = 1;
  rules.cleanDropCycles = 1;
  rules.fertilizerDropCycles = 1;
  rules.neglectCyclesToDeath = 100;
  GardenState garden;
  garden.mySeed = {{401, 1}};
  GardenStore(Path()).Replace(wedding_, garden);
  GardenServerOptions options;
  options.rules = rules;
  options.tables = tables_.get();
  options.markSliceGardens = 1;
  server_ = std::make_unique<GardenServer>(options, world_.store());
  server_->Start();
  EnterBoth();
  std::unique_ptr<GardenClient> paris = EnterOtherCouple(garden);
  for (GardenClient* sower : {romeo.get(), paris.get()}) {
    sower->Send(Op::PlantSeed, Sow(401, 0, 5, 7));
    ASSERT_EQ(sower->ExpectResult(Op::PlantSeed), 0);
  }
  ASSERT_EQ(juliet->ExpectResult(Op::PlantSeed), 0);
  for (GardenClient* partner : {romeo.get(), juliet.get(), paris.get()}) {
    std::vector<int> water;
    while (water.empty() || water.back() != 0) {
      const std::optional<Bytes> next = partner->Next();
      ASSERT_TRUE(next);
      net::MessageReader update(*next);
      update.Skip(3);
      ASSERT_EQ(update.ReadByte(), Op::FlowerStateUpdate);
      update.Skip(2);
      water.push_back(update.ReadByte());
    }
    EXPECT_EQ(water, (std::vector<int>{4, 3, 2, 1, 0}));
  }
  EXPECT_GE(GardenStore(Path()).CycleDone(), CycleAt(server_->Clock().Now(), rules) - 1);
}

// Holding every stored garden: the marks reach a garden nobody is in, which
// gets no bugs until a partner is there and stays held when he leaves. A
// garden that cannot be read does not keep the server from starting.
TEST_F(GardenCommitTest, AServerHoldingAllGardensMarksThemWithoutASession) {
  GardenRules rules = Calm();
  rules.clockSpeed = 2400;  // a mark every quarter of a second
  rules.bugSpawnPercent = 100;
  rules.waterFirstDrop = 0;
  rules.waterDropCycles = 1;
  rules.neglectCyclesToDeath = 1000;
  asynchronous_ = {Op::BugSpawn, Op::FlowerStateUpdate};
  GardenState garden;
  garden.myFlowerData = {Plant(kThirsty, 4, 3, 5, 5, 2)};
  GardenStore(Path()).Replace(wedding_, garden);
  constexpr std::uint32_t kBroken = 777;
  GardenStore(Path()).Replace(kBroken, garden);
  Execute("UPDATE gardens SET document = '[1]' WHERE wedding_sn = 777");
  GardenServerOptions options;
  options.rules = rules;
  options.tables = tables_.get();
  options.holdAllGardens = true;
  server_ = std::make_unique<GardenServer>(options, world_.store());
  server_->Start();

  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (Stored().myFlowerData.at(0).byWaterState > 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(Stored().myFlowerData.at(0).byWaterState, 0);
  EXPECT_TRUE(Stored().myBugData.empty());

  romeo = Enter(romeo_, romeoKey_, "Romeo");
  romeo->Expect(Op::BugSpawn, 3s);
  romeo.reset();
  while (server_->ConnectionCount() > 0 && std::chrono::steady_clock::now() < deadline + 5s) {
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_TRUE(Stored().cycleResident);
}

}  // namespace
}  // namespace bloomlet::services::testing
