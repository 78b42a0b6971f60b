/*
 * Runs the relay, login and game servers over one store and drives them through loopback clients.
 * A request given to the relay comes back byte for byte and is then sent on to the login or game
 * server, which takes it on the strength of the ticket the relay recorded. Answers and pushes
 * share one relay connection and arrive in order, so a test has to read what it caused before it
 * expects the next message. The first relayed request of a member is preceded by a VipExpiry push,
 * which helpers take as `expiryFirst`.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <thread>

#include "base/log_capture.h"
#include "net/message_reader.h"
#include "service_client.h"
#include "services/tcp/tcp_servers.h"
#include "test_world.h"

namespace bloomlet::services {
namespace {

using testing::Fields;
using testing::GameRequest;
using testing::LoginRequest;
using testing::RelayMessage;
using testing::ServiceClient;
using testing::TestWorld;
using namespace std::chrono_literals;

// Configured as the login server's version and sent in each login request here.
constexpr const char* kVersion = "1002";

// The relay server in front of the real login and game servers.
class RelayServerTest : public ::testing::Test {
 protected:
  RelayServerTest() {
    alice_ = world_.AddUser(TestWorld::UserSpec("alice").Game("Alice"));
    bob_ = world_.AddUser(TestWorld::UserSpec("bob").Game("Bob").Female());
    world_.Marry(alice_, bob_);
    // carol has no membership: she draws the NoVip push and later redeems a code.
    carol_ = world_.AddUser(TestWorld::UserSpec("carol").NoVip());
    TcpServersConfig config;
    config.login.clientVersion = kVersion;
    servers_ = StartTcpServers(config, world_.store());
    relay_ = Connect(servers_->RelayPort(), net::EncryptionType::NULL_);
  }

  // Clients send unencrypted to all three servers; what differs is the receiving side, NULL_ for
  // the relay and Q7KCRYPT for the login and game servers.
  static std::unique_ptr<ServiceClient> Connect(std::uint16_t port,
                                                net::EncryptionType receiveKind) {
    auto client = std::make_unique<ServiceClient>(net::EncryptionType::NULL_, receiveKind);
    EXPECT_TRUE(client->Connect(port));
    return client;
  }

  // The relay server's next message: its code, the reader at its fields.
  net::MessageReader NextFromRelay(std::uint8_t expectedCode) {
    const auto message = relay_->Next();
    EXPECT_TRUE(message);
    // The bytes are kept in messages_ so that they outlive this call along with the reader. A
    // deque leaves its elements in place on push_back, so readers handed out earlier stay valid
    // too.
    messages_.push_back(message.value_or(Bytes{0, 0}));
    net::MessageReader reader(messages_.back());
    // Relay messages have one code byte after the size word, where login and game messages have a
    // category and a type.
    reader.ReadWord();
    EXPECT_EQ(reader.ReadByte(), expectedCode);
    return reader;
  }

  // The tests use server type 0 for the login server and 1 for the game server; the request
  // follows as raw bytes.
  void Relay(std::uint8_t serverType, const Bytes& request) {
    relay_->Send(RelayMessage(RelayCode::Relay, Fields().Byte(serverType).Raw(request)));
  }

  // The bytes of a relay answer (3) for `serverType`, after the expiry push
  // that comes before the first one.
  Bytes RelayedBytes(std::uint8_t serverType, bool expiryFirst) {
    if (expiryFirst) {
      // An expiry later than the store's clock means the membership is still running.
      EXPECT_GT(NextFromRelay(RelayCode::VipExpiry).ReadDWord(), world_.store().Now());
    }
    net::MessageReader r = NextFromRelay(RelayCode::Relay);
    // A zero result, the server type echoed, and then the request itself up to the end of the
    // message.
    EXPECT_EQ(r.ReadByte(), 0);
    EXPECT_EQ(r.ReadByte(), serverType);
    return r.ReadBytes(r.remaining());
  }

  // Logs alice in through the relay and the login server; her CCU key.
  std::uint32_t LogInAlice() {
    const Bytes request = LoginRequest(1, "INPP.alice", TestWorld::kPassword, kVersion);
    Relay(0, request);
    const Bytes relayed = RelayedBytes(0, true);
    // The ticket stands for these exact bytes, so one changed byte would make the login server
    // refuse them.
    EXPECT_EQ(relayed, request);
    auto login = Connect(servers_->LoginPort(), net::EncryptionType::Q7KCRYPT);
    login->Send(relayed);
    const auto reply = login->Next();
    EXPECT_TRUE(reply);
    net::MessageReader r(*reply);
    // Skips the size word, category and type, which leaves the login code and then the key.
    r.Skip(4);
    EXPECT_EQ(r.ReadByte(), 0);
    return r.ReadDWord();
  }

  TestWorld world_;
  std::uint32_t alice_ = 0;
  std::uint32_t bob_ = 0;
  std::uint32_t carol_ = 0;
  // Declared after world_, whose store the servers use, and before relay_, so the client closes
  // first, then the servers, then the store.
  std::unique_ptr<TcpServers> servers_;
  std::unique_ptr<ServiceClient> relay_;
  std::deque<Bytes> messages_;
};

TEST_F(RelayServerTest, RelayedLoginAndGameRequestsAreTakenByTheirServers) {
  const std::uint32_t key = LogInAlice();
  ASSERT_TRUE(world_.store().Tokens().CheckCcuKey(alice_, key));

  // Carries the user id and the key from the login; the answer repeats category 0 and type 22,
  // then gives 1 for the matching pair.
  const Bytes verify = GameRequest(1, 0, 22, Fields().DWord(alice_).DWord(key));
  Relay(1, verify);
  const Bytes relayed = RelayedBytes(1, false);
  EXPECT_EQ(relayed, verify);
  auto game = Connect(servers_->GamePort(), net::EncryptionType::Q7KCRYPT);
  game->Send(relayed);
  const auto reply = game->Next();
  ASSERT_TRUE(reply);
  net::MessageReader r(*reply);
  r.ReadWord();
  EXPECT_EQ(r.ReadByte(), 0);
  EXPECT_EQ(r.ReadByte(), 22);
  EXPECT_EQ(r.ReadByte(), 1);
}

// The file size limit stands in for a full disk: the relay cannot record
// its ticket, yet the login goes on and the login server says why.
TEST_F(RelayServerTest, AFullDiskIsToldByTheLoginServer) {
  auto login = Connect(servers_->LoginPort(), net::EncryptionType::Q7KCRYPT);
  // By default SIGXFSZ would kill the test process at the first write over the limit; ignored, the
  // write fails with an error instead.
  signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // The soft limit drops to one byte while the hard limit stays, as a process may raise its soft
  // limit again up to the hard one. It applies to the whole process, so it reaches the servers
  // running in it.
  const rlimit tight{1, old.rlim_max};
  setrlimit(RLIMIT_FSIZE, &tight);
  const Bytes request = LoginRequest(1, "INPP.alice", TestWorld::kPassword, kVersion);
  Relay(0, request);
  // No expiry push comes ahead of the answer in this case.
  const Bytes relayed = RelayedBytes(0, false);
  login->Send(relayed);
  const auto reply = login->Next();
  // Restored before the first assertion: a failed ASSERT returns from the test at once and would
  // leave the limit on for the tests after it.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, SIG_DFL);
  EXPECT_EQ(relayed, request);
  ASSERT_TRUE(reply);
  net::MessageReader r(*reply);
  r.Skip(4);
  EXPECT_EQ(r.ReadByte(), LoginCode::DiskFull);
}

TEST_F(RelayServerTest, APingIsNotAnswered) {
  relay_->Send(RelayMessage(RelayCode::Ping));
  EXPECT_TRUE(relay_->Quiet(300ms));
  // Shows that the connection outlived the ping. The password is wrong, yet the relay hands the
  // request back, since checking it is the login server's part.
  Relay(0, LoginRequest(1, "INPP.alice", "x", kVersion));
  EXPECT_FALSE(RelayedBytes(0, true).empty());
}

TEST_F(RelayServerTest, AMissingMembershipIsPushedWithTheLoginId) {
  Relay(0, LoginRequest(1, "INPP.carol", TestWorld::kPassword, kVersion));
  // The id comes back as it was sent, prefix included.
  EXPECT_EQ(NextFromRelay(RelayCode::NoVip).ReadSafeString(), "INPP.carol");
}

TEST_F(RelayServerTest, GameRequestsOfAnUnknownUserFailAuthentication) {
  Relay(1, GameRequest(1, 10, 0));
  EXPECT_TRUE(NextFromRelay(RelayCode::AuthenticationFailed).atEnd());
  // Type 7 is neither of the two servers, and gets the same answer as an unknown user. That it is
  // answered at all shows the first failure left the connection open.
  Relay(7, GameRequest(1, 10, 0));
  EXPECT_TRUE(NextFromRelay(RelayCode::AuthenticationFailed).atEnd());
}

TEST_F(RelayServerTest, ABannedUsersGameRequestIsAnsweredWithTheBan) {
  const std::uint32_t key = LogInAlice();
  // The ban is set after the login, so the relay has to look it up again for the next request.
  world_.store().Accounts().SetBan(alice_, true, "cheating");
  Relay(1, GameRequest(1, 0, 22, Fields().DWord(alice_).DWord(key)));
  EXPECT_EQ(NextFromRelay(RelayCode::Banned).ReadSafeString(), "cheating");
}

TEST_F(RelayServerTest, PushesReachTheUsersRelayConnectionFromAnyThread) {
  // The login ties alice to this relay connection, and also takes the expiry push out of the way
  // of the reads below.
  LogInAlice();
  std::thread admin([this] {
    servers_->Relay().PushBan(alice_, "admin ban");
    servers_->Relay().PushVipExpiry(alice_, 123456);
    servers_->Relay().PushNoVip(alice_);
    // carol has no relay connection, so this push goes nowhere; the Quiet check at the end shows
    // it did not land on alice's.
    servers_->Relay().PushBan(carol_, "nobody listens");
  });
  admin.join();
  EXPECT_EQ(NextFromRelay(RelayCode::Banned).ReadSafeString(), "admin ban");
  EXPECT_EQ(NextFromRelay(RelayCode::VipExpiry).ReadDWord(), 123456u);
  EXPECT_EQ(NextFromRelay(RelayCode::NoVip).ReadSafeString(), "INPP.alice");
  EXPECT_TRUE(relay_->Quiet());
}

TEST_F(RelayServerTest, RedemptionResults) {
  const std::string code = world_.store().Accounts().CreateVipCode(30);
  relay_->Send(
      RelayMessage(RelayCode::Redemption, Fields().SafeString("INPP.carol").SafeString(code)));
  // A 30-day code must reach past 29 days, 29 * 86400 = 2,505,600 seconds from now; the day of
  // slack covers time passing during the test. This push comes before the redemption result.
  EXPECT_GT(NextFromRelay(RelayCode::VipExpiry).ReadDWord(), world_.store().Now() + 29 * 86400);
  net::MessageReader redeemed = NextFromRelay(RelayCode::Redemption);
  EXPECT_EQ(redeemed.ReadByte(), RedemptionResult::Redeemed);
  EXPECT_EQ(redeemed.ReadDWord(), 30u);
  EXPECT_TRUE(redeemed.atEnd());

  struct Case {
    const char* name;
    std::string user;
    std::string code;
    std::uint8_t result;
  };
  // The code was spent by carol above. For the unknown user the same spent code gives
  // UnknownAccount, so the account is judged before the code.
  const Case cases[] = {
      {"used code", "INPP.alice", code, RedemptionResult::AlreadyRedeemed},
      {"unknown code", "INPP.alice", "AAAA-BBBB-CCCC-DDDD", RedemptionResult::UnknownCode},
      {"unknown user", "INPP.nobody", code, RedemptionResult::UnknownAccount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    relay_->Send(
        RelayMessage(RelayCode::Redemption, Fields().SafeString(c.user).SafeString(c.code)));
    // A refused redemption brings its result alone, with no expiry push before it and no days
    // after it.
    net::MessageReader r = NextFromRelay(RelayCode::Redemption);
    EXPECT_EQ(r.ReadByte(), c.result);
    EXPECT_TRUE(r.atEnd());
  }
}

TEST_F(RelayServerTest, MalformedMessagesAreRefused) {
  // A relayed request whose size word does not match fails authentication;
  // the connection stays.
  Bytes lying = LoginRequest(1, "INPP.alice", "x", kVersion);
  // One more than the true length, so the inner request no longer fits its own size word.
  lying[0] = static_cast<Byte>(lying[0] + 1);
  Relay(0, lying);
  EXPECT_TRUE(NextFromRelay(RelayCode::AuthenticationFailed).atEnd());

  struct Case {
    const char* name;
    Bytes message;
  };
  const Case cases[] = {
      {"unknown code", RelayMessage(7)},
      {"ping with a payload", RelayMessage(RelayCode::Ping, Fields().Byte(1))},
      {"redemption cut short", RelayMessage(RelayCode::Redemption, Fields().SafeString("x"))},
  };
  const LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case takes a connection of its own because the relay closes it, unlike the failed
    // authentication above.
    auto client = Connect(servers_->RelayPort(), net::EncryptionType::NULL_);
    client->Send(c.message);
    EXPECT_TRUE(client->WaitForDisconnect());
  }
  // One warning stands for the run: a hostile peer cannot flood the log.
  EXPECT_EQ(testing::WarningsWith(log, "[Relay Server]"), 1u);
}

}  // namespace
}  // namespace bloomlet::services
