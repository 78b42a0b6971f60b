// Two garden servers over one PostgreSQL database, romeo on one and juliet
// on the other, over real sockets.

#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "base/resource_folder.h"
#include "garden_rules_fixture.h"
#include "support/test_database.h"

namespace bloomlet::services::testing {
namespace {

constexpr std::uint8_t kFirstCoupon = 1;

// Every coupon lies on the same spot, x 279 and y 258; they differ in id and amount alone.
GardenCoupon DenCoupon(std::uint8_t id, std::uint32_t dens) {
  GardenCoupon coupon;
  coupon.byCouponIdx = id;
  coupon.dwXPos = 5 * 32 + 119;
  coupon.dwYPos = 7 * 32 + 34;
  coupon.byCouponType = CouponType::Dens;
  coupon.dwDen = dens;
  return coupon;
}

Fields Open(std::uint8_t id) {
  return Fields().Byte(0).Byte(id);
}

// A married couple and their garden in one database, with a server and a client for each partner.
// A test first stores the garden it needs, then calls StartBoth, then EnterApart.
class SharedGardensTest : public ::testing::Test {
 protected:
  SharedGardensTest()
      : world_(database_.Locator()),
        tables_(LoadGameTablesFolder(bloomlet::DefaultResourceFolder())) {
    romeo_ = world_.AddUser(TestWorld::UserSpec("romeo").Game("Romeo"));
    juliet_ = world_.AddUser(TestWorld::UserSpec("juliet").Game("Juliet").Female());
    wedding_ = world_.Marry(romeo_, juliet_);
    // Tests that want another garden overwrite this one before they start the servers.
    Replace(TestGarden());
  }

  // Opens a store of its own for the one write, so it bypasses the servers and any copy of the
  // garden they hold.
  void Replace(const GardenState& garden) { GardenStore(Path()).Replace(wedding_, garden); }
  const std::string& Path() { return world_.store().Path(); }
  // Reads what the database holds, not what a server has in memory. A wedding without a stored
  // garden reads as a default GardenState.
  GardenState Stored() { return GardenStore(Path()).Load(wedding_).value_or(GardenState{}); }
  std::uint32_t Dens(std::uint32_t userSN) {
    return world_.store().Accounts().Find(userSN).value().wallet.den;
  }

  void StartBoth(const GardenRules& rules = Calm()) {
    for (std::unique_ptr<GardenServer>* server : {&first_, &second_}) {
      GardenServerOptions options;
      options.rules = rules;
      // The servers get a bare pointer, so tables_ has to outlive them; it does, being declared
      // before them.
      options.tables = tables_.get();
      *server = std::make_unique<GardenServer>(options, world_.store());
      (*server)->Start();
    }
  }

  std::unique_ptr<GardenClient> Enter(GardenServer& server, std::uint32_t userSN,
                                      const std::string& name) {
    auto client = std::make_unique<GardenClient>(server.Port());
    // The steps build on each other: a fresh key for the login, then the couple, then the garden
    // of that wedding.
    client->Send(Op::Login,
                 Fields().DWord(userSN).DWord(world_.store().Tokens().IssueCcuKey(userSN)).Byte(0));
    EXPECT_EQ(client->ExpectResult(Op::Login), 0);
    client->Send(Op::RequestCoupleInfo, Fields().SafeString(name));
    EXPECT_EQ(client->ExpectResult(Op::RequestCoupleInfo), 0);
    client->Send(Op::LoadGarden, Fields().DWord(wedding_).DWord(0).DWord(0).Byte(0));
    EXPECT_EQ(client->ExpectResult(Op::LoadGarden), 0);
    // These four messages follow the loaded garden. Taking them here means that the next message a
    // test reads belongs to its own requests.
    client->Expect(Op::LoadObserver);
    client->Expect(Op::UpdateGardenPoint);
    client->Expect(Op::ServerItemList);
    client->Expect(Op::SpecialItem);
    return client;
  }

  // Romeo on the first server, juliet on the second.
  void EnterApart() {
    romeo = Enter(*first_, romeo_, "Romeo");
    juliet = Enter(*second_, juliet_, "Juliet");
  }

  // The order of these members matters. The world opens this database, and destruction runs
  // backwards: clients go first, then the servers, the tables, the world and last the database.
  const bloomlet::testing::TestDatabase database_{bloomlet::testing::Backend::kPostgres};
  TestWorld world_;
  std::shared_ptr<const data::GameTables> tables_;
  std::uint32_t romeo_ = 0;
  std::uint32_t juliet_ = 0;
  std::uint32_t wedding_ = 0;
  std::unique_ptr<GardenServer> first_;
  std::unique_ptr<GardenServer> second_;
  // Without the underscore the name is the partner's client, with it the user's number.
  std::unique_ptr<GardenClient> romeo;
  std::unique_ptr<GardenClient> juliet;
};

// Sixty requests for thirty coupons: thirty are served, each giving two messages, and thirty are
// refused, so ninety messages come back in total.
TEST_F(SharedGardensTest, PartnersOpeningTheSameCouponsOnTwoServersGetEachPaidOnce) {
  constexpr int kCoupons = 30;
  GardenState garden = TestGarden();
  for (int id = kFirstCoupon; id < kFirstCoupon + kCoupons; ++id) {
    garden.myCouponData.push_back(DenCoupon(static_cast<std::uint8_t>(id), 50));
  }
  Replace(garden);
  StartBoth();
  EnterApart();
  // Read after both have entered, so that the difference at the end comes from the coupons.
  const std::uint32_t romeoDens = Dens(romeo_);
  const std::uint32_t julietDens = Dens(juliet_);
  std::thread romeoRun([&] {
    for (int id = kFirstCoupon; id < kFirstCoupon + kCoupons; ++id) {
      romeo->Send(Op::OpenCoupon, Open(static_cast<std::uint8_t>(id)));
    }
  });
  // Juliet goes from 30 down to 1 while romeo goes from 1 up to 30, so their requests cross and
  // either server can win a coupon.
  for (int id = kFirstCoupon + kCoupons - 1; id >= kFirstCoupon; --id) {
    juliet->Send(Op::OpenCoupon, Open(static_cast<std::uint8_t>(id)));
  }
  romeoRun.join();
  // Every coupon: one opening answered with byMe 1, its copy with byMe 0 to
  // the other partner (from the other server), and one refusal.
  std::map<int, int> mine;
  std::map<int, int> partners;
  int refused = 0;
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    // The number of messages per partner depends on who wins, so reading ends after 1.5 seconds of
    // silence instead of at a count.
    while (const std::optional<Bytes> next = partner->Next(1500ms)) {
      net::MessageReader answer(*next);
      answer.Skip(3);
      ASSERT_EQ(answer.ReadByte(), Op::OpenCoupon);
      const int result = answer.ReadByte();
      if (result != 0) {
        EXPECT_EQ(result, Result::NoSuchObject);
        ++refused;
        continue;
      }
      // The fields have to be read in this order: byMe, a byte not checked here, then the coupon's
      // id as the key of the map.
      const int byMe = answer.ReadByte();
      answer.ReadByte();
      ++(byMe == 1 ? mine : partners)[answer.ReadByte()];
    }
  }
  EXPECT_EQ(refused, kCoupons);
  // The sizes are checked before the loop below, because looking up a missing id with [] would add
  // it to the map.
  ASSERT_EQ(mine.size(), static_cast<std::size_t>(kCoupons));
  ASSERT_EQ(partners.size(), static_cast<std::size_t>(kCoupons));
  for (int id = kFirstCoupon; id < kFirstCoupon + kCoupons; ++id) {
    EXPECT_EQ(mine[id], 1) << id;
    EXPECT_EQ(partners[id], 1) << id;
  }
  // Both partners get the full amount whoever opened the coupon: 30 times 50 is 1500 dens each.
  EXPECT_EQ(Dens(romeo_), romeoDens + kCoupons * 50);
  EXPECT_EQ(Dens(juliet_), julietDens + kCoupons * 50);
  EXPECT_TRUE(Stored().myCouponData.empty());
}

TEST_F(SharedGardensTest, PartnersOnTwoServersSpendTheLastSeedAndWaterOnce) {
  // What each partner asks at the same moment. The sowings are identical, while the waterings name
  // different plants, so there it is just the shared water they compete for.
  struct Race {
    const char* what;
    std::uint8_t opcode;
    Fields romeoAsks;
    Fields julietAsks;
  };
  // One seed of 408 and one water in the bag.
  const Race races[] = {
      {"the last seed", Op::PlantSeed, Sow(408, 0, 16, 10), Sow(408, 0, 16, 10)},
      {"the last water", Op::Water, Care(kThirsty, 0, 4, 5), Care(kVeryThirsty, 0, 6, 5)},
  };
  StartBoth();
  EnterApart();
  for (const Race& race : races) {
    SCOPED_TRACE(race.what);
    romeo->Send(race.opcode, race.romeoAsks);
    juliet->Send(race.opcode, race.julietAsks);
    int served = 0;
    int refused = 0;
    for (GardenClient* partner : {romeo.get(), juliet.get()}) {
      // Its own answer and, if the partner's request won, the partner's.
      while (const std::optional<Bytes> next = partner->Next(1500ms)) {
        // Byte 3 is the opcode and byte 4 the result, with 0 for success.
        ASSERT_EQ((*next)[3], race.opcode);
        ((*next)[4] == 0 ? served : refused) += 1;
      }
    }
    // The winner's answer and its copy to the partner make two. The refusal goes to the loser
    // alone, which makes one.
    EXPECT_EQ(served, 2);
    EXPECT_EQ(refused, 1);
  }
  const GardenState stored = Stored();
  EXPECT_EQ(stored.dwWaterCount, 0u);
  EXPECT_EQ(BagCount(stored.mySeed, 408), 0u);
  // One plant more, not two: the losing request left nothing behind in the stored garden.
  EXPECT_EQ(stored.myFlowerData.size(), TestGarden().myFlowerData.size() + 1);
}

TEST_F(SharedGardensTest, APartnerOnTheOtherServerSeesSowingAndWateringAndItsGardenFollows) {
  StartBoth();
  EnterApart();
  romeo->Send(Op::PlantSeed, Sow(401, 0, 5, 7));
  Bytes romeoSaw;
  for (GardenClient* partner : {romeo.get(), juliet.get()}) {
    const std::optional<Bytes> sown = partner->Next();
    ASSERT_TRUE(sown);
    EXPECT_EQ((*sown)[3], Op::PlantSeed);
    EXPECT_EQ((*sown)[4], 0);
    if (partner == romeo.get()) {
      // Romeo comes first in the loop, so his message is there to compare when juliet's turn
      // comes.
      romeoSaw = *sown;
    } else {
      EXPECT_EQ(*sown, romeoSaw) << "the same answer on both servers";
    }
  }
  romeo->Send(Op::Water, Care(kThirsty, 0, 4, 5));
  EXPECT_EQ(romeo->ExpectResult(Op::Water), 0);
  EXPECT_EQ(juliet->ExpectResult(Op::Water), 0);

  // The second server checks juliet's requests against what romeo did.
  juliet->Send(Op::PlantSeed, Sow(401, 0, 5, 7));
  // The very place romeo sowed through the first server, so the refusal shows that the second one
  // knows of his plant.
  EXPECT_EQ(juliet->ExpectResult(Op::PlantSeed), Result::Covered);
  juliet->Send(Op::Water, Care(kVeryThirsty, 0, 6, 5));
  EXPECT_NE(juliet->ExpectResult(Op::Water), 0) << "romeo took the last water";
  juliet->Send(Op::PlantSeed, Sow(401, 0, 5, 8));
  // One step further the place is free, and this sowing uses up the last seed of 401.
  EXPECT_EQ(juliet->ExpectResult(Op::PlantSeed), 0);
  EXPECT_EQ(romeo->ExpectResult(Op::PlantSeed), 0);
  // Juliet's two refusals went to her alone; a copy sent to romeo would show up here.
  EXPECT_TRUE(romeo->Quiet());

  const GardenState stored = Stored();
  EXPECT_EQ(BagCount(stored.mySeed, 401), 0u);
  EXPECT_EQ(stored.dwWaterCount, 0u);
  EXPECT_EQ(stored.myFlowerData.size(), TestGarden().myFlowerData.size() + 2);
}

// Both servers hold the garden and run the care cycle's marks: each mark
// reaches the plant once, and a watering on one server is not undone by the
// other's copy of the garden.
TEST_F(SharedGardensTest, BothServersMarkTheGardenOnceAndKeepTheOthersChanges) {
  GardenRules rules = Calm();
  rules.clockSpeed = 2400;  // a mark every quarter of a second
  // Water drops by one with each mark from the start. The values of 1000 below keep the other
  // needs and the plant's death out of the few marks this test watches.
  rules.waterFirstDrop = 0;
  rules.waterDropCycles = 1;
  rules.cleanFirstDrop = 1000;
  rules.fertilizerFirstDrop = 1000;
  rules.neglectCyclesToDeath = 1000;
  // With a single plant in the garden, every state update is about it, so the watcher need not
  // check which plant is meant.
  GardenState garden;
  garden.mySeed = {{401, 1}};
  garden.dwWaterCount = 1;
  Replace(garden);
  StartBoth(rules);
  EnterApart();
  romeo->Send(Op::PlantSeed, Sow(401, 0, 5, 7));
  // Both take the sowing off their queues first, since the watcher accepts nothing but waterings
  // and state updates.
  ASSERT_EQ(romeo->ExpectResult(Op::PlantSeed), 0);
  ASSERT_EQ(juliet->ExpectResult(Op::PlantSeed), 0);

  // Each partner's plant water, as the pushes tell it, until `count` came
  // after the watering.
  const auto watch = [](GardenClient& partner, bool waters, std::size_t count) {
    std::vector<int> before;
    std::vector<int> after;
    bool watered = false;
    // A partner that never sees the watering keeps filling `before`, so the loop then ends only
    // when the pushes stop.
    while (after.size() < count) {
      const std::optional<Bytes> next = partner.Next();
      if (!next) {
        ADD_FAILURE() << "no more pushes";
        break;
      }
      net::MessageReader message(*next);
      message.Skip(3);
      const std::uint8_t opcode = message.ReadByte();
      if (opcode == Op::Water) {
        EXPECT_EQ(message.ReadByte(), 0);
        // Romeo gets this as his answer and juliet as a copy, so both lists split at the same
        // event.
        watered = true;
        continue;
      }
      EXPECT_EQ(opcode, Op::FlowerStateUpdate);
      message.Skip(2);
      const int water = message.ReadByte();
      (watered ? after : before).push_back(water);
      // The size check lets romeo water just once, on the third mark. The watering has to be
      // served before the next mark, or `before` gets a fourth value and the comparison below
      // fails.
      if (waters && !watered && water == 2 && before.size() == 3) {
        partner.Send(Op::Water, Care(1, 0, 5, 7));
      }
    }
    return std::make_pair(before, after);
  };
  std::pair<std::vector<int>, std::vector<int>> julietSaw;
  std::thread julietWatches([&] { julietSaw = watch(*juliet, false, 3); });
  const std::pair<std::vector<int>, std::vector<int>> romeoSaw = watch(*romeo, true, 3);
  // The join comes before julietSaw is read, as the other thread writes it.
  julietWatches.join();
  // A mark applied by both servers would take two steps at once and leave a gap, such as 4 and
  // then 2.
  EXPECT_EQ(romeoSaw.first, (std::vector<int>{4, 3, 2}));
  EXPECT_EQ(julietSaw.first, (std::vector<int>{4, 3, 2}));
  // Watered back to full, the marks go on from there on both.
  EXPECT_EQ(romeoSaw.second, (std::vector<int>{4, 3, 2}));
  EXPECT_EQ(julietSaw.second, (std::vector<int>{4, 3, 2}));
}

// A garden server's id is held for its life; the gardens a server that is
// gone held are released by another, keeping their mark, and its id is free
// again.
TEST_F(SharedGardensTest, TheGardensOfAServerThatIsGoneAreReleasedByAnother) {
  GardenState held = TestGarden();
  held.cycleResident = true;
  held.lastTickAt = 6000;
  // This store plays a running server: it holds id 7 for as long as it exists.
  auto gone = std::make_unique<GardenStore>(Path());
  ASSERT_TRUE(gone->HoldServer(7));
  EXPECT_FALSE(GardenStore(Path()).HoldServer(7)) << "held by a running server";
  // Written through the store that holds id 7, not through the fixture's Replace, whose store
  // holds no id. That ties the garden to server 7.
  gone->Replace(wedding_, held);

  GardenServerOptions options;
  options.rules = Calm();
  options.tables = tables_.get();
  options.serverId = 8;
  // Constructing the server is enough to take id 8; it is never started here.
  first_ = std::make_unique<GardenServer>(options, world_.store());
  EXPECT_TRUE(Stored().cycleResident) << "its server is still running";
  EXPECT_THROW(GardenServer(options, world_.store()), std::runtime_error) << "id 8 is taken";

  gone.reset();  // its connection, and with it the lock, is gone
  GardenStore other(Path());
  // Ids 7 and 8 have both been used, so the store that does the releasing takes a third.
  ASSERT_TRUE(other.HoldServer(9));
  EXPECT_EQ(other.ReleaseDeadServersGardens(), 1u);
  const GardenState released = Stored();
  EXPECT_FALSE(released.cycleResident);
  EXPECT_EQ(released.lastTickAt, 6000);
  // A released garden is not counted again, so a second call finds nothing to do.
  EXPECT_EQ(other.ReleaseDeadServersGardens(), 0u);
  EXPECT_TRUE(GardenStore(Path()).HoldServer(7)) << "free for a new start";
}

}  // namespace
}  // namespace bloomlet::services::testing
