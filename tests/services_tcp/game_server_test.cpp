/*
 * Drives a running game server through a real connection, from proving a key to entering a
 * channel. A connection first verifies a user number and key, then logs on with the same pair, and
 * only after that are profile, couple level and channel requests served. The fixture marries two
 * users, issues their keys and starts the server on the same store that the tests go on changing.
 * SendRelayed issues a ticket for a request before sending it, Ask adds the reply's header checks,
 * and Verify and LogOn are built on Ask.
 */
#include <gtest/gtest.h>

#include "base/log_capture.h"
#include "net/message_reader.h"
#include "service_client.h"
#include "services/game_server/game_server.h"
#include "test_world.h"

namespace bloomlet::services {
namespace {

using testing::Fields;
using testing::GameRequest;
using testing::ServiceClient;
using testing::TestWorld;
using namespace std::chrono_literals;

class GameServerTest : public ::testing::Test {
 protected:
  GameServerTest() {
    alice_ = world_.AddUser(TestWorld::UserSpec("alice").Game("Alice"));
    bob_ =
        world_.AddUser(TestWorld::UserSpec("bob").Game("Bob").Female().IpBonus(1).HomePremium(1));
    world_.Marry(alice_, bob_, 3, 1234);
    aliceKey_ = world_.store().Tokens().IssueCcuKey(alice_);
    bobKey_ = world_.store().Tokens().IssueCcuKey(bob_);
    GameServerOptions options;
    // Makes 1 to 10 the valid channels; the tests enter both ends and are refused at 0 and 11.
    options.channelCount = 10;
    server_ = std::make_unique<GameServer>(options, world_.store());
    server_->Start();
  }

  std::unique_ptr<ServiceClient> Connect() {
    return testing::ConnectToCategorizedServer(server_->Port());
  }

  void SendRelayed(ServiceClient& client, std::uint8_t category, std::uint8_t type,
                   const Bytes& fields = {}) {
    const Bytes request = GameRequest(client.NextCounter(), category, type, fields);
    // The ticket covers the request's exact bytes and has to exist before they are sent: a request
    // without one gets its connection closed.
    world_.store().RelayTickets().Issue(RelayTarget::kGameServer, request, 0);
    client.Send(request);
  }

  // Sends and returns the reply's reader, checked up to its category and
  // the byte after it.
  net::MessageReader Ask(ServiceClient& client, std::uint8_t category, std::uint8_t type,
                         const Bytes& fields, std::uint8_t replyCategory, std::uint8_t replyType) {
    SendRelayed(client, category, type, fields);
    const auto reply = client.Next();
    EXPECT_TRUE(reply);
    // A missing reply is stored as empty bytes, since an empty optional must not be dereferenced.
    // Pushing to the back of a deque leaves references to its earlier elements valid, so older
    // replies stay in place while a test asks for more.
    replies_.push_back(reply.value_or(Bytes{}));
    net::MessageReader reader(replies_.back());
    reader.ReadWord();
    EXPECT_EQ(reader.ReadByte(), replyCategory);
    EXPECT_EQ(reader.ReadByte(), replyType);
    return reader;
  }

  // Returns the result without judging it, so that the refusal tests can share it with the
  // accepted logons.
  std::uint8_t Verify(ServiceClient& client, std::uint32_t userSN, std::uint32_t key) {
    net::MessageReader r = Ask(client, 0, 22, Fields().DWord(userSN).DWord(key), 0, 22);
    return r.ReadByte();
  }

  // A failed ASSERT returns from this method only; the calling test carries on without a logged-on
  // user.
  void LogOn(ServiceClient& client, std::uint32_t userSN, std::uint32_t key) {
    ASSERT_EQ(Verify(client, userSN, key), GameResult::VerifyAccepted);
    net::MessageReader r = Ask(client, 1, 0, Fields().DWord(userSN).DWord(key), 1, 0);
    ASSERT_EQ(r.ReadByte(), GameResult::LogonAccepted);
  }

  TestWorld world_;
  std::uint32_t alice_ = 0;
  std::uint32_t bob_ = 0;
  std::uint32_t aliceKey_ = 0;
  std::uint32_t bobKey_ = 0;
  // Declared after world_, so it is destroyed first and the store it was given outlives it.
  std::unique_ptr<GameServer> server_;
  std::deque<Bytes> replies_;
};

TEST_F(GameServerTest, TheWholeChainFromVerifyToChannel) {
  auto client = Connect();
  EXPECT_EQ(Verify(*client, alice_, aliceKey_), GameResult::VerifyAccepted);

  net::MessageReader logon = Ask(*client, 1, 0, Fields().DWord(alice_).DWord(aliceKey_), 1, 0);
  EXPECT_EQ(logon.ReadByte(), GameResult::LogonAccepted);
  EXPECT_EQ(logon.ReadSafeString(), "Alice");
  EXPECT_TRUE(logon.atEnd());

  // Here the byte after the category is itself the result. Verify and logon instead repeat their
  // request's type there and put the result in the next byte.
  net::MessageReader info = Ask(*client, 10, 0, {}, 10, GameResult::UserInfoAccepted);
  EXPECT_EQ(info.ReadSafeString(), "Alice");
  EXPECT_EQ(info.ReadSafeString(), "alice");
  info.ReadWord();
  EXPECT_EQ(info.ReadByte(), 1);  // male
  info.ReadDWord();
  EXPECT_EQ(info.ReadDWord(), 4200u);  // experience
  info.ReadDWord();
  EXPECT_EQ(info.ReadByte(), 7);       // level
  EXPECT_EQ(info.ReadDWord(), 1000u);  // Dens
  EXPECT_EQ(info.ReadDWord(), 200u);   // cash
  EXPECT_EQ(info.ReadDWord(), 30u);    // event cash
  EXPECT_EQ(info.ReadDWord(), 9u);     // power
  // This byte announces the location bonus. At 0 the couple points follow at once; at 1, as for
  // Bob, two more bytes come between.
  EXPECT_EQ(info.ReadByte(), 0);       // no location bonus: no extra bytes
  EXPECT_EQ(info.ReadDWord(), 1234u);  // couple points
  EXPECT_EQ(info.ReadByte(), 3);       // couple level
  info.ReadDWord();
  info.ReadWord();
  EXPECT_TRUE(info.atEnd());

  // Asked as 31, 12 but answered as 30, 13, unlike the other requests here, whose replies keep the
  // request's category.
  net::MessageReader level = Ask(*client, 31, 12, Fields().SafeString("Alice"), 30, 13);
  EXPECT_EQ(level.ReadByte(), GameResult::CoupleLevelAccepted);
  level.ReadWord();
  EXPECT_EQ(level.ReadByte(), 3);
  EXPECT_TRUE(level.atEnd());

  net::MessageReader channel = Ask(*client, 9, 0, Fields().Byte(1), 9, GameResult::ChannelEntered);
  EXPECT_EQ(channel.ReadByte(), 1);
  EXPECT_EQ(channel.ReadByte(), 0);  // no premium home
  EXPECT_TRUE(channel.atEnd());
}

TEST_F(GameServerTest, ALocationBonusAddsTwoBytesBeforeTheCouplePoints) {
  auto client = Connect();
  LogOn(*client, bob_, bobKey_);
  net::MessageReader info = Ask(*client, 10, 0, {}, 10, GameResult::UserInfoAccepted);
  EXPECT_EQ(info.ReadSafeString(), "Bob");
  info.ReadSafeString();
  info.ReadWord();
  EXPECT_EQ(info.ReadByte(), 2);  // female
  // Skips 29 bytes the chain test reads one by one: three DWords with the experience in the
  // middle, the level byte, then Dens, cash, event cash and power.
  info.Skip(4 + 4 + 4 + 1 + 4 * 4);
  EXPECT_EQ(info.ReadByte(), 1);  // location bonus
  info.Skip(2);
  EXPECT_EQ(info.ReadDWord(), 1234u);
  EXPECT_EQ(info.ReadByte(), 3);
  info.Skip(6);
  EXPECT_TRUE(info.atEnd());
  // Adds up to 58: length word, category and result, the two names at three letters and one byte
  // more each, a word, the gender, the 29 skipped bytes, the bonus byte with its two extras,
  // couple points with level, and the last six.
  EXPECT_EQ(replies_.back().size(), 2u + 2 + 4 + 4 + 2 + 1 + 12 + 1 + 16 + 1 + 2 + 5 + 6);

  net::MessageReader channel = Ask(*client, 9, 0, Fields().Byte(10), 9, GameResult::ChannelEntered);
  EXPECT_EQ(channel.ReadByte(), 10);
  EXPECT_EQ(channel.ReadByte(), 1);  // premium home
}

TEST_F(GameServerTest, VerifyRefusals) {
  const std::uint32_t villain = world_.AddUser(TestWorld::UserSpec("villain"));
  const std::uint32_t villainKey = world_.store().Tokens().IssueCcuKey(villain);
  // The ban comes after the key was issued, so the expected answer is the ban and not a missing
  // key.
  world_.store().Accounts().SetBan(villain, true, "spam");
  struct Case {
    const char* name;
    std::uint32_t userSN;
    std::uint32_t key;
    std::uint8_t result;
  };
  const Case cases[] = {
      {"unknown user", 999999, 1, GameResult::VerifyUnknownUser},
      {"wrong key", alice_, aliceKey_ + 1, GameResult::VerifyKeyNotLive},
      {"banned", villain, villainKey, GameResult::VerifyBanned},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto client = Connect();
    EXPECT_EQ(Verify(*client, c.userSN, c.key), c.result);
  }
  // Key age follows the world's clock: 13 hours on, the pair that verifies in the other tests is
  // no longer live.
  world_.Advance(std::chrono::hours(13));
  auto late = Connect();
  EXPECT_EQ(Verify(*late, alice_, aliceKey_), GameResult::VerifyKeyNotLive);
}

TEST_F(GameServerTest, LogonNeedsAVerifiedUserAndALiveKey) {
  auto client = Connect();
  net::MessageReader early = Ask(*client, 1, 0, Fields().DWord(alice_).DWord(aliceKey_), 1, 0);
  EXPECT_EQ(early.ReadByte(), GameResult::LogonNotVerified);
  EXPECT_TRUE(early.atEnd());

  ASSERT_EQ(Verify(*client, alice_, aliceKey_), GameResult::VerifyAccepted);
  // Bob's key is live, but this connection verified Alice, so the logon is refused as not
  // verified.
  net::MessageReader other = Ask(*client, 1, 0, Fields().DWord(bob_).DWord(bobKey_), 1, 0);
  EXPECT_EQ(other.ReadByte(), GameResult::LogonNotVerified);

  // A verify of another user starts over: the first user's logon is gone.
  LogOn(*client, alice_, aliceKey_);
  ASSERT_EQ(Verify(*client, bob_, bobKey_), GameResult::VerifyAccepted);
  EXPECT_TRUE(Ask(*client, 10, 0, {}, 10, GameResult::UserInfoNotLoggedOn).atEnd());

  // A newer login elsewhere replaced the key.
  ASSERT_EQ(Verify(*client, alice_, aliceKey_), GameResult::VerifyAccepted);
  // Replaced between verify and logon, so the refusal shows that logon looks the key up again and
  // does not rely on the earlier verify.
  world_.store().Tokens().IssueCcuKey(alice_);
  net::MessageReader stale = Ask(*client, 1, 0, Fields().DWord(alice_).DWord(aliceKey_), 1, 0);
  EXPECT_EQ(stale.ReadByte(), GameResult::LogonKeyNotLive);
}

TEST_F(GameServerTest, ProfileRequestsBeforeLogonAreRefused) {
  auto client = Connect();
  EXPECT_TRUE(Ask(*client, 10, 0, {}, 10, GameResult::UserInfoNotLoggedOn).atEnd());
  // The couple level refusal sits in the result byte under the usual reply type, while user info
  // and channel refusals change the reply type itself.
  EXPECT_EQ(Ask(*client, 31, 12, Fields().SafeString("Alice"), 30, 13).ReadByte(),
            GameResult::CoupleLevelNotLoggedOn);
  EXPECT_EQ(Ask(*client, 9, 0, Fields().Byte(1), 9, GameResult::ChannelRefused).ReadByte(),
            GameResult::ChannelNotLoggedOn);
}

TEST_F(GameServerTest, UnknownNamesAndChannelsAreRefused) {
  const std::uint32_t single = world_.AddUser(TestWorld::UserSpec("single").Game("Single"));
  auto client = Connect();
  LogOn(*client, alice_, aliceKey_);
  // "Nobody" has no account and "Single" has one without a couple; both get the same answer.
  for (const char* name : {"Nobody", "Single"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Ask(*client, 31, 12, Fields().SafeString(name), 30, 13).ReadByte(),
              GameResult::CoupleLevelNoCouple);
  }
  (void)single;
  // 0 and 11 lie just outside the ten channels, and 255 is the largest value the byte can hold.
  for (const std::uint8_t channel : {0, 11, 255}) {
    SCOPED_TRACE(static_cast<int>(channel));
    EXPECT_EQ(Ask(*client, 9, 0, Fields().Byte(channel), 9, GameResult::ChannelRefused).ReadByte(),
              GameResult::ChannelUnknown);
  }
}

TEST_F(GameServerTest, APingIsNotAnswered) {
  auto client = Connect();
  SendRelayed(*client, 0, 0);
  EXPECT_TRUE(client->Quiet(300ms));
  // Verifying on the same connection shows that the ping did not close it. A late answer to the
  // ping would be read here in place of the verify reply and fail the check.
  EXPECT_EQ(Verify(*client, alice_, aliceKey_), GameResult::VerifyAccepted);
}

TEST_F(GameServerTest, UnrelayedUnknownAndMalformedRequestsCloseTheConnection) {
  struct Case {
    const char* name;
    bool relayed;
    Bytes request;
  };
  const Case cases[] = {
      {"not relayed", false, GameRequest(1, 0, 22, Fields().DWord(alice_).DWord(aliceKey_))},
      {"unknown request", true, GameRequest(1, 5, 5)},
      {"verify without its key", true, GameRequest(1, 0, 22, Fields().DWord(alice_))},
      {"user info with a stray byte", true,
       [] {
         // The first byte is set to the new size so that the length agrees with the bytes sent,
         // and the stray byte is left as the reason for the refusal.
         Bytes request = GameRequest(1, 10, 0);
         request.push_back(0);
         request[0] = static_cast<Byte>(request.size());
         return request;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so a warning logged for an earlier one cannot satisfy this
    // check.
    LogCapture log;
    auto client = Connect();
    if (c.relayed) {
      // Malformed requests get a ticket too; otherwise they would be refused as unrelayed and
      // their contents would not be tested.
      world_.store().RelayTickets().Issue(RelayTarget::kGameServer, c.request, 0);
    }
    client->Send(c.request);
    EXPECT_TRUE(client->WaitForDisconnect());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Game Server]"));
  }
}

}  // namespace
}  // namespace bloomlet::services
