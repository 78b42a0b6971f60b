/*
 * Runs a GardenServer on its own port and checks, message by message, what a client gets back from
 * login to the pushes that follow a garden load. The fixture marries Alice to Bob in a fresh world
 * and hands the server the same store, so a test can prepare or inspect stored data while the
 * server runs. Requests have an order: Login, RequestCoupleInfo, LoadGarden. A load answered with
 * 0 is followed by LoadObserver, UpdateGardenPoint, ServerItemList and SpecialItem, which Enter
 * reads in that order. A refused login or a protocol fault ends the connection, while other
 * refusals leave it usable.
 */
#include <gtest/gtest.h>

#include <deque>
#include <thread>

#include "base/log_capture.h"
#include "garden_test_client.h"
#include "garden_wire/entry_messages.h"
#include "net/message_reader.h"
#include "service_client.h"
#include "services/garden_server/garden_results.h"
#include "services/garden_server/garden_server.h"
#include "services/program/server_directory.h"
#include "services/store/garden_store.h"
#include "test_world.h"

namespace bloomlet::services {
namespace {

using testing::Fields;
using testing::GardenClient;
using testing::ServiceClient;
using testing::TestWorld;
using namespace std::chrono_literals;

class GardenServerTest : public ::testing::Test {
 protected:
  // The accounts, the marriage and the session keys are in the store before the server starts, so
  // the first connection of a test already finds them.
  GardenServerTest() {
    alice_ = world_.AddUser(TestWorld::UserSpec("alice").Game("Alice"));
    bob_ = world_.AddUser(TestWorld::UserSpec("bob").Game("Bob").Female());
    wedding_ = world_.Marry(alice_, bob_);
    aliceKey_ = world_.store().Tokens().IssueCcuKey(alice_);
    bobKey_ = world_.store().Tokens().IssueCcuKey(bob_);
    StartServer();
  }

  // Also serves as a restart in the middle of a test. Clients connected to the earlier server do
  // not carry over, so a test has to connect again afterwards.
  void StartServer(GardenRules rules = {}) {
    // The old server goes first. Assigning the new pointer alone would construct the new server
    // while the old one still ran on the same store.
    server_.reset();
    GardenServerOptions options;
    options.rules = rules;
    server_ = std::make_unique<GardenServer>(options, world_.store());
    server_->Start();
  }

  std::unique_ptr<GardenClient> Connect() {
    // The port is asked of the current server at each call, so connecting after a restart reaches
    // the new one.
    return std::make_unique<GardenClient>(server_->Port());
  }

  // Sends without reading the answer, because the tests expect different results from it.
  static void Login(GardenClient& client, std::uint32_t userSN, std::uint32_t key) {
    client.Send(GardenOpcode::Login, Fields().DWord(userSN).DWord(key).Byte(0));
  }

  // Login, couple information and server time, as the client's chain sends
  // them; checks each answer.
  void LogInAndFindCouple(GardenClient& client, std::uint32_t userSN, std::uint32_t key,
                          const std::string& name) {
    Login(client, userSN, key);
    // A failed ASSERT leaves this helper but not the test that called it, so the caller's own
    // checks still run and may report further failures.
    ASSERT_EQ(client.ExpectResult(GardenOpcode::Login), 0);
    // Both requests go out before either answer is read, so the server must queue them and answer
    // in the order they were sent.
    client.Send(GardenOpcode::RequestCoupleInfo, Fields().SafeString(name));
    client.Send(GardenOpcode::ServerTime);
    net::MessageReader couple = client.Expect(GardenOpcode::RequestCoupleInfo);
    ASSERT_EQ(couple.ReadByte(), 0);
    ASSERT_EQ(couple.ReadDWord(), wedding_);
    ASSERT_EQ(client.ExpectResult(GardenOpcode::ServerTime), 0);
  }

  // The couple lookup must have succeeded on this connection first, or the load is refused with 3.
  // Field 0 loads the garden; field 1 is refused with 4.
  void SendLoadGarden(GardenClient& client, std::uint32_t weddingSN, std::uint8_t field = 0) {
    client.Send(GardenOpcode::LoadGarden, Fields().DWord(weddingSN).DWord(0).DWord(0).Byte(field));
  }

  // The whole entry; returns the observer count of its LoadObserver push.
  std::uint8_t Enter(GardenClient& client, std::uint32_t userSN, std::uint32_t key,
                     const std::string& name) {
    LogInAndFindCouple(client, userSN, key, name);
    SendLoadGarden(client, wedding_);
    // These are EXPECT checks because gtest's ASSERT macros return without a value and cannot be
    // used in a function that returns one.
    EXPECT_EQ(client.ExpectResult(GardenOpcode::LoadGarden), 0);
    net::MessageReader observer = client.Expect(GardenOpcode::LoadObserver);
    EXPECT_EQ(observer.ReadByte(), 0);
    // The count is the third byte. The one before it is read just to get past it.
    observer.ReadByte();
    const std::uint8_t count = observer.ReadByte();
    // The rest of the entry is read here so that a later Expect or Quiet on this client deals with
    // what happened after the entry.
    client.Expect(GardenOpcode::UpdateGardenPoint);
    EXPECT_EQ(client.ExpectResult(GardenOpcode::ServerItemList), 0);
    EXPECT_EQ(client.ExpectResult(GardenOpcode::SpecialItem), 0);
    return count;
  }

  // Members are destroyed in reverse order, so server_ stops before world_ and the store it was
  // given go away. Keep world_ declared first.
  TestWorld world_;
  std::uint32_t alice_ = 0;
  std::uint32_t bob_ = 0;
  std::uint32_t wedding_ = 0;
  std::uint32_t aliceKey_ = 0;
  std::uint32_t bobKey_ = 0;
  std::unique_ptr<GardenServer> server_;
};

// The couple has no stored garden, so the load must create one from the rules. Most answers are
// read to their last byte, so a field added to or dropped from them fails here.
TEST_F(GardenServerTest, TheEntryChainOfAFirstVisit) {
  auto client = Connect();
  Login(*client, alice_, aliceKey_);
  net::MessageReader login = client->Expect(GardenOpcode::Login);
  EXPECT_EQ(login.ReadByte(), 0);
  // The three figures equal the untouched wallet of {1000, 200, 30} in the shop tests: Dens, Cash
  // and Event Cash.
  EXPECT_EQ(login.ReadDWord(), 1000u);
  EXPECT_EQ(login.ReadDWord(), 200u);
  EXPECT_EQ(login.ReadDWord(), 30u);
  EXPECT_TRUE(login.atEnd());

  client->Send(GardenOpcode::RequestCoupleInfo, Fields().SafeString("Alice"));
  client->Send(GardenOpcode::ServerTime);
  net::MessageReader couple = client->Expect(GardenOpcode::RequestCoupleInfo);
  EXPECT_EQ(couple.ReadByte(), 0);
  EXPECT_EQ(couple.ReadDWord(), wedding_);
  EXPECT_EQ(couple.ReadDWord(), alice_);
  EXPECT_EQ(couple.ReadDWord(), bob_);
  EXPECT_TRUE(couple.atEnd());
  net::MessageReader time = client->Expect(GardenOpcode::ServerTime);
  EXPECT_EQ(time.ReadByte(), 0);
  // The time of day moves on while the test runs, so only the ranges are checked: hours up to 23,
  // minutes and seconds up to 59.
  EXPECT_LT(time.ReadWord(), 24);
  EXPECT_LT(time.ReadWord(), 60);
  EXPECT_LT(time.ReadWord(), 60);
  EXPECT_TRUE(time.atEnd());

  SendLoadGarden(*client, wedding_);
  net::MessageReader garden = client->Expect(GardenOpcode::LoadGarden);
  // The fixture started the server with default rules too, so comparing with a default object
  // keeps the test right when a default changes.
  const GardenRules rules;
  EXPECT_EQ(garden.ReadByte(), 0);
  EXPECT_EQ(garden.ReadDWord(), 0u);  // garden points
  EXPECT_EQ(garden.ReadDWord(), rules.startWater);
  garden.ReadByte();
  EXPECT_EQ(garden.ReadDWord(), rules.startFertilizer);
  EXPECT_EQ(garden.ReadDWord(), rules.startVitamin);

  net::MessageReader observer = client->Expect(GardenOpcode::LoadObserver);
  EXPECT_EQ(observer.ReadByte(), 0);
  observer.ReadByte();
  // The entering client counts itself, so a lone visitor sees 1.
  EXPECT_EQ(observer.ReadByte(), 1);
  EXPECT_TRUE(observer.atEnd());
  net::MessageReader points = client->Expect(GardenOpcode::UpdateGardenPoint);
  points.ReadByte();
  EXPECT_EQ(points.ReadDWord(), 0u);
  net::MessageReader items = client->Expect(GardenOpcode::ServerItemList);
  EXPECT_EQ(items.ReadByte(), 0);
  EXPECT_EQ(items.ReadDWord(), 0u);
  net::MessageReader special = client->Expect(GardenOpcode::SpecialItem);
  EXPECT_EQ(special.ReadByte(), 0);
  // The result and five more bytes are the whole push. The last of them is the second page flag,
  // which the stored garden test reads.
  special.Skip(5);
  EXPECT_TRUE(special.atEnd());

  // This request is allowed only now that the garden is loaded. On a first visit the spin and
  // recharge counters stand at the daily numbers of the rules, with two zero bytes between them.
  client->Send(GardenOpcode::GachaKingWormInfo);
  net::MessageReader gacha = client->Expect(GardenOpcode::GachaKingWormInfo);
  EXPECT_EQ(gacha.ReadByte(), 0);
  EXPECT_EQ(gacha.ReadByte(), rules.dailyGachaSpins);
  EXPECT_EQ(gacha.ReadByte(), 0);
  EXPECT_EQ(gacha.ReadByte(), 0);
  EXPECT_EQ(gacha.ReadByte(), rules.dailyGoldenSpins);
  EXPECT_EQ(gacha.ReadByte(), rules.dailyGachaRecharges);
  EXPECT_EQ(gacha.ReadByte(), rules.dailyGoldenRecharges);
  EXPECT_TRUE(gacha.atEnd());

  // The starting garden was saved.
  EXPECT_TRUE(GardenStore(world_.store().Path()).Load(wedding_));
}

// The garden is written through a second store on the same file after the server has started, so
// this also shows that the server reads it at load time.
TEST_F(GardenServerTest, LoadsTheCouplesStoredGarden) {
  // Expiries are counted in garden seconds, so they are built from the server's own clock and not
  // from the system time.
  const GardenSeconds now = server_->Clock().Now();
  GardenState stored;
  stored.dwGardenPoint = 77;
  stored.myFlowerData.resize(2);
  stored.myFlowerData[1].byFlowerID = 5;
  // One good has three hours left and the other ran out ten seconds ago, so the item list must
  // hold the first alone.
  stored.myItem = {{367, now + 3 * 3600}, {214, now - 10}};
  stored.bySecondPage = 1;
  stored.byKingWorm = 1;
  // Starting the day now makes the stored 8 belong to the current day. The answer must then repeat
  // it and not hand out the daily number afresh.
  stored.gachaDayStartedAt = now;
  stored.byGachaCount = 8;
  GardenStore(world_.store().Path()).Replace(wedding_, stored);

  auto client = Connect();
  LogInAndFindCouple(*client, alice_, aliceKey_, "alice");  // the login name serves too
  SendLoadGarden(*client, wedding_);
  net::MessageReader garden = client->Expect(GardenOpcode::LoadGarden);
  EXPECT_EQ(garden.ReadByte(), 0);
  EXPECT_EQ(garden.ReadDWord(), 77u);
  // Passes over water, the single byte after it, fertilizer, vitamin and one more DWord, 17 bytes
  // in all.
  garden.Skip(4 + 1 + 4 + 4 + 4);
  EXPECT_EQ(garden.ReadDWord(), 0u);
  EXPECT_EQ(garden.ReadDWord(), 0u);
  EXPECT_EQ(garden.ReadDWord(), 0u);
  garden.Skip(3);
  EXPECT_EQ(garden.ReadByte(), 0);  // bugs
  // The reads below are meaningful only if two plants follow, hence ASSERT.
  ASSERT_EQ(garden.ReadByte(), 2);  // plants
  // A plant takes 17 bytes here and starts with its flower ID. Only the second plant was given ID
  // 5, so reading 5 proves both the record size and the order.
  garden.Skip(17);                  // the first plant
  EXPECT_EQ(garden.ReadByte(), 5);

  client->Expect(GardenOpcode::LoadObserver);
  net::MessageReader points = client->Expect(GardenOpcode::UpdateGardenPoint);
  points.ReadByte();
  EXPECT_EQ(points.ReadDWord(), 77u);
  net::MessageReader items = client->Expect(GardenOpcode::ServerItemList);
  EXPECT_EQ(items.ReadByte(), 0);
  ASSERT_EQ(items.ReadDWord(), 1u);  // the expired love-check good is left out
  EXPECT_EQ(items.ReadDWord(), 367u);
  items.ReadSafeString();
  const std::uint32_t left = items.ReadDWord();
  // The time left is sent in seconds. Three hours are 10800, and the clock has run a little since
  // the expiry was set, so anything above 10740 and up to 10800 passes.
  EXPECT_GT(left, 3u * 3600 - 60);
  EXPECT_LE(left, 3u * 3600);
  net::MessageReader special = client->Expect(GardenOpcode::SpecialItem);
  special.Skip(5);
  EXPECT_EQ(special.ReadByte(), 1);  // second page

  client->Send(GardenOpcode::GachaKingWormInfo);
  net::MessageReader gacha = client->Expect(GardenOpcode::GachaKingWormInfo);
  EXPECT_EQ(gacha.ReadByte(), 0);
  EXPECT_EQ(gacha.ReadByte(), 8);  // today's counters were given already
  EXPECT_EQ(gacha.ReadByte(), 1);  // king worm
}

// Each refusal is a single result byte, without the wallet figures of an accepted login, and then
// the server closes the connection.
TEST_F(GardenServerTest, RefusedLoginsCarryTheirCodeAndCloseTheConnection) {
  const std::uint32_t carol = world_.AddUser(TestWorld::UserSpec("carol").NoVip());
  const std::uint32_t carolKey = world_.store().Tokens().IssueCcuKey(carol);
  const std::uint32_t dave = world_.AddUser(TestWorld::UserSpec("dave"));
  const std::uint32_t daveKey = world_.store().Tokens().IssueCcuKey(dave);
  // Dave holds a properly issued key, so the 6 he gets comes from the ban and not from a key
  // mismatch. Carol's key is valid in the same way, which leaves the missing VIP as her only
  // obstacle.
  world_.store().Accounts().SetBan(dave, true, "spam");
  struct Case {
    const char* name;
    std::uint32_t userSN;
    std::uint32_t key;
    std::uint8_t result;
  };
  // Flipping the lowest bit of Alice's key gives a value that differs from the real one whatever
  // key was issued.
  const Case cases[] = {
      {"unknown user", 4242, 1, 2},
      {"wrong key", alice_, aliceKey_ ^ 1, 8},
      {"banned", dave, daveKey, 6},
      {"no VIP", carol, carolKey, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A refusal ends the connection, so every case needs a new one.
    auto client = Connect();
    Login(*client, c.userSN, c.key);
    net::MessageReader reply = client->Expect(GardenOpcode::Login);
    EXPECT_EQ(reply.ReadByte(), c.result);
    EXPECT_TRUE(reply.atEnd());
    EXPECT_TRUE(client->WaitForDisconnect());
  }
}

TEST_F(GardenServerTest, AnExpiredSessionKeyGivesEight) {
  // Moves the world's time on without waiting. The key was issued in the fixture's constructor and
  // is now 13 hours old, which gives the same code as a wrong key.
  world_.Advance(std::chrono::hours(13));
  auto client = Connect();
  Login(*client, alice_, aliceKey_);
  EXPECT_EQ(client->ExpectResult(GardenOpcode::Login), 8);
  EXPECT_TRUE(client->WaitForDisconnect());
}

// Walks one connection through requests that come too early, twice or with wrong values. It must
// stay usable after each of them, since the correct request at the end still has to succeed.
TEST_F(GardenServerTest, OutOfPlaceEntryRequestsAreIgnoredOrRefused) {
  const std::uint32_t single = world_.AddUser(TestWorld::UserSpec("single").Game("Single"));
  const std::uint32_t singleKey = world_.store().Tokens().IssueCcuKey(single);
  {
    auto client = Connect();
    Login(*client, single, singleKey);
    ASSERT_EQ(client->ExpectResult(GardenOpcode::Login), 0);
    // The name is the user's own, so the 7 means that no couple was found.
    client->Send(GardenOpcode::RequestCoupleInfo, Fields().SafeString("Single"));
    EXPECT_EQ(client->ExpectResult(GardenOpcode::RequestCoupleInfo), 7);
    // Without a couple there is no garden to load.
    SendLoadGarden(*client, wedding_);
    EXPECT_EQ(client->ExpectResult(GardenOpcode::LoadGarden), 3);
  }
  auto client = Connect();
  Login(*client, alice_, aliceKey_);
  ASSERT_EQ(client->ExpectResult(GardenOpcode::Login), 0);
  // A repeated login is ignored and the first one stands: the requests below still work on this
  // connection.
  Login(*client, alice_, aliceKey_);
  EXPECT_EQ(client->ExpectResult(GardenOpcode::Login), GardenResult::Ignored);
  // The name must belong to the logged-in user. Bob is Alice's partner and still refused, and the
  // refusal leaves the couple unknown for the load that follows.
  client->Send(GardenOpcode::RequestCoupleInfo, Fields().SafeString("Bob"));
  EXPECT_EQ(client->ExpectResult(GardenOpcode::RequestCoupleInfo), 3);
  SendLoadGarden(*client, wedding_);  // the couple is not known yet
  EXPECT_EQ(client->ExpectResult(GardenOpcode::LoadGarden), 3);
  client->Send(GardenOpcode::RequestCoupleInfo, Fields().SafeString("Alice"));
  EXPECT_EQ(client->ExpectResult(GardenOpcode::RequestCoupleInfo), 0);
  // Now the couple is known, so this refusal comes from a wedding number that is not hers.
  SendLoadGarden(*client, wedding_ + 1);
  EXPECT_EQ(client->ExpectResult(GardenOpcode::LoadGarden), 3);
  SendLoadGarden(*client, wedding_, 1);
  EXPECT_EQ(client->ExpectResult(GardenOpcode::LoadGarden), 4);
  SendLoadGarden(*client, wedding_);
  EXPECT_EQ(client->ExpectResult(GardenOpcode::LoadGarden), 0);
  // The four pushes of the successful load are taken off first, then a second load on the same
  // connection is ignored.
  client->Expect(GardenOpcode::LoadObserver);
  client->Expect(GardenOpcode::UpdateGardenPoint);
  client->Expect(GardenOpcode::ServerItemList);
  client->Expect(GardenOpcode::SpecialItem);
  SendLoadGarden(*client, wedding_);
  EXPECT_EQ(client->ExpectResult(GardenOpcode::LoadGarden), GardenResult::Ignored);
}

// An unserved opcode is not a protocol fault: even before login it gets an answer and a warning,
// and the connection can still log in.
TEST_F(GardenServerTest, AnOpcodeWithoutAHandlerIsAnsweredAsNotServed) {
  LogCapture log;
  auto client = Connect();
  client->Send(240, Fields().Byte(1));
  net::MessageReader reply = client->Expect(240);
  EXPECT_EQ(reply.ReadByte(), GardenResult::NotServed);
  EXPECT_TRUE(reply.atEnd());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "opcode 240 is not served"));
  Login(*client, alice_, aliceKey_);
  EXPECT_EQ(client->ExpectResult(GardenOpcode::Login), 0);
}

TEST_F(GardenServerTest, ProtocolFaultsCloseOnlyTheirConnection) {
  struct Case {
    const char* name;
    Bytes message;
  };
  // A valid request is spoiled in one byte. The first two bytes are the length and the third is
  // the marker, which is 200 in a proper message.
  Bytes noMarker = testing::GardenRequest(GardenOpcode::ServerTime);
  noMarker[2] = 201;
  // The message without an opcode is just a length of 3, low byte first and counting itself, and
  // the marker. The two login cases miss the exact size in both directions, since a login must
  // have neither bytes left over nor fields lacking.
  const Case cases[] = {
      {"couple information before login",
       testing::GardenRequest(GardenOpcode::RequestCoupleInfo, Fields().SafeString("Alice"))},
      {"slot machine counters before login",
       testing::GardenRequest(GardenOpcode::GachaKingWormInfo)},
      {"no garden marker", noMarker},
      {"no opcode", Bytes{3, 0, 200}},
      {"login with a byte too many",
       testing::GardenRequest(GardenOpcode::Login,
                              Fields().DWord(alice_).DWord(aliceKey_).Byte(0).Byte(0))},
      {"login cut short", testing::GardenRequest(GardenOpcode::Login, Fields().DWord(alice_))},
  };
  // A second, logged-in connection stays open through all the faults and must still be served at
  // the end.
  auto bystander = Connect();
  Login(*bystander, bob_, bobKey_);
  ASSERT_EQ(bystander->ExpectResult(GardenOpcode::Login), 0);
  // Capturing starts after the bystander's login, so the log holds what the faulty connections
  // caused.
  LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto client = Connect();
    client->SendRaw(c.message);
    EXPECT_TRUE(client->WaitForDisconnect());
  }
  // Faults that close a peer are warned of once an interval, not once each.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Garden Server]"));
  // The three wordings are added up because the limit is shared between kinds of fault. Four of
  // the cases could each produce one of them, yet a single warning is expected.
  EXPECT_EQ(testing::WarningsWith(log, "before the garden entry reached it") +
                testing::WarningsWith(log, "without the garden marker") +
                testing::WarningsWith(log, "has no opcode"),
            1u);
  bystander->Send(GardenOpcode::ServerTime);
  EXPECT_EQ(bystander->ExpectResult(GardenOpcode::ServerTime), 0);
}

// Login and couple are in order and only LoadGarden is left out. The request is then treated as a
// fault that closes the connection, not as one refused with a code.
TEST_F(GardenServerTest, SlotMachineCountersNeedTheGardenLoaded) {
  auto client = Connect();
  LogInAndFindCouple(*client, alice_, aliceKey_, "Alice");
  client->Send(GardenOpcode::GachaKingWormInfo);
  EXPECT_TRUE(client->WaitForDisconnect());
}

TEST_F(GardenServerTest, BothPartnersInTheGardenGetTheCouplesPushes) {
  auto alice = Connect();
  auto bob = Connect();
  // Alice enters alone and is told 1. Bob's own push already includes both of them.
  EXPECT_EQ(Enter(*alice, alice_, aliceKey_, "Alice"), 1);
  EXPECT_EQ(Enter(*bob, bob_, bobKey_, "Bob"), 2);
  // Bob's arrival reached Alice as a new observer count.
  net::MessageReader observer = alice->Expect(GardenOpcode::LoadObserver);
  // Passes over the result and the byte after it to reach the count.
  observer.Skip(2);
  EXPECT_EQ(observer.ReadByte(), 2);

  // A push for the couple, from another thread, reaches both.
  std::thread pusher([this] {
    server_->PushToCouple(wedding_, Encode(wire::UpdateGardenPointPush{0, 99}));
  });
  // Joining first makes sure the push was handed over before the clients read. A thread object
  // destroyed while still joinable would also end the whole process.
  pusher.join();
  for (GardenClient* partner : {alice.get(), bob.get()}) {
    net::MessageReader points = partner->Expect(GardenOpcode::UpdateGardenPoint);
    points.ReadByte();
    EXPECT_EQ(points.ReadDWord(), 99u);
  }
  EXPECT_EQ(server_->ObserverCount(wedding_), 2);

  // Bob leaves: Alice is told, and pushes reach her alone.
  bob.reset();
  net::MessageReader left = alice->Expect(GardenOpcode::LoadObserver);
  left.Skip(2);
  EXPECT_EQ(left.ReadByte(), 1);
  // After the new count nothing more may arrive at Alice.
  EXPECT_TRUE(alice->Quiet());
}

TEST_F(GardenServerTest, PartnersInTheGardenShowInTheLoadAnswer) {
  auto alice = Connect();
  Enter(*alice, alice_, aliceKey_, "Alice");
  auto bob = Connect();
  LogInAndFindCouple(*bob, bob_, bobKey_, "Bob");
  SendLoadGarden(*bob, wedding_);
  net::MessageReader garden = bob->Expect(GardenOpcode::LoadGarden);
  ASSERT_EQ(garden.ReadByte(), 0);
  // The part before these bytes varies in length with the garden, so the last five are located
  // from the end of the message.
  garden.Skip(garden.remaining() - 5);
  // Alice is inside and Bob is still loading, so the closing bytes describe a garden with his
  // partner present.
  for (const int expected : {0, 1, 1, 1, 0}) {
    EXPECT_EQ(garden.ReadByte(), expected);
  }
}

TEST_F(GardenServerTest, ANewerLoginOfTheSameUserReplacesTheOlderConnection) {
  auto partner = Connect();
  // Bob is inside as a witness: the observer counts pushed to him show when Alice's older
  // connection leaves.
  Enter(*partner, bob_, bobKey_, "Bob");
  auto first = Connect();
  Enter(*first, alice_, aliceKey_, "Alice");
  // Takes off the push for Alice's arrival, so the next one read is about the replacement.
  partner->Expect(GardenOpcode::LoadObserver);  // 2

  auto second = Connect();
  // The same key logs in a second time, so using a key does not consume it.
  Login(*second, alice_, aliceKey_);
  EXPECT_EQ(second->ExpectResult(GardenOpcode::Login), 0);
  EXPECT_TRUE(first->WaitForDisconnect());
  net::MessageReader observer = partner->Expect(GardenOpcode::LoadObserver);
  observer.Skip(2);
  // The newer connection has logged in but not loaded the garden, so it is not an observer and Bob
  // alone is counted.
  EXPECT_EQ(observer.ReadByte(), 1);
  // Dropping the older connection must not take the user's registry entry with it, because that
  // entry now belongs to the newer one.
  EXPECT_EQ(server_->Registry().ConnectionOfUser(alice_).has_value(), true);
}

TEST_F(GardenServerTest, TheGardenClockRunsAtItsSpeedAndNeverGoesBack) {
  GardenRules fast;
  // At 3600 garden seconds to a real second, the sleep of 50 ms below is worth at least 180. The
  // checks ask for 150 to leave room for rounding.
  fast.clockSpeed = 3600;
  StartServer(fast);
  const GardenSeconds start = server_->Clock().Now();
  std::this_thread::sleep_for(50ms);
  EXPECT_GE(server_->Clock().Now() - start, 150);
  // Stopping writes the clock to the settings. The saved value must include the time that passed,
  // not just the start.
  server_->Stop();
  const std::optional<std::string> saved = world_.store().GetSetting(ServiceSettings::kGardenClock);
  ASSERT_TRUE(saved);
  EXPECT_GE(std::stoll(*saved), start + 150);

  // The restart runs at the default speed but picks up from the saved value, so stored expiries
  // keep their meaning over a restart.
  StartServer();
  EXPECT_GE(server_->Clock().Now(), std::stoll(*saved));

  // A clock the program shares is used as it is.
  const GardenClock shared(1.0, 2'000'000'000);
  // Built by hand because StartServer passes rules and no clock.
  server_.reset();
  GardenServerOptions options;
  options.clock = &shared;
  server_ = std::make_unique<GardenServer>(options, world_.store());
  EXPECT_GE(server_->Clock().Now(), 2'000'000'000);
  // The shared clock starts at two billion and runs at speed 1.0, so a reading within 100 seconds
  // of that start can hardly come from another clock.
  EXPECT_LT(server_->Clock().Now(), 2'000'000'100);
}

}  // namespace
}  // namespace bloomlet::services
