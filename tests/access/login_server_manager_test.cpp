#include "access/login_server_manager.h"

#include <gtest/gtest.h>

#include "access/dz_server_info.h"
#include "access_test_support.h"
#include "base/log_capture.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/stored_settings.h"
#include "engine/web_view.h"
#include "engine/widget_driver.h"
#include "net/helper.h"
#include "net/packet.h"

namespace bloomlet::access::testing {
namespace {

struct LoginRequest {
  std::uint32_t counter = 0;
  std::uint8_t category = 0;
  std::uint8_t type = 0;
  std::string loginId;
  std::string password;
  std::string version;
};

// Takes the fields off in wire order: size word, counter, category, type, then three strings.
// Swapping two reads would shift what follows them.
LoginRequest ReadLoginRequest(const Bytes& bytes) {
  net::Packet p;
  p.ReadPacket(bytes, true);
  // The leading word counts the whole frame, itself included, so it must equal the number of bytes
  // received. EXPECT is used because an ASSERT cannot stand in a function that returns a value.
  EXPECT_EQ(p.ReadWord(), bytes.size());
  LoginRequest r;
  r.counter = p.ReadDWord();
  r.category = p.ReadByte();
  r.type = p.ReadByte();
  r.loginId = p.ReadSafeString();
  r.password = p.ReadSafeString();
  r.version = p.ReadSafeString();
  return r;
}

// Builds the shortest reply the tests need: a zero word, then three bytes, framed by Q7KFrame.
// LoginReply(2, 1, 0) has the plain bytes 00 00 02 01 00, which the unknown packet test looks for
// in the log.
Bytes LoginReply(std::uint8_t category, std::uint8_t type, std::uint8_t code) {
  net::Packet p;
  p.WriteWord(0);
  p.WriteByte(category);
  p.WriteByte(type);
  p.WriteByte(code);
  return Q7KFrame(p.GetPacket());
}

class LoginServerTest : public AccessTest {
 protected:
  // Fetches the directory and connects in user name mode.
  void ConnectUserID() {
    // A failed ASSERT in this helper leaves only the helper, and the calling test runs on. Later
    // failures in the same test may therefore just follow from the first one here.
    ASSERT_TRUE(engine::PressButton(scene, "BtnLogin"));
    ASSERT_TRUE(RunUntil([&] { return engine::IsShown(scene, "LoginField"); }));
    ASSERT_TRUE(login->isConnected());
  }
  // Runs no frames after the press, so a caller can check what the press does at once. The login
  // server's answer has to be set before this call.
  void TypeLogin(const std::string& user, const std::string& password) {
    ASSERT_TRUE(engine::TypeText(scene, "Username", user));
    ASSERT_TRUE(engine::TypeText(scene, "Password", password));
    ASSERT_TRUE(engine::PressButton(scene, "BtnLoginConfirm"));
  }
  // Replies `reply` to the first frame the login server receives.
  void LoginServerAnswers(Bytes reply) {
    // The lambda keeps its own copy of the reply because it outlives this call. It ignores the
    // received bytes, so a malformed request would be answered too; request contents need their
    // own checks.
    loginPeer.SetResponder([reply](const Bytes&) { return std::vector<Bytes>{reply}; });
  }
};

TEST_F(LoginServerTest, PasswordLoginFillsTheProfileAndHandsOverToTheGameServer) {
  RunFrames(1);
  EXPECT_FALSE(engine::IsShown(scene, "LoginField"));
  EXPECT_FALSE(engine::IsShown(scene, "LoadingSpinner"));
  // Two addresses are given so that the test can tell which one is kept: the garden address
  // checked below is the second, 127.0.0.1.
  LoginServerAnswers(LoginSuccess({"10.9.9.9", "127.0.0.1"}));
  ConnectUserID();
  EXPECT_FALSE(engine::IsShown(scene, "LoginButtons"));
  TypeLogin("a b", "secret");
  EXPECT_TRUE(box.Showed("Connecting to Login Server ..."));
  // A progress message has confirm false, while the result messages in LoginReplyCodes have it
  // true.
  EXPECT_FALSE(box.shown.back().confirm);

  ASSERT_TRUE(RunUntil([&] { return !loginPeer.Received().empty(); }));
  const Bytes sent = loginPeer.Received()[0];
  const LoginRequest request = ReadLoginRequest(sent);
  EXPECT_EQ(request.counter, 1u);
  EXPECT_EQ(request.category, 1);
  EXPECT_EQ(request.type, 1);
  // The typed "a b" loses its space and gains the prefix INPP. to become the login id. The stored
  // user name, checked further down, keeps the space.
  EXPECT_EQ(request.loginId, "INPP.ab");
  EXPECT_EQ(request.password, "secret");
  EXPECT_EQ(request.version, "1.0.26");
  ASSERT_FALSE(RelayTexts().empty());
  // The relay must carry the very bytes the login server received. Cutting at the first '~' then
  // pins the whole tail of the text to "~0~", so extra trailing data would fail.
  EXPECT_EQ(RelayedBytes(RelayTexts()[0]), sent);
  EXPECT_EQ(RelayTexts()[0].substr(RelayTexts()[0].find('~')), "~0~");

  // The game server connection follows, and the login session closes.
  ASSERT_TRUE(RunUntil([&] { return gamePeer.Accepted() == 1; }));
  ASSERT_TRUE(RunUntil([&] { return !loginPeer.connected(); }));
  ASSERT_TRUE(RunUntil([&] { return scene.settings().GetString("username") == "a b"; }));
  {
    // The lock covers just this block, so the server info is read as one consistent state and
    // released before the test goes on.
    const auto lock = info->Lock();
    EXPECT_EQ(info->userInfo.szLoginID, "INPP.ab");
    EXPECT_EQ(info->userInfo.dwUserCCU, 0xC0FFEEu);
    EXPECT_EQ(info->userInfo.szLoginServerPPID, "PP-77");
    ASSERT_EQ(info->gameServerList.size(), 2u);
    EXPECT_EQ(info->gameServerList[1].byServerID, 2);
    EXPECT_EQ(info->gameServerList[1].szServerName, "Lily");
    EXPECT_EQ(info->gameServerList[1].byServerGrade, 4);
    EXPECT_EQ(info->userInfo.byMainGSID, 1);
    EXPECT_EQ(info->szMainGSIP, "127.0.0.1");
    EXPECT_EQ(info->szCommunityIP, "10.0.0.2");
    EXPECT_EQ(info->szDiaryServerIP, "10.0.0.3");
    EXPECT_EQ(info->wDiaryServerPort, 7001);
    EXPECT_EQ(info->userInfo.dwUserSN, 4242u);
    EXPECT_EQ(info->szGardenIP, "127.0.0.1");  // the last address wins
    EXPECT_EQ(info->wGardenPort, 7002);
  }
  EXPECT_FALSE(login->isLoginProcess);
}

// One reply code and its outcome. With endsLogin true the buttons return and the connection is
// closed; with false the login field stays and the connection is kept. {1, 3} is of the first
// kind, {0, 5} of the second.
struct CodeCase {
  std::uint8_t type;
  std::uint8_t code;
  std::string message;
  bool endsLogin;
};

class LoginReplyCodes : public LoginServerTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(LoginReplyCodes, ShowTheirText) {
  const CodeCase& c = GetParam();
  LoginServerAnswers(LoginReply(1, c.type, c.code));
  ConnectUserID();
  TypeLogin("a b", "pw");
  ASSERT_TRUE(WaitForMessage(c.message)) << box.Last();
  EXPECT_TRUE(box.shown.back().confirm);
  // Gives the panels and the connection two frames to settle after the message, before their final
  // state is compared.
  RunFrames(2);
  EXPECT_EQ(engine::IsShown(scene, "LoginButtons"), c.endsLogin);
  EXPECT_EQ(engine::IsShown(scene, "LoginField"), !c.endsLogin);
  EXPECT_EQ(login->isConnected(), !c.endsLogin);
  EXPECT_EQ(gamePeer.Accepted(), 0);
}

// In these cases type 1 ends the login and type 0 does not. Unlisted codes put their number in the
// text, as in "Unknown Login Code 9" for {1, 9}. Code 14 quotes the name as typed, "a b", and not
// the id without its space.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginReplyCodes,
    ::testing::Values(
        CodeCase{1, 3, "Invalid Username or Password!", true},
        CodeCase{1, 6,
                 "You are unable to access your account. \nPlease contact Administrator for more "
                 "information!",
                 true},
        CodeCase{1, 14, "Invalid Username! (a b)", true},
        CodeCase{1, 9, "Unknown Login Code 9", true},
        CodeCase{0, 5, "Invalid Client Version.\nPlease wait for Developer to update!", false},
        CodeCase{0, 2, "Unknown Login Minor Code 2", false}));

// Replies cut short of their fields: logged, and never a successful login.
struct ShortCase {
  const char* name;
  Bytes plain;  // empty: the success reply without its garden port
  std::string message;
  bool endsLogin;
};

class ShortLoginReplies : public LoginServerTest,
                          public ::testing::WithParamInterface<ShortCase> {};

TEST_P(ShortLoginReplies, FailTheLogin) {
  const ShortCase& c = GetParam();
  Bytes plain = c.plain;
  if (plain.empty()) {
    plain = LoginSuccessPlain({"127.0.0.1"});
    plain.resize(plain.size() - 2);
  }
  LoginServerAnswers(Q7KFrame(plain));
  ConnectUserID();
  LogCapture capture;
  TypeLogin("ab", "pw");
  ASSERT_TRUE(WaitForMessage(c.message)) << box.Last();
  EXPECT_TRUE(capture.Contains("[Login Server] Reply too short: "));
  RunFrames(2);
  EXPECT_EQ(engine::IsShown(scene, "LoginButtons"), c.endsLogin);
  EXPECT_EQ(login->isConnected(), !c.endsLogin);
  EXPECT_EQ(gamePeer.Accepted(), 0);
  const auto lock = info->Lock();
  EXPECT_EQ(info->userInfo.dwUserSN, 0u);
  EXPECT_TRUE(info->gameServerList.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortLoginReplies,
    ::testing::Values(ShortCase{"NoGardenPort", {}, "Unknown Login Code 0", true},
                      ShortCase{
                          "OnlyTheSuccessCode", {0, 0, 1, 1, 0}, "Unknown Login Code 0", true},
                      ShortCase{"NoLoginCode", {0, 0, 1, 1}, "Unknown Login Code 0", true},
                      ShortCase{"MoreGameServersThanHeld",
                                {0, 0, 1, 1, 0, 1, 0, 0, 0, 0, 5, 1, 2, 'R', 'o'},
                                "Unknown Login Code 0",
                                true},
                      ShortCase{"NoErrorCode", {0, 0, 1, 0}, "Unknown Login Minor Code 0", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginServerTest, UnknownReplyIsOnlyLoggedInHexadecimal) {
  const Bytes reply = LoginReply(2, 1, 0);
  LoginServerAnswers(reply);
  ConnectUserID();
  // Starts after the connection is made, so the captured lines belong to the login attempt.
  LogCapture capture;
  TypeLogin("ab", "pw");
  ASSERT_TRUE(RunUntil([&] { return capture.Contains("[Login Server] [Unknown Packet] "); }));
  // The count is taken once the log line exists and compared three frames later, so a message box
  // raised late by the unknown packet would be noticed.
  const auto shown = box.shown.size();
  RunFrames(3);
  EXPECT_EQ(box.shown.size(), shown);
  EXPECT_TRUE(engine::IsShown(scene, "LoginField"));
  EXPECT_TRUE(login->isConnected());
  EXPECT_FALSE(login->isLoginProcess);
  // The plain message, as deciphered: word, category 2, type 1, code 0.
  EXPECT_TRUE(capture.Contains("[Login Server] [Unknown Packet] 0000020100"));
  // Hexadecimal digits contain neither p nor w, so the dumped packet cannot match the password by
  // accident.
  EXPECT_FALSE(capture.Contains("pw"));
}

TEST_F(LoginServerTest, RememberedUserNameFillsTheFieldOnlyWhenRemembered) {
  scene.settings().SetString("username", "stored");
  scene.settings().SetInt("remember_id", 0);
  ConnectUserID();
  EXPECT_EQ(engine::ReadText(scene, "Username"), "");

  // Closing the session brings the flow back to the start, so the second ConnectUserID shows the
  // field anew and the changed setting takes effect.
  login->DisconnectFromServer();
  scene.settings().SetInt("remember_id", 1);
  ConnectUserID();
  EXPECT_EQ(engine::ReadText(scene, "Username"), "stored");
  EXPECT_EQ(engine::ReadText(scene, "Password"), "");
}

// The password is the field left empty. Five frames pass before the checks, so a delayed message
// or request would still be caught.
TEST_F(LoginServerTest, LoginWithAnEmptyFieldDoesNothing) {
  ConnectUserID();
  ASSERT_TRUE(engine::TypeText(scene, "Username", "ab"));
  ASSERT_TRUE(engine::PressButton(scene, "BtnLoginConfirm"));
  RunFrames(5);
  EXPECT_TRUE(box.shown.empty());
  EXPECT_TRUE(RelayTexts().empty());
  EXPECT_FALSE(login->isLoginProcess);
}

TEST_F(LoginServerTest, AnOverlongFieldIsRefusedAndTheNextLoginStillGoesOut) {
  ConnectUserID();
  TypeLogin(std::string(300, 'u'), "secret");
  EXPECT_EQ(box.Last(), "Invalid Username or Password!");
  EXPECT_FALSE(login->isLoginProcess);
  EXPECT_TRUE(RelayTexts().empty());

  TypeLogin("ab", "secret");
  ASSERT_TRUE(RunUntil([&] { return !RelayTexts().empty(); }));
  EXPECT_EQ(ReadLoginRequest(RelayedBytes(RelayTexts()[0])).loginId, "INPP.ab");
}

// One bad directory answer. The name becomes the test's suffix, so it has to be unique and made of
// characters the test library accepts in names.
struct DirectoryCase {
  const char* name;
  WebReply reply;
  std::string message;  // a prefix of the message shown
};

class DirectoryFailures : public LoginServerTest,
                          public ::testing::WithParamInterface<DirectoryCase> {};

TEST_P(DirectoryFailures, ShowTheirMessageAndTheButtonsAgain) {
  const WebReply reply = GetParam().reply;
  web.On("/garden/authenticate.php", [reply](const WebRequest&) { return reply; });
  ASSERT_TRUE(engine::PressButton(scene, "BtnLogin"));
  // No frame has run since the press: the buttons must give way to the spinner at once, before the
  // web answer arrives.
  EXPECT_FALSE(engine::IsShown(scene, "LoginButtons"));
  EXPECT_TRUE(engine::IsShown(scene, "LoadingSpinner"));
  ASSERT_TRUE(RunUntil([&] { return !box.shown.empty(); }));
  // Compares a prefix because some messages end in a detail that the case does not fix. A shown
  // message shorter than the prefix simply compares unequal.
  EXPECT_EQ(box.Last().substr(0, GetParam().message.size()), GetParam().message) << box.Last();
  EXPECT_TRUE(engine::IsShown(scene, "LoginButtons"));
  EXPECT_FALSE(engine::IsShown(scene, "LoadingSpinner"));
  RunFrames(5);
  EXPECT_EQ(loginPeer.Accepted(), 0);
}

// The cases fail at successive stages: HTTP status, unsealing, JSON parsing, and a refusal by the
// server itself, whose text is shown as is. The comparison is case sensitive, so "fetching" for
// the seal and "Fetching" for the JSON tell two stages apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirectoryFailures,
    ::testing::Values(
        DirectoryCase{"HttpError", {500, "", {}}, "Web Error. "},
        DirectoryCase{
            "BrokenEnvelope", {200, "not sealed", {}}, "Error fetching Server Information."},
        DirectoryCase{"NotJson", {200, Seal("{oops"), {}}, "Error Fetching Server Information. "},
        DirectoryCase{"Refused",
                      {200, Seal(R"({"error":true,"message":"Closed today"})"), {}},
                      "Closed today"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginServerTest, DirectoryAsksWithTheClientVersion) {
  ConnectUserID();
  const auto requests = web.Requests("/garden/authenticate.php");
  ASSERT_EQ(requests.size(), 1u);
  // The query carries the version without dots, 1026, while the login request carries 1.0.26.
  EXPECT_EQ(requests[0].params.at("version"), "1026");
  const auto lock = info->Lock();
  EXPECT_EQ(info->serverInfo.loginServerPort, loginPeer.port());
  EXPECT_EQ(info->serverInfo.relayServerPort, relayPeer.port());
  EXPECT_EQ(info->serverInfo.gameServerPort, gamePeer.port());
  EXPECT_EQ(info->serverInfo.loginServerVersion, "1.0.26");
}

TEST_F(LoginServerTest, UnreachableLoginServerShowsItsMessage) {
  // Names just a login server, on a port taken from UnusedPort, so the directory step succeeds and
  // the failure comes from the connection after it.
  const std::string directory = R"({"GM_LS_SERVER_IP":"127.0.0.1","GM_LS_SERVER_PORT":)" +
                                std::to_string(engine::testing::UnusedPort()) + "}";
  web.On("/garden/authenticate.php", [directory](const WebRequest&) {
    return WebReply{200, Seal(directory), {}};
  });
  ASSERT_TRUE(engine::PressButton(scene, "BtnLogin"));
  ASSERT_TRUE(
      WaitForMessage("Unable to connect to Danzora Login Server.\nPlease try again later."));
  EXPECT_TRUE(engine::IsShown(scene, "LoginButtons"));
  EXPECT_FALSE(engine::IsShown(scene, "LoadingSpinner"));
}

TEST_F(LoginServerTest, DroppedLoginSessionReturnsToTheButtons) {
  ConnectUserID();
  LogCapture capture;
  loginPeer.Drop();
  ASSERT_TRUE(RunUntil([&] { return engine::IsShown(scene, "LoginButtons"); }));
  EXPECT_FALSE(engine::IsShown(scene, "LoginField"));
  EXPECT_TRUE(capture.Contains("Disconnected from Login Server"));
  EXPECT_FALSE(login->isConnected());
}

class FacebookLoginTest : public LoginServerTest {
 protected:
  // Serves two pages: a login page with an empty form, which holds no token, and the token page
  // whose text the test chooses. The first must not end the login by itself.
  void ServeToken(const std::string& page) {
    web.On("/portal/play/games/login.aspx", [](const WebRequest& r) {
      EXPECT_EQ(r.params.at("id"), "facebook");
      EXPECT_EQ(r.params.at("gsid"), "231");
      return WebReply{200, "<html><body><form></form></body></html>", {}};
    });
    web.On("/portal/done/ack_token.aspx", [page](const WebRequest&) {
      return WebReply{200, page, {}};
    });
  }
  // Opens the Facebook page and lets it move to the token page.
  void OpenAndFinish() {
    ASSERT_TRUE(engine::PressButton(scene, "BtnFacebookLogin"));
    // The view may not exist yet, so the null check comes first. The login page must have finished
    // loading because its address is the base for the next one.
    ASSERT_TRUE(RunUntil([&] {
      return login->webView() != nullptr && !login->webView()->IsLoading() &&
             login->webView()->url().find("login.aspx") != std::string::npos;
    }));
    EXPECT_TRUE(engine::IsShown(scene, "WebViewFrame"));
    EXPECT_TRUE(engine::IsShown(scene, "LoginButtons"));
    // Cuts the address before "/play/" and appends the token page:
    // ".../portal/play/games/login.aspx" becomes ".../portal/done/ack_token.aspx". Host and port
    // of the test server are kept this way.
    login->webView()->Load(
        login->webView()->url().substr(0, login->webView()->url().find("/play/")) +
        "/done/ack_token.aspx");
  }
};

// The page text splits at '|' into three parts: INFB and user are joined with a dot as the login
// id, and token goes out as the password.
TEST_F(FacebookLoginTest, TokenPageLogsInWithItsUserAndToken) {
  ServeToken("<html><head></head><body>INFB|user|token</body></html>");
  OpenAndFinish();
  ASSERT_TRUE(RunUntil([&] { return !loginPeer.Received().empty(); }));
  const LoginRequest request = ReadLoginRequest(loginPeer.Received()[0]);
  EXPECT_EQ(request.loginId, "INFB.user");
  EXPECT_EQ(request.password, "token");
  EXPECT_TRUE(box.Showed("Connecting to Login Server ..."));
  EXPECT_EQ(login->webView(), nullptr);
  // The view is already gone here, but its frame may take some more frames to hide, hence the
  // wait.
  ASSERT_TRUE(RunUntil([&] { return !engine::IsShown(scene, "WebViewFrame"); }));
}

TEST_F(FacebookLoginTest, TokenWithFourPartsIsRefused) {
  ServeToken("<html><body>INFB|a|b|c</body></html>");
  OpenAndFinish();
  ASSERT_TRUE(WaitForMessage("Abnormal Error. Unknown Facebook Token!"));
  EXPECT_EQ(login->webView(), nullptr);
  RunFrames(5);
  // The relay receives a copy of a login request, so an empty relay shows that the refused token
  // was not sent.
  EXPECT_TRUE(RelayTexts().empty());
}

TEST_F(FacebookLoginTest, PageWithoutATokenStaysOpen) {
  ServeToken("<html><body>Please wait</body></html>");
  OpenAndFinish();
  // Waits for the token page itself; otherwise the checks could pass while the login page is still
  // the one shown.
  ASSERT_TRUE(RunUntil([&] {
    return login->webView() != nullptr && !login->webView()->IsLoading() &&
           login->webView()->url().find("ack_token") != std::string::npos;
  }));
  RunFrames(3);
  EXPECT_NE(login->webView(), nullptr);
  EXPECT_TRUE(box.shown.empty());
}

TEST_F(FacebookLoginTest, FailedPageShowsTheFacebookMessage) {
  web.On("/portal/play/games/login.aspx", [](const WebRequest&) { return WebReply{503, "", {}}; });
  ASSERT_TRUE(engine::PressButton(scene, "BtnFacebookLogin"));
  ASSERT_TRUE(WaitForMessage(
      "Please check internet connection, Zentive Facebook Login might be down if issue "
      "persists."));
  EXPECT_EQ(login->webView(), nullptr);
}

}  // namespace
}  // namespace bloomlet::access::testing

namespace bloomlet::access::testing {
namespace {

// The mark stays in the scene and is shown through its alpha: 0 when off, 1 when on. The second
// tap proves that the stored value and the image go back together.
TEST_F(LoginServerTest, RememberToggleStoresItsStateAndShowsIt) {
  const auto* image = scene.Find("RememberID")->GetComponent<engine::Image>();
  EXPECT_EQ(image->color().a, 0.0f);
  ASSERT_TRUE(engine::Tap(scene, "RememberID"));
  EXPECT_EQ(scene.settings().GetInt("remember_id"), 1);
  // The extra parentheses are needed because the preprocessor would take the commas within the
  // braces as separators of macro arguments.
  EXPECT_EQ(image->color(), (engine::Color{1, 1, 1, 1}));
  ASSERT_TRUE(engine::Tap(scene, "RememberID"));
  EXPECT_EQ(scene.settings().GetInt("remember_id"), 0);
  EXPECT_EQ(image->color().a, 0.0f);
}

}  // namespace
}  // namespace bloomlet::access::testing
