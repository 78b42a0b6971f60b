#include "services/relay/relay_gate.h"

#include <gtest/gtest.h>

#include "net/packet.h"
#include "store_test_support.h"

namespace bloomlet::services {
namespace {

// PrepareSize comes last because the size at the front of the packet has to cover the fields
// written before it.
Bytes LoginRequest(const std::string& loginId, const std::string& password = "pw",
                   const std::string& version = "1026") {
  net::Packet packet;
  packet.WriteDWord(1);
  packet.WriteByte(1);
  packet.WriteByte(1);
  packet.WriteSafeString(loginId);
  packet.WriteSafeString(password);
  packet.WriteSafeString(version);
  packet.PrepareSize();
  return packet.GetPacket();
}

// Category and type decide whether the gate knows the request; the fields follow them unchanged.
Bytes GameRequest(std::uint8_t category, std::uint8_t type, const Bytes& fields) {
  net::Packet packet;
  packet.WriteDWord(2);
  packet.WriteByte(category);
  packet.WriteByte(type);
  packet.Write(fields);
  packet.PrepareSize();
  return packet.GetPacket();
}

// Leaves out PrepareSize, since the result is only the fields part of a GameRequest, which sets
// the size itself.
Bytes DWords(std::uint32_t a, std::uint32_t b) {
  net::Packet packet;
  packet.WriteDWord(a);
  packet.WriteDWord(b);
  return packet.GetPacket();
}

class RelayGateTest : public ::testing::Test, public testing::StoreFixture {
 protected:
  void SetUp() override {
    romeo = AddAccount("romeo", Gender::Male);
    novip = AddAccount("novip", Gender::Male);
    store->Accounts().SetVipExpiry(novip, kStart - 1);
    banned = AddAccount("banned", Gender::Male);
    store->Accounts().SetBan(banned, true, "cheating");
  }

  // Also works for a name without an account, because the gate lets such a login through.
  std::string LoginSession(const std::string& loginId) {
    const RelayOutcome outcome = gate.Relay(RelayTarget::kLoginServer, LoginRequest(loginId), "");
    EXPECT_TRUE(outcome.accepted) << outcome.message;
    return outcome.session;
  }

  // Built before SetUp runs. That works because the StoreFixture base, and with it the store, is
  // constructed before the members.
  RelayGate gate{*store};
  std::uint32_t romeo = 0;
  std::uint32_t novip = 0;
  std::uint32_t banned = 0;
};

TEST_F(RelayGateTest, PassesALoginRequestUnchangedWithATicket) {
  const Bytes request = LoginRequest("INPP.romeo");
  const RelayOutcome outcome = gate.Relay(RelayTarget::kLoginServer, request, "");
  ASSERT_TRUE(outcome.accepted);
  EXPECT_EQ(outcome.bytes, request);
  EXPECT_EQ(outcome.session.size(), 32u);
  EXPECT_EQ(outcome.vipExpiry, kStart + 86400);
  EXPECT_EQ(store->RelayTickets().Consume(RelayTarget::kLoginServer, request), romeo);
  EXPECT_FALSE(store->RelayTickets().Consume(RelayTarget::kLoginServer, request));
}

TEST_F(RelayGateTest, LoginRequestsByMembership) {
  struct Case {
    std::string loginId;
    bool accepted;
    std::string message;
  };
  // Only the lapsed membership stops a login at the gate; a refusal carries no bytes to forward.
  const Case cases[] = {
      {"INFB.romeo", true, ""},  {"INPP.novip", false, "VIP"},
      {"INPP.banned", true, ""},  // the login server answers the ban
      {"INPP.nobody", true, ""},  // and the unknown name
      {"XXXX.romeo", true, ""},
  };
  for (const Case& c : cases) {
    const RelayOutcome outcome = gate.Relay(RelayTarget::kLoginServer, LoginRequest(c.loginId), "");
    EXPECT_EQ(outcome.accepted, c.accepted) << c.loginId;
    EXPECT_EQ(outcome.message, c.message) << c.loginId;
    EXPECT_EQ(outcome.bytes.empty(), !c.accepted) << c.loginId;
  }
}

TEST_F(RelayGateTest, ALoginOfAnUnknownNameOpensNoSession) {
  for (const char* loginId : {"INPP.nobody", "XXXX.romeo"}) {
    const RelayOutcome outcome = gate.Relay(RelayTarget::kLoginServer, LoginRequest(loginId), "");
    ASSERT_TRUE(outcome.accepted) << loginId;
    EXPECT_EQ(outcome.session, "") << loginId;
  }
  EXPECT_EQ(LoginSession("INPP.romeo").size(), 32u);
}

TEST_F(RelayGateTest, RefusesMalformedRequests) {
  const Bytes good = LoginRequest("INPP.romeo");
  Bytes wrongSize = good;
  // Claims one byte more than the packet has.
  wrongSize[0] += 1;
  Bytes trailing = good;
  trailing.push_back(0);
  // The size is raised to match the extra byte, so only reading the fields to their end can reveal
  // it.
  trailing[0] += 1;
  Bytes truncated(good.begin(), good.end() - 3);
  // The size again agrees with the bytes, leaving the cut last string as the error. One byte is
  // enough for it because the request is far shorter than 256 bytes.
  truncated[0] = static_cast<Byte>(truncated.size());
  Bytes oversized(RelayGate::kMaxRequestSize + 1, 0);
  // The size is stored low byte first, and this length needs both bytes.
  oversized[0] = static_cast<Byte>(oversized.size() & 0xFF);
  oversized[1] = static_cast<Byte>(oversized.size() >> 8);
  const Bytes cases[] = {{}, {8, 0}, wrongSize, trailing, truncated, oversized};
  for (const Bytes& request : cases) {
    const RelayOutcome outcome = gate.Relay(RelayTarget::kLoginServer, request, "");
    EXPECT_FALSE(outcome.accepted);
    EXPECT_EQ(outcome.message, RelayGate::kMalformed);
  }
  EXPECT_EQ(gate.Relay(RelayTarget::kLoginServer, GameRequest(1, 0, DWords(1, 2)), "").message,
            RelayGate::kUnsupported);
  // The session "x" does not exist, yet the answer is not an expired session: the kind of request
  // is checked first.
  EXPECT_EQ(gate.Relay(RelayTarget::kGameServer, GameRequest(7, 7, {}), "x").message,
            RelayGate::kUnsupported);
}

TEST_F(RelayGateTest, GameRequestsBelongToTheLoginsRelaySession) {
  const std::string session = LoginSession("INPP.romeo");
  const Bytes requests[] = {GameRequest(0, 22, DWords(romeo, 77)),
                            GameRequest(1, 0, DWords(romeo, 77)),
                            GameRequest(10, 0, {}),
                            GameRequest(31, 12, {3, 'R', 'o', 'm'}),
                            GameRequest(9, 0, {1}),
                            GameRequest(0, 0, {})};
  for (const Bytes& request : requests) {
    const RelayOutcome outcome = gate.Relay(RelayTarget::kGameServer, request, session);
    ASSERT_TRUE(outcome.accepted) << outcome.message;
    EXPECT_EQ(outcome.bytes, request);
    EXPECT_EQ(outcome.session, session);
    EXPECT_EQ(store->RelayTickets().Consume(RelayTarget::kGameServer, request), romeo);
  }
}

TEST_F(RelayGateTest, RefusesGameRequestsOutsideTheirSession) {
  const std::string session = LoginSession("INPP.romeo");
  const Bytes ping = GameRequest(0, 0, {});
  EXPECT_EQ(gate.Relay(RelayTarget::kGameServer, ping, "").message, RelayGate::kSessionExpired);
  EXPECT_EQ(gate.Relay(RelayTarget::kGameServer, ping, "0123").message, RelayGate::kSessionExpired);
  // A session of a name without an account relays nothing to the game server.
  EXPECT_EQ(gate.Relay(RelayTarget::kGameServer, ping, LoginSession("INPP.nobody")).message,
            RelayGate::kSessionExpired);
  // The session belongs to romeo, so a request that names another user's number is refused.
  EXPECT_EQ(
      gate.Relay(RelayTarget::kGameServer, GameRequest(1, 0, DWords(novip, 1)), session).message,
      RelayGate::kMalformed);
  // Three hours are 10800 seconds, well inside romeo's membership of 86400, so it is the relay
  // session that has run out.
  now += 3 * 3600;
  EXPECT_EQ(gate.Relay(RelayTarget::kGameServer, ping, session).message,
            RelayGate::kSessionExpired);
}

TEST_F(RelayGateTest, GameRequestsStopWithTheMembership) {
  const std::string session = LoginSession("INPP.romeo");
  const Bytes ping = GameRequest(0, 0, {});
  store->Accounts().SetVipExpiry(romeo, kStart);
  EXPECT_EQ(gate.Relay(RelayTarget::kGameServer, ping, session).message, RelayGate::kNoVip);
  store->Accounts().SetVipExpiry(romeo, kStart + 100);
  store->Accounts().SetBan(romeo, true, "x");
  EXPECT_EQ(gate.Relay(RelayTarget::kGameServer, ping, session).message,
            "This account is banned from Bloomlet.");
}

}  // namespace
}  // namespace bloomlet::services
