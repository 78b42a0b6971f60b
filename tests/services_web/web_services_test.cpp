// The garden web service over real HTTPS.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <nlohmann/json.hpp>

#include "base/log_capture.h"
#include "net/helper.h"
#include "net/packet.h"
#include "net/secure_encryption.h"
#include "running_services.h"
#include "services/program/server_directory.h"
#include "services/relay/membership.h"
#include "services/relay/relay_gate.h"
#include "services/web/web_support.h"

namespace bloomlet::services {
namespace {

using nlohmann::json;
using testing::RunningServices;
using testing::WebReply;
using testing::WebTestClient;

// The services are started once and shared by the whole suite, so a test that changes a setting or
// an account has to put it back, or a later test sees the change.
class GardenWebTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { services = new RunningServices(); }
  static void TearDownTestSuite() {
    delete services;
    services = nullptr;
  }

  // GET path?name=<sealed text>, expecting a sealed JSON reply.
  static json Call(const std::string& path, const std::string& text, int status = 200) {
    const WebReply reply = services->gardenWeb->Get(path + "?data=" + WebTestClient::Seal(text));
    EXPECT_EQ(reply.status, status) << path;
    const std::string opened = reply.Opened();
    EXPECT_NE(opened, "Error") << reply.body;
    // An unopened reply has already failed the expectation above; the empty object keeps the
    // parser from throwing on text that is not JSON.
    return opened == "Error" ? json::object() : json::parse(opened);
  }

  // Equal login ids must give equal bytes, since the tests compare the relayed data and look up
  // the ticket by the packet's content.
  static Bytes LoginRequest(const std::string& loginId) {
    net::Packet packet;
    packet.WriteDWord(1);
    packet.WriteByte(1);
    packet.WriteByte(1);
    packet.WriteSafeString(loginId);
    packet.WriteSafeString("password");
    packet.WriteSafeString("1026");
    packet.PrepareSize();
    return packet.GetPacket();
  }

  static inline RunningServices* services = nullptr;
};

TEST_F(GardenWebTest, AuthenticateServesTheDirectory) {
  const WebReply reply = services->gardenWeb->Get("/authenticate.php?version=1026");
  ASSERT_EQ(reply.status, 200);
  const json record = json::parse(reply.Opened());
  const ClientConfigFile& config = services->runner->ClientConfig();
  EXPECT_EQ(record["error"], false);
  EXPECT_EQ(record["GM_RELAY_SERVER_IP"], "127.0.0.1");
  EXPECT_EQ(record["GM_RELAY_SERVER_PORT"], config.relayServer.port);
  EXPECT_EQ(record["GM_LS_SERVER_IP"], "127.0.0.1");
  EXPECT_EQ(record["GM_LS_SERVER_PORT"], config.loginServer.port);
  EXPECT_EQ(record["GM_LS_SERVER_VERSION"], "1026");
  EXPECT_EQ(record["GM_GS_SERVER_PORT"], config.gameServer.port);
}

TEST_F(GardenWebTest, AuthenticateRefusesOldAndMalformedVersions) {
  // An old version gets an error with a message but no server ports, so the client learns nothing
  // to connect to.
  const json old = json::parse(services->gardenWeb->Get("/authenticate.php?version=1025").Opened());
  EXPECT_EQ(old["error"], true);
  EXPECT_FALSE(old["message"].get<std::string>().empty());
  EXPECT_FALSE(old.contains("GM_LS_SERVER_PORT"));
  // No query, an empty value, letters, a number too large for 32 bits and a repeated parameter all
  // get the same sealed refusal, still with status 200.
  for (const char* query :
       {"", "?version=", "?version=abc", "?version=10261026102610", "?version=1&version=2"}) {
    const WebReply reply = services->gardenWeb->Get(std::string("/authenticate.php") + query);
    EXPECT_EQ(reply.status, 200) << query;
    const json record = json::parse(reply.Opened());
    EXPECT_EQ(record["error"], true) << query;
    EXPECT_EQ(record["message"], "Invalid client version.") << query;
  }
}

TEST_F(GardenWebTest, MaintenanceClosesTheDirectory) {
  services->GetStore().SetSetting(ServiceSettings::kMaintenance, "Back at noon.");
  // The reply is kept so that the setting can be cleared before the checks; left in place it would
  // close the directory for the tests that follow.
  const json record =
      json::parse(services->gardenWeb->Get("/authenticate.php?version=1026").Opened());
  services->GetStore().ClearSetting(ServiceSettings::kMaintenance);
  EXPECT_EQ(record["error"], true);
  EXPECT_EQ(record["message"], "Server Maintenance. Back at noon.");
}

TEST_F(GardenWebTest, RelaysALoginAndThenTheGameRequests) {
  const Bytes login = LoginRequest("INPP.romeo");
  // The sealed text has three fields parted by tildes: packet in hex, target server and session. A
  // login goes to target 0 with an empty session, because the reply is what hands out the session.
  const json reply = Call("/session.php", net::Helper::ByteToHexString(login) + "~0~");
  ASSERT_EQ(reply["error"], false) << reply.dump();
  EXPECT_EQ(reply["data"], net::Helper::ByteToHexString(login));
  EXPECT_EQ(reply["servertype"], 0);
  EXPECT_EQ(reply["vip_expiry"], services->AccountOf("romeo").vipExpiry);
  const std::string session = reply["session"];
  EXPECT_EQ(session.size(), 32u);
  // A relayed request must leave a ticket for exactly these bytes under the login server.
  EXPECT_TRUE(services->GetStore().RelayTickets().Consume(RelayTarget::kLoginServer, login));

  net::Packet ping;
  ping.WriteDWord(2);
  ping.WriteByte(0);
  ping.WriteByte(0);
  ping.PrepareSize();
  const std::string pingHex = net::Helper::ByteToHexString(ping.GetPacket());
  // A game request names target 1 and carries the session from the login reply, which comes back
  // unchanged.
  const json game = Call("/session.php", pingHex + "~1~" + session);
  ASSERT_EQ(game["error"], false) << game.dump();
  EXPECT_EQ(game["data"], pingHex);
  EXPECT_EQ(game["servertype"], 1);
  EXPECT_EQ(game["session"], session);
  EXPECT_TRUE(
      services->GetStore().RelayTickets().Consume(RelayTarget::kGameServer, ping.GetPacket()));

  // The made-up session has the proper 32 characters, so it is refused as expired and not as
  // malformed.
  const json stranger = Call("/session.php", pingHex + "~1~" + std::string(32, 'a'));
  EXPECT_EQ(stranger["error"], true);
  EXPECT_EQ(stranger["message"], RelayGate::kSessionExpired);
}

TEST_F(GardenWebTest, RelayRefusesWithoutMembership) {
  const json reply =
      Call("/session.php", net::Helper::ByteToHexString(LoginRequest("INPP.novip")) + "~0~");
  EXPECT_EQ(reply["error"], true);
  EXPECT_EQ(reply["message"], "VIP");
  EXPECT_EQ(reply["data"], "");
}

TEST_F(GardenWebTest, RelayRefusesMalformedValues) {
  const std::string hex = net::Helper::ByteToHexString(LoginRequest("INPP.romeo"));
  // In order: no separators, a target other than 0 or 1, one field too many, characters that are
  // not hex, and an odd number of hex digits.
  for (const std::string& text :
       std::vector<std::string>{hex, hex + "~2~", hex + "~0~x~y", "XYZ~0~", "ABC~0~"}) {
    const json reply = Call("/session.php", text);
    EXPECT_EQ(reply["error"], true) << text;
    EXPECT_EQ(reply["message"], "Invalid request.") << text;
  }
  // A value that does not open, a missing one, a tampered one, an oversized one.
  std::string tampered = WebTestClient::Seal(hex + "~0~");
  // Replaces the first character with one that surely differs and keeps the length, so only the
  // content is wrong.
  tampered[0] = tampered[0] == '0' ? '1' : '0';
  LogCapture log;
  for (const std::string& query :
       {std::string("?data=nonsense"), std::string(""), "?data=" + tampered,
        "?data=" + std::string(WebSupport::kMaxSealedValue + 1, 'a')}) {
    const WebReply reply = services->gardenWeb->Get("/session.php" + query);
    // Only the first 40 characters are printed, or a failure would dump the whole oversized value.
    EXPECT_EQ(reply.status, 200) << query.substr(0, 40);
    const json record = json::parse(reply.Opened());
    EXPECT_EQ(record["error"], true);
    EXPECT_EQ(record["message"], "Invalid request.");
  }
  // Past the longest address the server reads at all.
  EXPECT_EQ(services->gardenWeb->Get("/session.php?data=" + std::string(9000, 'a')).status, 414);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused /session.php"));
  // The service goes on serving.
  EXPECT_EQ(services->gardenWeb->Get("/authenticate.php?version=1026").status, 200);
}

TEST_F(GardenWebTest, VerifyAnswersByMembership) {
  struct Case {
    std::string loginId;
    bool error;
    std::string message;
  };
  // A login id is a prefix such as INPP or INFB, a dot and the account name. Both prefixes lead to
  // an account, and each refusal has its own text.
  const Case cases[] = {
      {"INPP.romeo", false, ""},
      {"INFB.juliet", false, ""},
      {"INPP.novip", true, MembershipTexts::kNoVip},
      {"INPP.banned", true, MembershipTexts::kBanned},
      {"INPP.nobody", true, MembershipTexts::kUnknownAccount},
  };
  for (const Case& c : cases) {
    const json reply = Call("/verify.php", c.loginId);
    EXPECT_EQ(reply["error"], c.error) << c.loginId;
    EXPECT_EQ(reply["message"], c.message) << c.loginId;
  }
  EXPECT_EQ(Call("/verify.php", "INPP.romeo")["vip_expiry"],
            services->AccountOf("romeo").vipExpiry);
  // Without the prefix the id is malformed, so the answer is not the one for an unknown account.
  EXPECT_EQ(Call("/verify.php", "romeo")["message"], "Invalid request.");
}

TEST_F(GardenWebTest, VipCodesRedeemOnce) {
  const std::string code = services->GetStore().Accounts().CreateVipCode(10);
  const auto before = services->AccountOf("novip").vipExpiry;
  // The text is the login id and the code parted by a tilde. The account has no membership yet, so
  // the redemption must move its expiry forward.
  const json first = Call("/redeemvip.php", "INPP.novip~" + code);
  EXPECT_EQ(first["error"], false) << first.dump();
  EXPECT_EQ(first["message"], "You've successfully activated 10 Days VIP Membership.");
  const auto after = services->AccountOf("novip").vipExpiry;
  EXPECT_GT(after, before);
  EXPECT_EQ(first["vip_expiry"], after);
  // Redeeming takes effect at once: the account that had no membership now passes verification.
  EXPECT_EQ(Call("/verify.php", "INPP.novip")["error"], false);

  // Another account tries the spent code, which must be told apart from a code that never existed.
  const json again = Call("/redeemvip.php", "INPP.juliet~" + code);
  EXPECT_EQ(again["error"], true);
  EXPECT_EQ(again["message"], MembershipTexts::kUsedCode);
  EXPECT_EQ(Call("/redeemvip.php", "INPP.juliet~NOPE-NOPE-NOPE-NOPE")["message"],
            MembershipTexts::kInvalidCode);
  // A fresh code is used here, so the refusal can only come from the ban.
  EXPECT_EQ(Call("/redeemvip.php",
                 "INPP.banned~" + services->GetStore().Accounts().CreateVipCode(1))["message"],
            MembershipTexts::kBanned);
  // Both the account and the code are unknown; the account is what gets reported.
  EXPECT_EQ(Call("/redeemvip.php", "INPP.nobody~ABCD")["message"],
            MembershipTexts::kUnknownAccount);
  // A missing code, an empty code, an id without its prefix and a third field are malformed before
  // any lookup matters.
  for (const char* text : {"INPP.juliet", "INPP.juliet~", "juliet~ABCD", "INPP.juliet~A~B"}) {
    EXPECT_EQ(Call("/redeemvip.php", text)["message"], "Invalid request.") << text;
  }
  // Takes the membership away again, because other tests in the suite need this account to be
  // without one.
  services->GetStore().Accounts().SetVipExpiry(services->AccountOf("novip").userSN, 0);
}

TEST_F(GardenWebTest, AnalyticsAreRecorded) {
  // Counted relative to what is there, since the store is shared with the other tests.
  const std::size_t before = services->GetStore().ListAnalytics().size();
  const WebReply reply =
      services->gardenWeb->Get("/analytics.php?data1=" + WebTestClient::Seal("1001") +
                               "&data2=" + WebTestClient::Seal("Romeo"));
  ASSERT_EQ(reply.status, 200);
  EXPECT_EQ(json::parse(reply.Opened())["error"], false);
  const auto records = services->GetStore().ListAnalytics();
  ASSERT_EQ(records.size(), before + 1);
  EXPECT_EQ(records.back().userSN, "1001");
  EXPECT_EQ(records.back().userName, "Romeo");

  // Refused in turn: a missing second value, a user number that is not numeric, and values sent
  // unsealed.
  for (const std::string& query : std::vector<std::string>{
           "?data1=" + WebTestClient::Seal("1001"),
           "?data1=" + WebTestClient::Seal("abc") + "&data2=" + WebTestClient::Seal("Romeo"),
           "?data1=1001&data2=Romeo"}) {
    const WebReply refused = services->gardenWeb->Get("/analytics.php" + query);
    EXPECT_EQ(refused.status, 200);
    EXPECT_EQ(json::parse(refused.Opened())["error"], true);
  }
  // The refused requests must not have added a record.
  EXPECT_EQ(services->GetStore().ListAnalytics().size(), before + 1);
}

// The file size limit stands in for a full disk: the relay cannot record its
// ticket, and the reply says why.
TEST_F(GardenWebTest, AFullDiskIsSaidSo) {
  // Writing past the file size limit raises SIGXFSZ, which ends the process by default. Ignored,
  // the write fails with an error that the service can report.
  signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // Only the soft limit drops, to one byte. The hard limit stays, because an unprivileged process
  // could not raise it again.
  const rlimit tight{1, old.rlim_max};
  setrlimit(RLIMIT_FSIZE, &tight);
  const json reply =
      Call("/session.php", net::Helper::ByteToHexString(LoginRequest("INPP.romeo")) + "~0~");
  // The limit is lifted before the signal gets its default action back; in the other order a write
  // in between could kill the process.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, SIG_DFL);
  EXPECT_EQ(reply["error"], true);
  EXPECT_EQ(reply["message"], "The server's disk is full. Please try again later.");
  // With room again the same request passes.
  EXPECT_EQ(Call("/session.php",
                 net::Helper::ByteToHexString(LoginRequest("INPP.romeo")) + "~0~")["error"],
            false);
}

TEST_F(GardenWebTest, UnknownPagesAreNotFound) {
  EXPECT_EQ(services->gardenWeb->Get("/nothing.php").status, 404);
  // The page exists on the garden web server only, so the publisher API must not answer for it.
  EXPECT_EQ(services->publisherApi->Get("/authenticate.php?version=1026").status, 404);
}

}  // namespace
}  // namespace bloomlet::services
