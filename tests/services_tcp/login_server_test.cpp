/*
 * Runs a LoginServer on loopback over a store seeded with two users, and checks its replies field
 * by field. A request is taken only if a ticket for exactly its bytes is already in the store, so
 * the helpers issue the ticket first and send second. Replies open with a size word, a category
 * and a type: (1, 1) carries a login result, (1, 0) a refused version. Tests that need other
 * options build a second LoginServer over the same store.
 */
#include <gtest/gtest.h>

#include "base/log_capture.h"
#include "net/message_reader.h"
#include "net/packet_encryption.h"
#include "service_client.h"
#include "services/login_server/login_server.h"
#include "test_world.h"

namespace bloomlet::services {
namespace {

using testing::Fields;
using testing::LoginRequest;
using testing::ServiceClient;
using testing::TestWorld;

// The version the servers here are configured with; tests that want a version refusal send "1001"
// instead.
constexpr const char* kVersion = "1002";

class LoginServerTest : public ::testing::Test {
 protected:
  // Users and the ban are written before Start, so the server finds them from its first request
  // on.
  LoginServerTest() {
    alice_ = world_.AddUser(TestWorld::UserSpec("alice").Game("Alice"));
    banned_ = world_.AddUser(TestWorld::UserSpec("banned"));
    world_.store().Accounts().SetBan(banned_, true, "cheating");
    LoginServerOptions options;
    options.clientVersion = kVersion;
    // The ids 1 and 4 leave a gap, so a reply that carried list positions instead of ids would
    // fail the checks. The addresses below all differ for the same reason: two swapped fields
    // cannot pass.
    options.gameServers = {{1, "Rose", 2}, {4, "Tulip", 0}};
    options.mainGameServerId = 4;
    options.mainGameServerAddress = "127.0.0.2";
    options.communityAddress = "127.0.0.3";
    options.diaryAddress = "127.0.0.4";
    options.diaryPort = 777;
    options.gardenAddresses = {"127.0.0.5"};
    options.gardenPort = 4567;
    // A minute is far longer than the 300 ms a test listens for silence, so a held-back login
    // cannot slip through in that window.
    options.loginFailures.firstDelay = std::chrono::minutes(1);
    server_ = std::make_unique<LoginServer>(options, world_.store());
    server_->Start();
  }

  // Gives a new connection per call, which tests need because a refused login ends the one it came
  // on.
  std::unique_ptr<ServiceClient> Connect() {
    return testing::ConnectToCategorizedServer(server_->Port());
  }

  // Sends a login request the way the relay hands it over: with its ticket.
  static void SendRelayed(ServiceClient& client, TestWorld& world, const std::string& loginId,
                          const std::string& password, const std::string& version = kVersion) {
    // One buffer serves both the ticket and the send: a request built anew could carry another
    // counter and would then miss its ticket.
    const Bytes request = LoginRequest(client.NextCounter(), loginId, password, version);
    // The ticket must be in the store before the bytes go out, or the server could read the
    // request first and close the connection.
    world.store().RelayTickets().Issue(RelayTarget::kLoginServer, request, 0);
    client.Send(request);
  }

  // The reply's category and type, leaving the reader at the fields.
  static net::MessageReader Open(const Bytes& reply, std::uint8_t category, std::uint8_t type) {
    // The checks are EXPECT because gtest's fatal assertions do not compile in a function that
    // returns a value; after a mismatch the caller still gets a reader.
    net::MessageReader reader(reply);
    reader.ReadWord();
    EXPECT_EQ(reader.ReadByte(), category);
    EXPECT_EQ(reader.ReadByte(), type);
    return reader;
  }

  TestWorld world_;
  std::uint32_t alice_ = 0;
  std::uint32_t banned_ = 0;
  // Declared after world_ and so destroyed before it: the server goes while the store it was given
  // still exists.
  std::unique_ptr<LoginServer> server_;
};

// Reads the reply in wire order up to its last byte, so an added, missing or moved field fails
// here.
TEST_F(LoginServerTest, ASuccessfulLoginHandsOverTheKeyAndTheServerLists) {
  auto client = Connect();
  SendRelayed(*client, world_, "INPP.alice", TestWorld::kPassword);
  const auto reply = client->Next();
  ASSERT_TRUE(reply);
  net::MessageReader r = Open(*reply, 1, 1);
  EXPECT_EQ(r.ReadByte(), LoginCode::Success);
  const std::uint32_t ccuKey = r.ReadDWord();
  // The key's value is not known ahead, so the store is asked whether it belongs to alice.
  EXPECT_TRUE(world_.store().Tokens().CheckCcuKey(alice_, ccuKey));
  EXPECT_EQ(r.ReadSafeString(), "alice");
  // The count, then id, name and a number for each game server: (1, "Rose", 2) and (4, "Tulip",
  // 0), as configured.
  ASSERT_EQ(r.ReadByte(), 2);
  EXPECT_EQ(r.ReadByte(), 1);
  EXPECT_EQ(r.ReadSafeString(), "Rose");
  EXPECT_EQ(r.ReadByte(), 2);
  EXPECT_EQ(r.ReadByte(), 4);
  EXPECT_EQ(r.ReadSafeString(), "Tulip");
  EXPECT_EQ(r.ReadByte(), 0);
  // The main game server's id, followed by its address, the community address, and the diary's
  // address and port.
  EXPECT_EQ(r.ReadByte(), 4);
  EXPECT_EQ(r.ReadSafeString(), "127.0.0.2");
  EXPECT_EQ(r.ReadSafeString(), "127.0.0.3");
  EXPECT_EQ(r.ReadSafeString(), "127.0.0.4");
  EXPECT_EQ(r.ReadWord(), 777);
  EXPECT_EQ(r.ReadDWord(), alice_);
  // The garden addresses have a count of their own, one here; the garden port comes after them.
  ASSERT_EQ(r.ReadByte(), 1);
  EXPECT_EQ(r.ReadSafeString(), "127.0.0.5");
  EXPECT_EQ(r.ReadWord(), 4567);
  EXPECT_TRUE(r.atEnd());
}

TEST_F(LoginServerTest, RefusalsCarryTheirCodeAndEndTheConnection) {
  struct Case {
    const char* name;
    std::string loginId;
    std::string password;
    std::uint8_t code;
  };
  // The cases run against one server from one address, so their password failures add up. Four
  // expect WrongPassword, and a fourth failure is still answered; a password case added after them
  // could be held back for the fixture's minute. An unknown user gets the same code as a wrong
  // password.
  const Case cases[] = {
      {"wrong password", "INPP.alice", "wrong", LoginCode::WrongPassword},
      {"unknown user", "INPP.nobody", TestWorld::kPassword, LoginCode::WrongPassword},
      {"empty password", "INPP.alice", "", LoginCode::WrongPassword},
      {"banned", "INPP.banned", TestWorld::kPassword, LoginCode::Banned},
      {"space in the name", "INPP.al ice", TestWorld::kPassword, LoginCode::InvalidUserName},
      {"no kind prefix", "alice", TestWorld::kPassword, LoginCode::InvalidUserName},
      {"empty name", "INPP.", TestWorld::kPassword, LoginCode::InvalidUserName},
      {"name too long", "INPP." + std::string(40, 'a'), TestWorld::kPassword,
       LoginCode::InvalidUserName},
      {"Facebook login without a token", "INFB.alice", "made-up", LoginCode::WrongPassword},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto client = Connect();
    SendRelayed(*client, world_, c.loginId, c.password);
    const auto reply = client->Next();
    ASSERT_TRUE(reply);
    net::MessageReader r = Open(*reply, 1, 1);
    EXPECT_EQ(r.ReadByte(), c.code);
    // A refusal ends with its code; the key and the lists are left out.
    EXPECT_TRUE(r.atEnd());
    EXPECT_TRUE(client->WaitForDisconnect());
  }
}

// The login code a relayed login from the loopback address `from` gets.
std::optional<std::uint8_t> LoginCodeFrom(std::uint16_t port, TestWorld& world, const char* from,
                                          const std::string& loginId, const std::string& password) {
  testing::RawConnection raw(port, from);
  const Bytes request = LoginRequest(1, loginId, password, kVersion);
  world.store().RelayTickets().Issue(RelayTarget::kLoginServer, request, 0);
  raw.Send(request);
  const auto head = raw.Read(2);
  // The empty result compares unequal to any code, so a missing reply fails the caller's EXPECT_EQ
  // without a crash.
  if (!head) {
    return std::nullopt;
  }
  // The size word is little-endian and counts itself: a head of 0x2C 0x01 gives 44 + 256 = 300,
  // which leaves 298 bytes to read.
  const std::size_t size = (*head)[0] | ((*head)[1] << 8);
  const auto rest = raw.Read(size - 2);
  if (!rest) {
    return std::nullopt;
  }
  // Decrypt is given the whole frame, so the size word read earlier is put back in front of the
  // rest.
  Bytes frame = *head;
  frame.insert(frame.end(), rest->begin(), rest->end());
  const auto payload = net::PacketEncryption::Decrypt(frame);
  // Bytes 0 and 1 are the size, 2 the category, 3 the type and 4 the code, so five bytes are the
  // least that holds a code.
  if (!payload || payload->size() < 5) {
    return std::nullopt;
  }
  return (*payload)[4];
}

TEST_F(LoginServerTest, RepeatedFailuresSlowDownTheAddressAndTheAccount) {
  // carol has no failures of her own, which lets the address delay be tested apart from the
  // account delay.
  const std::uint32_t carol = world_.AddUser(TestWorld::UserSpec("carol"));
  ASSERT_NE(carol, 0u);
  // Three tries are free; the fourth wrong one closes the address and the
  // account for a minute.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(LoginCodeFrom(server_->Port(), world_, "127.0.0.1", "INPP.alice", "wrong"),
              LoginCode::WrongPassword)
        << i;
  }
  // A right password of a slowed-down address or account waits its turn: it
  // is not answered now, and never as a wrong one.
  for (const auto& [from, user] : {std::pair{"127.0.0.1", "carol"}, {"127.0.0.2", "alice"}}) {
    // A raw connection with a short wait, because silence is the expected outcome: the first pair
    // meets the closed address, the second the closed account.
    testing::RawConnection raw(server_->Port(), from);
    const Bytes request =
        LoginRequest(1, std::string("INPP.") + user, TestWorld::kPassword, kVersion);
    world_.store().RelayTickets().Issue(RelayTarget::kLoginServer, request, 0);
    raw.Send(request);
    EXPECT_FALSE(raw.Read(2, std::chrono::milliseconds(300))) << from << " " << user;
  }
  // Another address and another account are not held back.
  EXPECT_EQ(LoginCodeFrom(server_->Port(), world_, "127.0.0.2", "INPP.carol", TestWorld::kPassword),
            LoginCode::Success);
}

TEST_F(LoginServerTest, ASlowedDownLoginIsCheckedOnceItsTurnComes) {
  LoginServerOptions options;
  options.clientVersion = kVersion;
  // Short enough that a held-back login gets its reply while LoginCodeFrom is still waiting for
  // it.
  options.loginFailures.firstDelay = std::chrono::milliseconds(300);
  LoginServer quick(options, world_.store());
  quick.Start();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(LoginCodeFrom(quick.Port(), world_, "127.0.0.3", "INPP.alice", "wrong"),
              LoginCode::WrongPassword);
  }
  // Three more addresses guessed wrong; the right password still logs in.
  EXPECT_EQ(LoginCodeFrom(quick.Port(), world_, "127.0.0.4", "INPP.alice", "wrong"),
            LoginCode::WrongPassword);
  // The address is new, so what can hold this login back is alice's account.
  EXPECT_EQ(LoginCodeFrom(quick.Port(), world_, "127.0.0.5", "INPP.alice", TestWorld::kPassword),
            LoginCode::Success);
  // Back at the address of the first four failures, which must not stay shut once its delay is
  // over.
  EXPECT_EQ(LoginCodeFrom(quick.Port(), world_, "127.0.0.3", "INPP.alice", TestWorld::kPassword),
            LoginCode::Success);
}

// A slow password check runs beside the loop: a request that needs no
// hashing is answered while it runs.
TEST_F(LoginServerTest, APasswordCheckDoesNotHoldUpOtherPeers) {
  // A second Store on the same file writes this one password hash with 500,000 iterations, so that
  // checking it takes long enough for another request to overtake it.
  StoreOptions slowHashes;
  slowHashes.path = world_.store().Path();
  slowHashes.hashIterations = 500'000;
  const std::uint32_t slow = world_.AddUser(TestWorld::UserSpec("slow"));
  Store(slowHashes).Accounts().SetPassword(slow, TestWorld::kPassword);

  // The slow login must be sent first; in the other order the test would show nothing about
  // overtaking.
  auto waiting = Connect();
  SendRelayed(*waiting, world_, "INPP.slow", TestWorld::kPassword);
  auto other = Connect();
  // The old version is refused without a look at the password, so this reply needs no hashing.
  SendRelayed(*other, world_, "INPP.alice", TestWorld::kPassword, "1001");
  const auto refused = other->Next();
  ASSERT_TRUE(refused);
  EXPECT_EQ(Open(*refused, 1, 0).ReadByte(), kLoginVersionRefused);
  // A wait of zero looks at what has already arrived, which must be nothing yet.
  EXPECT_FALSE(waiting->Next(std::chrono::milliseconds(0)))
      << "the slow login was answered first: its check held up the loop";
  const auto accepted = waiting->Next(std::chrono::seconds(60));
  ASSERT_TRUE(accepted);
  EXPECT_EQ(Open(*accepted, 1, 1).ReadByte(), LoginCode::Success);
}

TEST_F(LoginServerTest, ARefusedVersionKeepsTheConnection) {
  auto client = Connect();
  SendRelayed(*client, world_, "INPP.alice", TestWorld::kPassword, "1001");
  const auto refused = client->Next();
  ASSERT_TRUE(refused);
  net::MessageReader r = Open(*refused, 1, 0);
  EXPECT_EQ(r.ReadByte(), kLoginVersionRefused);
  EXPECT_TRUE(r.atEnd());

  // Sent on the same client: unlike a refused password, a refused version leaves the connection
  // usable.
  SendRelayed(*client, world_, "INPP.alice", TestWorld::kPassword);
  const auto accepted = client->Next();
  ASSERT_TRUE(accepted);
  EXPECT_EQ(Open(*accepted, 1, 1).ReadByte(), LoginCode::Success);
}

TEST_F(LoginServerTest, AFacebookTokenLogsInOnce) {
  // The token travels in the password field, and the "INFB." prefix in place of "INPP." marks it
  // as one.
  const std::string token = world_.store().Tokens().IssueFacebookToken(alice_);
  auto first = Connect();
  SendRelayed(*first, world_, "INFB.alice", token);
  const auto accepted = first->Next();
  ASSERT_TRUE(accepted);
  net::MessageReader r = Open(*accepted, 1, 1);
  EXPECT_EQ(r.ReadByte(), LoginCode::Success);
  EXPECT_TRUE(world_.store().Tokens().CheckCcuKey(alice_, r.ReadDWord()));

  // The first login spent the token, so the same bytes now count as a wrong password.
  auto again = Connect();
  SendRelayed(*again, world_, "INFB.alice", token);
  const auto refused = again->Next();
  ASSERT_TRUE(refused);
  EXPECT_EQ(Open(*refused, 1, 1).ReadByte(), LoginCode::WrongPassword);
}

TEST_F(LoginServerTest, RequestsThatDidNotPassTheRelayAreRefused) {
  LogCapture log;
  auto client = Connect();
  client->Send(LoginRequest(client->NextCounter(), "INPP.alice", TestWorld::kPassword, kVersion));
  EXPECT_TRUE(client->WaitForDisconnect());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "did not pass the relay"));

  // A ticket is good for one request: the same bytes again are refused.
  auto replay = Connect();
  // The fixed counter 1 makes a request that can be sent twice with identical bytes.
  const Bytes request = LoginRequest(1, "INPP.alice", TestWorld::kPassword, kVersion);
  world_.store().RelayTickets().Issue(RelayTarget::kLoginServer, request, alice_);
  replay->Send(request);
  // Waiting for the first reply makes sure the ticket is used up before the repeat goes out.
  ASSERT_TRUE(replay->Next());
  auto second = Connect();
  second->Send(request);
  EXPECT_TRUE(second->WaitForDisconnect());
}

TEST_F(LoginServerTest, ServerListsTooLongForOneReplyAreRefusedAtTheStart) {
  LoginServerOptions options;
  // With id, length byte, name and number an entry takes 1 + 1 + 40 + 1 = 43 bytes, so 40 of them
  // need 1720. The constructor throws, before any Start.
  options.gameServers.assign(40, GameServerEntry{1, std::string(40, 's'), 0});
  EXPECT_THROW(LoginServer(options, world_.store()), std::invalid_argument);
}

TEST_F(LoginServerTest, MalformedOrUnknownRequestsCloseTheConnection) {
  struct Case {
    const char* name;
    Bytes request;
  };
  Bytes truncated = LoginRequest(1, "INPP.alice", TestWorld::kPassword, kVersion);
  truncated.resize(truncated.size() - 2);
  // The size is set to match the shortened bytes, so the request arrives as a whole frame and
  // fails on its fields. Writing the low byte is enough while the message stays under 256 bytes.
  truncated[0] = static_cast<Byte>(truncated.size());
  const Case cases[] = {
      {"unknown category", testing::GameRequest(1, 9, 1)},
      {"login request cut short", truncated},
      {"login request with bytes after its fields",
       [] {
         Bytes request = LoginRequest(1, "INPP.alice", "x", kVersion);
         request.push_back(0);
         request[0] = static_cast<Byte>(request.size());
         return request;
       }()},
  };
  // Captures across the whole loop, because the warning count at the end covers the three cases
  // together.
  const LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto client = Connect();
    // With a ticket in place, the connection is closed for what the request holds and not for a
    // missing ticket.
    world_.store().RelayTickets().Issue(RelayTarget::kLoginServer, c.request, 0);
    client->Send(c.request);
    EXPECT_TRUE(client->WaitForDisconnect());
  }
  // One warning stands for the run: a hostile peer cannot flood the log.
  EXPECT_EQ(testing::WarningsWith(log, "[Login Server]"), 1u);
}

}  // namespace
}  // namespace bloomlet::services
