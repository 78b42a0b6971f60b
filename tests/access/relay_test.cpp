#include <gtest/gtest.h>

#include "access/dz_server_info.h"
#include "access/login_server_manager.h"
#include "access/relay_server_manager.h"
#include "access/relay_web_manager.h"
#include "access/vip_manager.h"
#include "access_test_support.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/widget_driver.h"
#include "net/helper.h"
#include "net/packet.h"

namespace bloomlet::access::testing {
namespace {

constexpr const char* kNoVIP = "No VIP Membership. You need a valid membership to use Bloomlet.";

// Signs in `INPP.rose` and points both server addresses at the local peers. The ports come from
// the peers themselves, so they have to be listening before this constructor body runs.
class RelayTest : public AccessTest {
 protected:
  RelayTest() {
    const auto lock = info->Lock();
    info->userInfo.szLoginID = "INPP.rose";
    // An arbitrary non-zero mark: a test that still reads 111 afterwards knows that nothing
    // overwrote the expiry.
    info->userInfo.vipExp = 111;
    info->serverInfo.relayServerIp = "127.0.0.1";
    info->serverInfo.relayServerPort = relayPeer.port();
    info->serverInfo.loginServerIp = "127.0.0.1";
    info->serverInfo.loginServerPort = loginPeer.port();
  }
  // The garden web service answers every relay with `json`.
  void RelayAnswers(const std::string& json) {
    // The handler runs after this function has returned, so it holds its own copy of `json`.
    // Calling RelayAnswers again changes the reply for later requests.
    web.On("/garden/session.php", [json](const WebRequest&) {
      return WebReply{200, Seal(json), {}};
    });
  }
  double VipExp() const {
    const auto lock = info->Lock();
    return info->userInfo.vipExp;
  }
};

TEST_F(RelayTest, RelayReplySendsItsBytesAndKeepsExpiryWhenZero) {
  login->ConnectToLoginServer();
  ASSERT_TRUE(RunUntil([&] { return loginPeer.connected(); }));
  RelayAnswers(
      R"({"error":false,"data":"0500AABBCC","servertype":0,"session":"T1","vip_expiry":0})");
  // The two leading bytes are a little-endian size word that counts itself: 04 00 heads a packet
  // of four bytes in total.
  relayWeb->SendRelayInfo({0x04, 0x00, 0x01, 0x02}, ServerType::LoginServer);
  ASSERT_TRUE(RunUntil([&] { return !loginPeer.Received().empty(); }));
  // The hex text in `data` becomes raw bytes and goes out unchanged; servertype 0 selects the
  // login connection.
  EXPECT_EQ(loginPeer.Received()[0], (Bytes{0x05, 0x00, 0xAA, 0xBB, 0xCC}));
  EXPECT_EQ(relayWeb->session, "T1");
  // A vip_expiry of 0 means no new value, so the stored 111 survives. The second reply below
  // carries a real one and replaces it.
  EXPECT_EQ(VipExp(), 111);
  // The sealed request is packet hex, server type and session token, joined by `~`. The token is
  // empty here because no reply has come in yet.
  EXPECT_EQ(Unseal(web.Requests("/garden/session.php")[0].params.at("data")), "04000102~0~");

  RelayAnswers(
      R"({"error":false,"data":"0300FF","servertype":0,"session":"T2","vip_expiry":1900000000})");
  relayWeb->SendRelayInfo({0x03, 0x00, 0x09}, ServerType::LoginServer);
  ASSERT_TRUE(RunUntil([&] { return loginPeer.Received().size() == 2; }));
  EXPECT_EQ(VipExp(), 1900000000);
  // The token of the last reply travels with the next request.
  EXPECT_EQ(Unseal(web.Requests("/garden/session.php")[1].params.at("data")), "030009~0~T1");
}

TEST_F(RelayTest, NoVipReplyEndsTheLoginAndOpensTheVipPanel) {
  login->ConnectToLoginServer();
  RelayAnswers(R"({"error":true,"message":"VIP"})");
  // Hidden beforehand so that finding the buttons shown later proves that the refusal brought them
  // back.
  scene.Find("LoginButtons")->SetActive(false);
  relayWeb->SendRelayInfo({0x03, 0x00, 0x09}, ServerType::LoginServer);
  ASSERT_TRUE(WaitForMessage(kNoVIP));
  EXPECT_TRUE(engine::IsShown(scene, "VIPPanel"));
  EXPECT_EQ(engine::ReadText(scene, "VIPExpiry"), "No VIP Membership");
  // The panel shows the name without its `INPP.` prefix, while the manager keeps the full login
  // ID, which the redemption request needs.
  EXPECT_EQ(engine::ReadText(scene, "VIPUsername"), "rose");
  EXPECT_EQ(vip->szUserNameVIP, "INPP.rose");
  EXPECT_TRUE(engine::IsShown(scene, "LoginButtons"));
  EXPECT_FALSE(login->isConnected());
  EXPECT_EQ(screen.Count("ResetActionState"), 1);
}

struct RelayFailure {
  const char* name;
  std::string body;
  // Also selects the branch in the test: with text it waits for that message, without text it
  // checks for silence.
  std::string message;  // empty: nothing shown
};

class RelayFailures : public RelayTest, public ::testing::WithParamInterface<RelayFailure> {};

// Covers the layers at which a reply can fail: the seal, the service's own error flag, the JSON
// and the hex data. An unsealed body gives the general connection error, a refusal shows the
// service's own words, and bad content inside a good seal shows nothing.
TEST_P(RelayFailures, AreHandledAsTheServiceSays) {
  const std::string body = GetParam().body;
  web.On("/garden/session.php", [body](const WebRequest&) { return WebReply{200, body, {}}; });
  relayWeb->SendRelayInfo({0x03, 0x00, 0x09}, ServerType::GameServer);
  if (GetParam().message.empty()) {
    ASSERT_TRUE(RunUntil([&] { return !web.Requests("/garden/session.php").empty(); }));
    // Silence can't be waited for, so once the request has arrived these frames give a wrong
    // message time to appear.
    RunFrames(30);
    EXPECT_TRUE(box.shown.empty());
  } else {
    ASSERT_TRUE(WaitForMessage(GetParam().message)) << box.Last();
  }
  // The BadHex reply carries session `X`, so this also proves that a token is not taken from a
  // reply whose data can't be decoded.
  EXPECT_EQ(relayWeb->session, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RelayFailures,
    ::testing::Values(
        RelayFailure{"Marker", "junk", "Error Connecting to Bloomlet Server."},
        RelayFailure{"Refused", Seal(R"({"error":true,"message":"Try later"})"), "Try later"},
        RelayFailure{"NotJson", Seal("{"), ""},
        RelayFailure{"BadHex", Seal(R"({"error":false,"data":"0G","session":"X"})"), ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RelayTest, FailedVerifyLeavesTheGardenForTheVipPanel) {
  web.On("/garden/verify.php", [](const WebRequest& r) {
    // The verify request holds the sealed login ID alone, without the `~` fields of a relay
    // request.
    EXPECT_EQ(Unseal(r.params.at("data")), "INPP.rose");
    return WebReply{200, Seal(R"({"error":true,"message":"Membership ended"})"), {}};
  });
  relayWeb->RelayVerifyVIP("INPP.rose");
  ASSERT_TRUE(WaitForMessage("Membership ended"));
  // A refused verification leaves the garden and restores the login screen before the player can
  // redeem a code.
  EXPECT_EQ(garden.disconnects, 1);
  EXPECT_EQ(screen.Count("RestoreLogin"), 1);
  EXPECT_TRUE(engine::IsShown(scene, "VIPPanel"));
  EXPECT_EQ(engine::ReadText(scene, "VIPUsername"), "rose");
}

TEST_F(RelayTest, VerifyErrors) {
  web.On("/garden/verify.php", [](const WebRequest&) { return WebReply{200, "junk", {}}; });
  relayWeb->RelayVerifyVIP("INPP.rose");
  ASSERT_TRUE(WaitForMessage("VIP Redemption Error. Please try again later."));
  // This reply has a valid seal around broken JSON, so it gets past the check that stopped `junk`
  // and fails in the parser.
  web.On("/garden/verify.php", [](const WebRequest&) { return WebReply{200, Seal("[1"), {}}; });
  relayWeb->RelayVerifyVIP("INPP.rose");
  // Both errors start with the same 45 characters. A size above 46 demands at least two more, so
  // the parse failure must add detail after the fixed text. The count of two keeps the first
  // message from satisfying the wait.
  ASSERT_TRUE(RunUntil([&] {
    return box.shown.size() == 2 &&
           box.Last().rfind("VIP Redemption Error. Please try again later.", 0) == 0 &&
           box.Last().size() > 46;
  }));
  EXPECT_EQ(garden.disconnects, 0);
}

class RedemptionTest : public RelayTest {
 protected:
  // ReceiveNoVIPData gives the manager the login ID that the typed name is checked against, so it
  // has to run before the form is filled in.
  void OpenForRose() {
    vip->ReceiveNoVIPData("INPP.rose");
    ASSERT_TRUE(engine::IsShown(scene, "VIPPanel"));
  }
};

TEST_F(RedemptionTest, CodeIsUpperCasedWithoutSpacesAndTheExpiryStored) {
  web.On("/garden/redeemvip.php", [](const WebRequest&) {
    return WebReply{
        200, Seal(R"({"error":false,"message":"Redeemed!","vip_expiry":1800000000})"), {}};
  });
  OpenForRose();
  ASSERT_TRUE(engine::TypeText(scene, "RedemptionCode", "ab c12"));
  ASSERT_TRUE(engine::TypeText(scene, "ConfirmUsername", "rose"));
  ASSERT_TRUE(engine::PressButton(scene, "BtnRedeem"));
  // The clean-up happens on the button press, before a reply arrives: `ab c12` loses its space and
  // becomes `ABC12`.
  EXPECT_EQ(vip->szRedemptionCode, "ABC12");
  ASSERT_TRUE(WaitForMessage("Redeemed!"));
  // The request names the full login ID although the player typed only `rose`; the typed name
  // serves as a confirmation.
  EXPECT_EQ(Unseal(web.Requests("/garden/redeemvip.php")[0].params.at("data")), "INPP.rose~ABC12");
  EXPECT_FALSE(engine::IsShown(scene, "VIPPanel"));
  EXPECT_EQ(engine::ReadText(scene, "RedemptionCode"), "");
  EXPECT_EQ(VipExp(), 1800000000);
}

TEST_F(RedemptionTest, UserNameThatDiffersInCaseIsRefused) {
  OpenForRose();
  ASSERT_TRUE(engine::TypeText(scene, "RedemptionCode", "abc"));
  ASSERT_TRUE(engine::TypeText(scene, "ConfirmUsername", "Rose"));
  ASSERT_TRUE(engine::PressButton(scene, "BtnRedeem"));
  // No frames have run since the press, so the mismatch has to be reported at once, without a
  // round trip to the service.
  ASSERT_FALSE(box.shown.empty());
  EXPECT_EQ(box.Last(),
            "There is a mismatch in your username. Please check the details again before "
            "redeeming Bloomlet VIP.");
  EXPECT_TRUE(box.shown.back().error);
  // Gives a request that was sent by mistake time to arrive before the list is checked for being
  // empty.
  RunFrames(20);
  EXPECT_TRUE(web.Requests("/garden/redeemvip.php").empty());
}

TEST_F(RedemptionTest, RefusedCodeKeepsThePanel) {
  web.On("/garden/redeemvip.php", [](const WebRequest&) {
    return WebReply{200, Seal(R"({"error":true,"message":"Invalid code"})"), {}};
  });
  OpenForRose();
  ASSERT_TRUE(engine::TypeText(scene, "RedemptionCode", "abc"));
  ASSERT_TRUE(engine::TypeText(scene, "ConfirmUsername", "rose"));
  ASSERT_TRUE(engine::PressButton(scene, "BtnRedeem"));
  ASSERT_TRUE(WaitForMessage("Invalid code"));
  EXPECT_TRUE(engine::IsShown(scene, "VIPPanel"));
  // The refusal carries no expiry, and the stored one must stay as it was.
  EXPECT_EQ(VipExp(), 111);
}

TEST_F(RelayTest, VipMenuShowsTheExpiryAndTheUserName) {
  vip->LoadVIPData();
  EXPECT_EQ(screen.Count("CloseMenu"), 1);
  EXPECT_TRUE(engine::IsShown(scene, "VIPPanel"));
  EXPECT_EQ(engine::ReadText(scene, "VIPUsername"), "rose");
  EXPECT_EQ(engine::ReadText(scene, "VIPExpiry"), VIPManager::FormatExpiry(111));
  // Only the length is compared, because the hour, and even the date, may shift with the time
  // zone. 111 seconds are 1 minute and 51 seconds after the epoch.
  EXPECT_EQ(VIPManager::FormatExpiry(111).size(), std::string("01 Jan 1970 - 00:01:51").size());
  // An ID without a dot has no user name part and gives an empty text rather than the prefix.
  EXPECT_EQ(VIPManager::UserNameOf("INPP"), "");
}

// Relay server frames: size word, code, fields.
Bytes RelayFrame(std::uint8_t code, const std::function<void(net::Packet&)>& fields = {}) {
  net::Packet p;
  p.WriteByte(code);
  if (fields) {
    fields(p);
  }
  // The size can only be filled in once the fields are written. It counts its own two bytes and
  // the code, so a frame without fields is 03 00 followed by the code.
  p.PrepareSize();
  return p.GetPacket();
}

class RelayServerTest : public RelayTest {
 protected:
  void Connect() {
    relayServer->ConnectToRelayServerThread();
    // Waits for both ends: the client may count as connected before the peer has accepted, and a
    // push needs the peer's side.
    ASSERT_TRUE(RunUntil([&] { return relayServer->isConnected() && relayPeer.connected(); }));
  }
};

TEST_F(RelayServerTest, ConnectingContinuesTheLoginScreen) {
  Connect();
  ASSERT_TRUE(RunUntil([&] { return engine::IsShown(scene, "LoginField"); }));
}

TEST_F(RelayServerTest, UnreachableServerShowsTheWhitelistMessage) {
  {
    const auto lock = info->Lock();
    // Replaces the fixture's port with one on which nothing listens, so that the connection
    // attempt fails. The inner block gives the lock back before the attempt starts.
    info->serverInfo.relayServerPort = static_cast<std::uint16_t>(engine::testing::UnusedPort());
  }
  relayServer->ConnectToRelayServerThread();
  ASSERT_TRUE(WaitForMessage(
      "Unable to connect to Bloomlet server.\nPlease try again later.\n\nDanzora Server may be "
      "down for maintenance or your IP Address is not whitelisted to access the game."));
}

TEST_F(RelayServerTest, RelayedRequestGoesOutOverTheNamedSession) {
  login->ConnectToLoginServer();
  Connect();
  ASSERT_TRUE(RunUntil([&] { return loginPeer.connected(); }));
  // Ignored: a first byte other than 0, and an unknown server type.
  relayPeer.Push(RelayFrame(3, [](net::Packet& p) {
    p.WriteByte(1);
    p.WriteByte(0);
    p.WriteWord(4);
    p.Write({0x11, 0x22});
  }));
  relayPeer.Push(RelayFrame(3, [](net::Packet& p) {
    p.WriteByte(0);
    p.WriteByte(7);
    p.WriteWord(4);
    p.Write({0x33, 0x44});
  }));
  // Ignored: an inner request longer than the message holds, and a cut header.
  relayPeer.Push(RelayFrame(3, [](net::Packet& p) {
    p.WriteByte(0);
    p.WriteByte(0);
    p.WriteWord(9);
    p.Write({0x55, 0x66});
  }));
  relayPeer.Push(RelayFrame(3, [](net::Packet& p) {
    p.WriteByte(0);
    p.WriteByte(0);
  }));
  relayPeer.Push(RelayFrame(3, [](net::Packet& p) {
    p.WriteByte(0);
    p.WriteByte(0);
    p.WriteWord(5);
    p.Write({0xAA, 0xBB, 0xCC});
  }));
  ASSERT_TRUE(RunUntil([&] { return !loginPeer.Received().empty(); }));
  RunFrames(10);
  ASSERT_EQ(loginPeer.Received().size(), 1u);
  EXPECT_EQ(loginPeer.Received()[0], (Bytes{0x05, 0x00, 0xAA, 0xBB, 0xCC}));
}

TEST_F(RelayServerTest, RequestsOnTheWire) {
  Connect();
  relayServer->SendRelayPacket({0x04, 0x00, 0x01, 0x02}, ServerType::GameServer);
  relayServer->SendRedemptionCode("INPP.rose", "ABC12");
  ASSERT_TRUE(RunUntil([&] { return relayPeer.Received().size() >= 2; }));
  // Size 8, code 3, server type 1 for the game server, then the four bytes of the packet with
  // their own size word intact.
  EXPECT_EQ(relayPeer.Received()[0], (Bytes{0x08, 0x00, 0x03, 0x01, 0x04, 0x00, 0x01, 0x02}));
  EXPECT_EQ(relayPeer.Received()[1], RelayFrame(4, [](net::Packet& p) {
              p.WriteSafeString("INPP.rose");
              p.WriteSafeString("ABC12");
            }));
  // A ping every 10 s of scene time.
  RunFrames(610);
  ASSERT_TRUE(RunUntil([&] { return relayPeer.Received().size() >= 3; }));
  EXPECT_EQ(relayPeer.Received()[2], (Bytes{0x03, 0x00, 0x00}));
}

TEST_F(RelayServerTest, ExpiryPushIsStored) {
  Connect();
  relayPeer.Push(RelayFrame(5, [](net::Packet& p) { p.WriteDWord(1700000123); }));
  ASSERT_TRUE(RunUntil([&] { return VipExp() == 1700000123; }));
}

TEST_F(RelayServerTest, CutExpiryPushIsNotStored) {
  Connect();
  relayPeer.Push(RelayFrame(5, [](net::Packet& p) { p.WriteWord(0x1234); }));
  relayPeer.Push(RelayFrame(99));
  ASSERT_TRUE(WaitForMessage("Error in VIP Authentication. Please try again later."));
  EXPECT_EQ(VipExp(), 111);
}

struct PushCase {
  const char* name;
  Bytes frame;
  std::string message;  // empty: none
  // Expected end of the login attempt: the buttons are back and the login connection is closed.
  // When false, both must be untouched.
  bool endsLogin;
  bool vipShown;
};

class RelayPushes : public RelayServerTest, public ::testing::WithParamInterface<PushCase> {};

// Each of these pushes closes the relay connection; they differ in the message, in whether the
// login ends with it and in what happens to the VIP panel.
TEST_P(RelayPushes, CloseTheRelaySession) {
  // The panel starts open, so a case with `vipShown` false proves that the push closed it. The
  // buttons are hidden below for the same reason in reverse.
  vip->ShowVIP(true);
  Connect();
  login->ConnectToLoginServer();
  ASSERT_TRUE(RunUntil([&] { return login->isConnected(); }));
  scene.Find("LoginButtons")->SetActive(false);
  relayPeer.Push(GetParam().frame);
  ASSERT_TRUE(RunUntil([&] { return !relayServer->isConnected(); }));
  // The connection can drop before the message and the panels are updated, so a few more frames
  // run before the checks.
  RunFrames(5);
  if (GetParam().message.empty()) {
    EXPECT_TRUE(box.shown.empty());
  } else {
    EXPECT_EQ(box.Last(), GetParam().message);
  }
  EXPECT_EQ(engine::IsShown(scene, "LoginButtons"), GetParam().endsLogin);
  EXPECT_EQ(login->isConnected(), !GetParam().endsLogin);
  EXPECT_EQ(engine::IsShown(scene, "VIPPanel"), GetParam().vipShown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RelayPushes,
    ::testing::Values(
        PushCase{"Activated",
                 RelayFrame(4,
                            [](net::Packet& p) {
                              p.WriteByte(0);
                              p.WriteDWord(30);
                            }),
                 "You've successfully activated 30 Days VIP Membership.", false, false},
        PushCase{"InvalidCode", RelayFrame(4, [](net::Packet& p) { p.WriteByte(1); }),
                 "Invalid Redemption Code.", false, true},
        PushCase{"Redeemed", RelayFrame(4, [](net::Packet& p) { p.WriteByte(2); }),
                 "This Redemption Code has been redeemed previously.", false, true},
        PushCase{"OtherResult", RelayFrame(4, [](net::Packet& p) { p.WriteByte(3); }), "", false,
                 true},
        PushCase{"NoVip", RelayFrame(6, [](net::Packet& p) { p.WriteSafeString("INFB.lily"); }),
                 kNoVIP, true, true},
        PushCase{"Banned", RelayFrame(98, [](net::Packet& p) { p.WriteSafeString("cheating"); }),
                 "This account is banned from Bloomlet.\n[Reason: cheating]", true, true},
        // Cut short of their fields: never a success.
        PushCase{"CutDays",
                 RelayFrame(4,
                            [](net::Packet& p) {
                              p.WriteByte(0);
                              p.WriteWord(30);
                            }),
                 "VIP Redemption Error. Please try again later.", false, true},
        PushCase{"CutResult", RelayFrame(4), "VIP Redemption Error. Please try again later.", false,
                 true},
        PushCase{"CutLoginId", RelayFrame(6, [](net::Packet& p) { p.WriteByte(9); }), kNoVIP, true,
                 true},
        PushCase{"CutReason",
                 RelayFrame(98,
                            [](net::Packet& p) {
                              p.WriteByte(20);
                              p.WriteByte('x');
                            }),
                 "This account is banned from Bloomlet.\n[Reason: ]", true, true},
        PushCase{"AuthFailed", RelayFrame(99),
                 "Error in VIP Authentication. Please try again later.", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bloomlet::access::testing
