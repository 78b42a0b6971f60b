#include "access/pin_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

#include "access/dz_server_info.h"
#include "access/login_web_manager.h"
#include "access_test_support.h"
#include "base/log_capture.h"
#include "engine/button.h"
#include "engine/node.h"
#include "engine/stored_settings.h"
#include "engine/web_view.h"
#include "engine/widget_driver.h"
#include "garden_protocol/garden_server_manager.h"

namespace bloomlet::access::testing {
namespace {

// A complete account record for the success path. Its numbers are mostly quoted strings that have
// to be converted: server_port "7002" ends up as the garden port 7002, and usergender "F" as
// gender 2.
constexpr const char* kAccount =
    R"({"error_code":"0","message":"","usersn":"4242","ccukey":"987654321","username":"Rose",
        "usergender":"F","userexp":"10","userlevel":"12","weddingsn":"77","couplelevel":"3",
        "coupleexp":"500","server_ip":"127.0.0.1","server_port":"7002","userden":"1000",
        "usercash":"20","usernick_hex":"526f7365","usernick_size":"4","expiryunix":1700000000})";

class PinTest : public AccessTest {
 protected:
  PinTest() {
    // The handler looks the replies up when a request arrives, not when it is installed, so a test
    // may set them after construction. Action 1 is the pin check, 2 the account record, and other
    // values get the login page.
    web.On("/pub/appapi/gardenapi/request.php", [this](const WebRequest& r) {
      const std::string action = r.params.at("action");
      const std::lock_guard lock(mutex_);
      if (action == "1") {
        // Sealing happens here, so tests pass plain JSON for the pin and account replies. The
        // login page goes out raw, and its sealed part is put in by PageWith.
        return WebReply{200, Seal(pinReply_), {}};
      }
      if (action == "2") {
        return WebReply{200, Seal(accountReply_), {}};
      }
      return WebReply{200, loginPage_, {}};
    });
  }

  void PinReplies(const std::string& json) {
    const std::lock_guard lock(mutex_);
    pinReply_ = json;
  }
  void AccountReplies(const std::string& json) {
    const std::lock_guard lock(mutex_);
    accountReply_ = json;
  }
  void LoginPageIs(const std::string& html) {
    const std::lock_guard lock(mutex_);
    loginPage_ = html;
  }

  bool PanelShown() const { return engine::IsShown(scene, "SecondPin"); }
  bool ConfirmEnabled() const {
    return scene.Find("BtnPinConfirm")->GetComponent<engine::Button>()->interactable();
  }
  bool ClearEnabled() const {
    return scene.Find("BtnPinClear")->GetComponent<engine::Button>()->interactable();
  }
  // One child stands for one entered digit.
  std::size_t Dots() const { return scene.Find("PinDots")->childCount(); }

  // Presses one key per character, '7' being the widget "Pin7". Each press must succeed, even one
  // whose digit the panel then ignores.
  void Enter(const std::string& digits) {
    for (const char digit : digits) {
      ASSERT_TRUE(engine::PressButton(scene, std::string("Pin") + digit));
    }
  }
  // The order of the keys: the grid's, then the one below it.
  std::string Layout() const {
    std::string order;
    for (const engine::Node* key : scene.Find("PinGroup")->children()) {
      order += key->name().substr(3);
    }
    order += "|";
    for (const engine::Node* key : scene.Find("PinParent")->children()) {
      order += key->name().substr(3);
    }
    return order;
  }

  // Guards the three texts below, which the web handler reads while the test may be writing them.
  std::mutex mutex_;
  // Both replies start out as successes, so a test overrides just the step it wants to fail.
  std::string pinReply_ = R"({"error_code":"0","message":""})";
  std::string accountReply_ = kAccount;
  std::string loginPage_;
};

TEST_F(PinTest, EachOpeningShufflesTheTenKeysNineInTheGridOneBelow) {
  std::set<std::string> layouts;
  // The panel is reopened without being closed in between, so the counts also show that keys from
  // the previous opening do not pile up.
  for (int i = 0; i < 8; ++i) {
    pin->LoadSecondPin("key");
    ASSERT_TRUE(PanelShown());
    ASSERT_EQ(scene.Find("PinGroup")->childCount(), 9u);
    ASSERT_EQ(scene.Find("PinParent")->childCount(), 1u);
    const engine::Node& below = scene.Find("PinParent")->GetChild(0);
    // The lone key has to sit at this spot whichever digit it carries, so the position must be set
    // again after a shuffle.
    EXPECT_EQ(below.localPosition(), (engine::Vec3{3.8f, -133.0f, 0.0f}));
    std::string layout = Layout();
    std::string digits = layout;
    // With the bar removed and the digits sorted, equality with "0123456789" proves that each
    // digit occurs exactly once.
    std::erase(digits, '|');
    std::sort(digits.begin(), digits.end());
    EXPECT_EQ(digits, "0123456789");
    layouts.insert(layout);
    for (int d = 0; d < 10; ++d) {
      EXPECT_TRUE(engine::IsShown(scene, "Pin" + std::to_string(d)));
    }
  }
  // Asks just for two different layouts among eight, since a random order may repeat. With a
  // uniform shuffle, eight equal layouts would have a chance of one in 10! to the seventh power.
  EXPECT_GT(layouts.size(), 1u);
}

TEST_F(PinTest, SixDigitsAtMostAndConfirmOnlyAtTheSixth) {
  pin->LoadSecondPin("key");
  EXPECT_FALSE(ConfirmEnabled());
  EXPECT_FALSE(ClearEnabled());
  Enter("1");
  EXPECT_TRUE(ClearEnabled());
  // Brings the total to five digits, the last length at which confirm must still be disabled.
  Enter("2345");
  EXPECT_FALSE(ConfirmEnabled());
  EXPECT_EQ(Dots(), 5u);
  Enter("6");
  EXPECT_TRUE(ConfirmEnabled());
  // The seventh key can still be pressed, but its digit is dropped: the pin stays "123456" and six
  // dots remain.
  Enter("7");
  EXPECT_EQ(pin->pin, "123456");
  EXPECT_EQ(Dots(), 6u);
  EXPECT_EQ(scene.Find("PinDots")->GetChild(0).localScale(), (engine::Vec3{1.27f, 1.27f, 1.0f}));

  ASSERT_TRUE(engine::PressButton(scene, "BtnPinClear"));
  // Lets a frame pass before the dots are counted again.
  RunFrames(1);
  EXPECT_EQ(pin->pin, "");
  EXPECT_EQ(Dots(), 0u);
  EXPECT_FALSE(ConfirmEnabled());
}

TEST_F(PinTest, CorrectPinFetchesTheAccountAndConnectsToTheGarden) {
  LogCapture capture;
  pin->LoadSecondPin("SK-1");
  Enter("246802");
  ASSERT_TRUE(engine::PressButton(scene, "BtnPinConfirm"));
  EXPECT_EQ(box.Last(), "Verifying Pin ...");
  EXPECT_FALSE(box.shown.back().confirm);
  ASSERT_TRUE(RunUntil([&] { return garden.connects == 1; }));
  EXPECT_EQ(box.Last(), "Fetching Account Data ...") << "the garden client says it connects";
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(pin->sessionKey, "");

  const auto requests = web.Requests("/pub/appapi/gardenapi/request.php");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].params.at("appver"), "1002");
  EXPECT_EQ(requests[0].params.at("action"), "1");
  EXPECT_EQ(requests[0].params.at("sessionkey"), "SK-1");
  EXPECT_EQ(requests[0].params.at("userpin"), "246802");
  EXPECT_EQ(requests[1].params.at("action"), "2");
  EXPECT_EQ(requests[1].params.at("sessionkey"), "SK-1");

  EXPECT_EQ(scene.settings().GetString("session_key"), "SK-1");
  EXPECT_EQ(scene.settings().GetString("username"), "Rose");
  {
    const auto lock = info->Lock();
    EXPECT_EQ(info->userInfo.dwUserCCU, 987654321u);
    EXPECT_EQ(info->userInfo.byUserGender, 2);
    EXPECT_EQ(info->szGardenIP, "127.0.0.1");
    EXPECT_EQ(info->wGardenPort, 7002);
  }
  for (const auto& line : capture.Lines()) {
    EXPECT_EQ(line.text.find("SK-1"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("246802"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("987654321"), std::string::npos) << line.text;
  }
}

TEST_F(PinTest, AWebLoginSaysOnceThatItConnectsToTheGarden) {
  std::string account = kAccount;
  const std::string port = R"("server_port":"7002")";
  account.replace(account.find(port), port.size(),
                  R"("server_port":")" + std::to_string(gamePeer.port()) + R"(")");
  AccountReplies(account);
  scene.Withdraw<IGardenConnector>(&garden);
  scene.CreateNode("Garden").AddComponent<garden::GardenServerManager>();
  RunFrames(1);
  pin->LoadSecondPin("SK-1");
  Enter("246802");
  ASSERT_TRUE(engine::PressButton(scene, "BtnPinConfirm"));
  ASSERT_TRUE(WaitForMessage("Connecting to Garden Server ...")) << box.Last();
  RunFrames(10);
  EXPECT_EQ(
      std::count_if(box.shown.begin(), box.shown.end(),
                    [](const Shown& s) { return s.text == "Connecting to Garden Server ..."; }),
      1);
  EXPECT_EQ(garden.connects, 0) << "the garden server client connects";
}

// The two flags are independent. A closed panel drops the session key but leaves the typed digits
// in place; codes 3 and 5 keep the panel open and clear the digits for another try; code 42 keeps
// both.
struct ErrorCase {
  std::string code;
  std::string message;
  bool panelOpen;
  bool digitsKept;
};

class PinErrors : public PinTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(PinErrors, ShowTheirTextAndCloseOrRetry) {
  PinReplies(R"({"error_code":")" + GetParam().code + R"(","message":"srv says"})");
  pin->LoadSecondPin("key");
  Enter("111111");
  ASSERT_TRUE(engine::PressButton(scene, "BtnPinConfirm"));
  ASSERT_TRUE(WaitForMessage(GetParam().message)) << box.Last();
  EXPECT_TRUE(box.shown.back().confirm);
  EXPECT_EQ(PanelShown(), GetParam().panelOpen);
  // The session key lives as long as the panel: it is needed for a retry and is cleared when the
  // panel closes.
  EXPECT_EQ(pin->sessionKey, GetParam().panelOpen ? "key" : "");
  EXPECT_EQ(pin->pin, GetParam().digitsKept ? "111111" : "");
  EXPECT_EQ(Dots(), GetParam().digitsKept ? 6u : 0u);
  EXPECT_EQ(garden.connects, 0);
  // The check failed before an account was fetched, so nothing may be stored for a later quick
  // login.
  EXPECT_EQ(scene.settings().GetString("session_key"), "");
}

// The server's own text appears just for code 8 and for the unlisted 42, which is shown as "42 -
// srv says". The other codes have fixed texts, so "srv says" must not be expected there.
INSTANTIATE_TEST_SUITE_P(
    Cases, PinErrors,
    ::testing::Values(
        ErrorCase{"1", "Account suspended. Please contact Administrator for more information.",
                  false, true},
        ErrorCase{"3", "Please verify second password.", true, false},
        ErrorCase{"5", "Invalid Pin.", true, false},
        ErrorCase{"8", "Server Maintenance. srv says", false, true},
        ErrorCase{"11",
                  "Game Session Expired. Please login to Danzora on the PC to renew session and "
                  "try again.",
                  false, true},
        ErrorCase{"96",
                  "Your account does not have an existing VIP. Please purchase VIP from "
                  "https://shop.test/vip.",
                  false, true},
        ErrorCase{"98",
                  "[98] Pin Authentication Failed. Please try again or contact Administrator.",
                  false, true},
        ErrorCase{"42", "42 - srv says", true, true}));

TEST_F(PinTest, AccountRecordThatDoesNotParseIsAWebErrorWithoutItsSecrets) {
  // The error code reports success, but most fields are missing and ccukey is not a number, so the
  // failure comes from reading the record.
  AccountReplies(R"({"error_code":"0","usersn":"1","ccukey":"secret-ccu"})");
  LogCapture capture;
  pin->LoadSecondPin("key");
  Enter("111111");
  ASSERT_TRUE(engine::PressButton(scene, "BtnPinConfirm"));
  // rfind with position 0 tests for a prefix; the reason that follows "Web Error. " is left open.
  ASSERT_TRUE(RunUntil([&] { return box.Last().rfind("Web Error. ", 0) == 0; })) << box.Last();
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(garden.connects, 0);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "[Pin Manager]"));
  EXPECT_FALSE(capture.Contains("secret-ccu"));
  EXPECT_EQ(scene.settings().GetString("session_key"), "");
}

// The pin check succeeds by default, so code 7 comes from the second request and must still close
// the panel as a pin error would.
TEST_F(PinTest, AccountErrorCodeUsesTheSameTable) {
  AccountReplies(R"({"error_code":"7","message":""})");
  pin->LoadSecondPin("key");
  Enter("111111");
  ASSERT_TRUE(engine::PressButton(scene, "BtnPinConfirm"));
  ASSERT_TRUE(WaitForMessage("Session Expired. Please login again."));
  EXPECT_FALSE(PanelShown());
}

TEST_F(PinTest, UnreadableReplyAsksToTryAgain) {
  // Takes the place of the fixture's handler, so the very first reply is one that cannot be
  // unsealed.
  web.On("/pub/appapi/gardenapi/request.php", [](const WebRequest&) {
    return WebReply{200, "garbage", {}};
  });
  pin->LoadSecondPin("key");
  Enter("111111");
  ASSERT_TRUE(engine::PressButton(scene, "BtnPinConfirm"));
  ASSERT_TRUE(WaitForMessage("Error reading web data. Please try again!"));
}

TEST_F(PinTest, CancelledCheckIsNotFollowedUp) {
  // Atomics, because the web handler sets them while the test polls them from its frame loop.
  std::atomic<bool> asked{false};
  std::atomic<bool> answered{false};
  web.On("/pub/appapi/gardenapi/request.php", [&asked, &answered](const WebRequest&) {
    asked = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    answered = true;
    return WebReply{200, Seal(R"({"error_code":"0","message":""})"), {}};
  });
  pin->LoadSecondPin("key");
  Enter("111111");
  ASSERT_TRUE(engine::PressButton(scene, "BtnPinConfirm"));
  EXPECT_TRUE(pin->isChecking());
  // Cancelling waits until the request has reached the server. The 200 ms pause then leaves the
  // reply outstanding when the cancel button is pressed.
  ASSERT_TRUE(RunUntil([&] { return asked.load(); }));
  ASSERT_TRUE(engine::PressButton(scene, "BtnPinCancel"));
  EXPECT_FALSE(pin->isChecking());
  ASSERT_TRUE(RunUntil([&] { return answered.load(); }));
  // Gives the late reply thirty frames to be delivered, so the checks below show that it was
  // ignored and not merely still on its way.
  RunFrames(30);
  EXPECT_FALSE(engine::IsShown(scene, "SecondPin"));
  EXPECT_FALSE(box.Showed("Fetching Account Data ..."));
  EXPECT_EQ(web.Requests("/pub/appapi/gardenapi/request.php").size(), 1u);
}

// With both settings stored, the web page is skipped and the panel opens with the old key. The
// pair is removed at that moment, so a stale key is tried once and comes back just through a
// successful login.
TEST_F(PinTest, QuickLoginOpensThePanelAndKeepsNoPairUntilTheNextSuccess) {
  scene.settings().SetString("username", "Rose");
  scene.settings().SetString("session_key", "SK-old");
  ASSERT_TRUE(engine::PressButton(scene, "BtnWebLogin"));
  EXPECT_EQ(box.Last(),
            "Retrieved previous login details [Rose].\nProceeding to quick login.\nYou can "
            "disable this feature in Garden Settings.");
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(pin->sessionKey, "SK-old");
  EXPECT_EQ(loginWeb->webView(), nullptr);
  EXPECT_FALSE(scene.settings().HasKey("username"));
  EXPECT_FALSE(scene.settings().HasKey("session_key"));

  // Abandoned: still nothing stored, and the next tap opens the web page.
  ASSERT_TRUE(engine::PressButton(scene, "BtnPinCancel"));
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(pin->sessionKey, "");
  ASSERT_TRUE(engine::PressButton(scene, "BtnWebLogin"));
  EXPECT_NE(loginWeb->webView(), nullptr);
  EXPECT_FALSE(scene.settings().HasKey("session_key"));
}

class WebLoginTest : public PinTest {
 public:
  // Public because the parameter lists at namespace scope call it from outside the fixture. The
  // backslash goes in after the fourth character, so "ABCDEFGH" becomes "ABCD\EFGH"; the text must
  // have at least four characters, or substr throws.
  static std::string PageWith(const std::string& sealed) {
    // A stray backslash, as the page escapes some characters.
    return "<html><body><p>" + sealed.substr(0, 4) + "\\" + sealed.substr(4) + "</p></body></html>";
  }

 protected:
  // Action 0 matches neither the pin nor the account branch of the fixture's handler, so this
  // address returns the page set with LoginPageIs.
  std::string EndPage() const {
    return web.Config().publisherApi + "/appapi/gardenapi/request.php?action=0";
  }
  // The start page sends the view on to the end page, which then shows the given html. A status
  // other than 200 applies to the start page, so the end page is not reached.
  void ServeEnd(const std::string& html, int status = 200) {
    LoginPageIs(html);
    const std::string end = EndPage();
    web.On("/pub/appapi/gardenapi/envstart.php", [end, status](const WebRequest& r) {
      EXPECT_EQ(r.params.at("appver"), "1002");
      if (status != 200) {
        return WebReply{status, "down", {}};
      }
      return WebReply{200, "", end};
    });
  }
};

TEST_F(WebLoginTest, EndPageOpensThePinPanelWithItsSessionKey) {
  ServeEnd(PageWith(Seal(R"({"error_code":"0","message":"","session_key":"SK-9"})")));
  ASSERT_TRUE(engine::PressButton(scene, "BtnWebLogin"));
  ASSERT_NE(loginWeb->webView(), nullptr);
  // The view exists right after the press, but its frame is checked one frame later.
  RunFrames(1);
  EXPECT_TRUE(engine::IsShown(scene, "WebViewFrame"));
  ASSERT_TRUE(RunUntil([&] { return PanelShown(); }));
  EXPECT_EQ(pin->sessionKey, "SK-9");
  EXPECT_EQ(loginWeb->webView(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return !engine::IsShown(scene, "WebViewFrame"); }));
}

TEST_F(WebLoginTest, ALoginPageThatNeverArrivesEndsTheLogin) {
  // Port 1 refuses the connection: the view raises a page error, not a page.
  web.On("/pub/appapi/gardenapi/envstart.php", [](const WebRequest&) {
    return WebReply{200, "", "https://127.0.0.1:1/gone"};
  });
  ASSERT_TRUE(engine::PressButton(scene, "BtnWebLogin"));
  ASSERT_TRUE(WaitForMessage(
      "Please check internet connection or contact Administrator if issue persists."));
  EXPECT_EQ(loginWeb->webView(), nullptr);
  EXPECT_FALSE(PanelShown());
}

// The status belongs to the start page, so in the "Down" case the page text plays no part.
struct PageCase {
  const char* name;
  std::string page;
  int status;
  std::string message;
};

class WebLoginPages : public WebLoginTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(WebLoginPages, ShowTheirMessageAndCloseTheView) {
  ServeEnd(GetParam().page, GetParam().status);
  ASSERT_TRUE(engine::PressButton(scene, "BtnWebLogin"));
  // A prefix: a decoding failure adds the decoder's reason.
  ASSERT_TRUE(RunUntil([&] { return box.Last().rfind(GetParam().message, 0) == 0; })) << box.Last();
  EXPECT_EQ(loginWeb->webView(), nullptr);
  EXPECT_FALSE(PanelShown());
}

// Code 8 has its own text with the server's message, and code 3 falls to the general one with code
// and message. The same 3 means a request for the second password in PinErrors, so the two steps
// read codes differently.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebLoginPages,
    ::testing::Values(
        PageCase{"Maintenance",
                 WebLoginTest::PageWith(Seal(R"({"error_code":"8","message":"back at 5"})")), 200,
                 "Server Maintenance. back at 5"},
        PageCase{"OtherCode", WebLoginTest::PageWith(Seal(R"({"error_code":"3","message":"no"})")),
                 200, "Login Error. Please contact Administrator.\nError Code: 3\nMessage: no"},
        PageCase{"NotSealed", "<html>nothing</html>", 200,
                 "Login Exception Error. Secure Failure."},
        PageCase{"NotJson", WebLoginTest::PageWith(Seal("{")), 200, "Login Exception Error. "},
        PageCase{"Empty", "", 200, "Unknown Error. Please contact Administrator."},
        PageCase{"Down", "", 500,
                 "Please check internet connection or contact Administrator if issue "
                 "persists."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bloomlet::access::testing
