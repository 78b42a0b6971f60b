// The access clients against bloomlet-services: the three logins run to the
// hand-over to the garden server, and the refusals of the demo accounts end
// in the client's own messages, with the real web services, login, game and
// relay servers.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <iostream>
#include <nlohmann/json.hpp>

#include "access/build_settings.h"
#include "access/dz_server_info.h"
#include "access/game_server_manager.h"
#include "access/login_server_manager.h"
#include "access/login_web_manager.h"
#include "access/pin_manager.h"
#include "access/relay_server_manager.h"
#include "access_test_support.h"
#include "engine/node.h"
#include "engine/stored_settings.h"
#include "engine/web_view.h"
#include "engine/widget_driver.h"
#include "support/child_process.h"
#include "support/read_file.h"

namespace bloomlet::access::testing {
namespace {

constexpr const char* kInvalidPin = "Invalid Pin.";
constexpr const char* kPinBlocked =
    "Pin blocked. Please login from Danzora Game and verify second pin before trying again.";

using bloomlet::testing::ReadFile;

// bloomlet-services on free ports with its data in `root`/services and its
// log in `root`/services.log. It goes with the test process even when that
// dies; otherwise it is stopped with SIGTERM, then SIGKILL.
class ServicesProcess {
 public:
  explicit ServicesProcess(const std::filesystem::path& root,
                           const std::vector<std::string>& flags = {})
      : log_(root / "services.log") {
    // Extra flags go after the fixed ones. Base port 0 leaves the choice of ports to the services,
    // so their addresses have to be read from the configuration they write.
    std::vector<std::string> argv = {BLOOMLET_SERVICES_BINARY, "--data-dir",
                                     (root / "services").string(), "--base-port", "0"};
    argv.insert(argv.end(), flags.begin(), flags.end());
    // A failed start is kept as text instead of leaving the constructor. WaitUntilReady then
    // returns an empty path and Log gives the reason, so a caller has one way to handle each kind
    // of failed start.
    try {
      child_ = std::make_unique<bloomlet::testing::ChildProcess>(argv, log_.string());
    } catch (const std::exception& failure) {
      startError_ = failure.what();
    }
  }
  ~ServicesProcess() {
    // There is no child to stop when the start failed.
    if (child_) {
      child_->Signal(SIGTERM);
      child_->Wait(std::chrono::seconds(10));
    }
  }
  ServicesProcess(const ServicesProcess&) = delete;
  ServicesProcess& operator=(const ServicesProcess&) = delete;

  // Reads the output up to "ready"; the client configuration's path, or
  // empty when the program did not get there.
  std::string WaitUntilReady() {
    if (!child_) {
      return {};
    }
    constexpr std::string_view prefix = "Client configuration: ";
    // One deadline for the whole start, not for each line, so steady output can't extend the wait
    // beyond 60 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::string configPath;
    while (const std::optional<std::string> line = child_->ReadLine(deadline)) {
      if (line->rfind(prefix, 0) == 0) {
        // The path is only remembered here, since the servers may not accept connections until
        // `ready` is printed. A `ready` without an earlier path also gives an empty result, which
        // callers treat as a failed start.
        configPath = line->substr(prefix.size());
      }
      if (*line == "ready") {
        return configPath;
      }
    }
    return {};
  }

  // What went wrong, for a failed start or test: the log's last lines.
  std::string Log() const {
    if (!startError_.empty()) {
      return startError_;
    }
    const std::string text = ReadFile(log_);
    std::size_t from = text.size();
    // Steps back one newline at a time from the end. Searching from `from - 1` keeps it from
    // finding the same newline again. If the text ends in a newline, the first step lands on that
    // one, so 40 steps give the last 39 lines; a shorter log is returned whole.
    for (int lines = 0; lines < 40 && from > 0; ++lines) {
      const std::size_t at = text.rfind('\n', from - 1);
      from = at == std::string::npos ? 0 : at;
    }
    return "bloomlet-services log:\n" + text.substr(from);
  }

 private:
  std::filesystem::path log_;
  std::unique_ptr<bloomlet::testing::ChildProcess> child_;
  std::string startError_;
};

struct Demo {
  std::string password;
  // Empty when the account has no PIN, which the accounts file writes as null.
  std::string pin;
};

// One run of the services serves the whole suite: each test uses its own
// scene, and the accounts it signs in with take no lasting harm, but for
// `pinlock`, whose PIN one test blocks.
class ServicesEndToEnd : public AccessTest {
 protected:
  static void SetUpTestSuite() {
    shared_ = new Shared;
    process_ = std::make_unique<ServicesProcess>(shared_->dir.path());
    shared_->configPath = process_->WaitUntilReady();
    if (shared_->configPath.empty()) {
      return;
    }
    const auto written = nlohmann::json::parse(ReadFile(shared_->configPath));
    shared_->gardenPort = written.at("garden_server").at("port").get<std::uint16_t>();
    const auto demo =
        nlohmann::json::parse(ReadFile(shared_->dir.path() / "services" / "demo_accounts.json"));
    for (const auto& account : demo.at("accounts")) {
      shared_->demo[account.at("user_name").get<std::string>()] =
          Demo{account.at("password").get<std::string>(),
               account.at("pin").is_null() ? std::string() : account.at("pin").get<std::string>()};
    }
    for (const auto& code : demo.at("vip_codes")) {
      shared_->vipCodes[code.at("days").get<int>()] = code.at("code").get<std::string>();
    }
  }
  static void TearDownTestSuite() {
    process_.reset();
    delete shared_;
    shared_ = nullptr;
  }

  void SetUp() override {
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
    // against missing services.
    ASSERT_FALSE(shared_->configPath.empty()) << "bloomlet-services did not start\n"
                                              << process_->Log();
    UseServices(shared_->configPath);
    demo_ = shared_->demo;
    gardenPort_ = shared_->gardenPort;
  }

  void TearDown() override {
    // The log covers the whole suite so far and is printed only for a failed test.
    if (HasFailure()) {
      std::cerr << process_->Log() << "\n";
    }
  }

  // Replaces the configuration of this test's scene only, so one test can turn to other servers
  // without disturbing the rest. Call it before pressing a login button.
  void UseServices(const std::string& configPath) {
    std::string error;
    const auto config = ClientConfig::LoadFile(configPath, &error);
    ASSERT_TRUE(config.has_value()) << error;
    BuildSettings::Instance(scene)->config = *config;
  }

  // Allows 30 seconds because the answers come from a real process, over several connections in a
  // row.
  bool Wait(const std::function<bool()>& done) { return RunUntil(done, std::chrono::seconds(30)); }

  // Counts exact matches. Needed where the same message is expected again: a plain check for its
  // presence would already be met by the earlier one.
  int Count(const std::string& text) const {
    return static_cast<int>(std::count_if(box.shown.begin(), box.shown.end(),
                                          [&](const Shown& s) { return s.text == text; }));
  }

  void PasswordLogin(const std::string& user, const std::string& password) {
    ASSERT_TRUE(engine::PressButton(scene, "BtnLogin"));
    // The fields can only be filled in once the first press has led to the login form; a failure
    // on the way leaves a message, which is printed here.
    ASSERT_TRUE(Wait([&] { return engine::IsShown(scene, "LoginField"); })) << box.Last();
    ASSERT_TRUE(engine::TypeText(scene, "Username", user));
    ASSERT_TRUE(engine::TypeText(scene, "Password", password));
    ASSERT_TRUE(engine::PressButton(scene, "BtnLoginConfirm"));
  }
  void PasswordLogin(const std::string& user) { PasswordLogin(user, demo_.at(user).password); }

  // A refused password login: `text` shown, the screen back at its buttons.
  void ExpectLoginRefused(const std::string& text) {
    ASSERT_TRUE(Wait([&] { return box.Showed(text); })) << box.Last();
    ASSERT_TRUE(Wait([&] { return engine::IsShown(scene, "BtnLogin"); }));
    EXPECT_FALSE(engine::IsShown(scene, "LoginField"));
    EXPECT_FALSE(engine::IsShown(scene, "LoadingSpinner"));
    EXPECT_EQ(garden.connects, 0);
    // The name is remembered only after a successful login, so a refusal must leave the setting
    // empty.
    EXPECT_EQ(scene.settings().GetString("username"), "");
  }

  // Signs in on the page of `view` once it shows its form.
  void SignIn(const std::function<engine::WebView*()>& view, const std::string& user) {
    // `view` is called anew on each pass because the web view doesn't exist until the login has
    // opened it. A page that has loaded but holds no form is not enough.
    ASSERT_TRUE(Wait([&] {
      return view() != nullptr && !view()->IsLoading() && !view()->forms().empty();
    })) << box.Last();
    // A copy of the page's form: the values set here reach the server only through Submit.
    engine::HtmlForm form = view()->forms()[0];
    ASSERT_TRUE(form.Set("username", user));
    ASSERT_TRUE(form.Set("password", demo_.at(user).password));
    view()->Submit(form);
  }

  void OpenPinPanel(const std::string& user) {
    ASSERT_TRUE(engine::PressButton(scene, "BtnWebLogin"));
    SignIn([&] { return loginWeb->webView(); }, user);
    ASSERT_TRUE(Wait([&] { return engine::IsShown(scene, "SecondPin"); })) << box.Last();
  }

  void EnterPin(const std::string& digits) {
    for (const char digit : digits) {
      // Each digit has its own button, so `7` presses `Pin7`. The PIN goes in digit by digit, as a
      // player would enter it.
      ASSERT_TRUE(engine::PressButton(scene, std::string("Pin") + digit));
    }
    ASSERT_TRUE(engine::PressButton(scene, "BtnPinConfirm"));
  }

  // Changes only the first digit, so the length stays valid and the result can't equal the right
  // PIN: `0123` becomes `1123`, and `4321` becomes `0321`. The PIN must not be empty.
  static std::string WrongPin(std::string pin) {
    pin[0] = pin[0] == '0' ? '1' : '0';
    return pin;
  }

  // A refusal that closes the PIN panel and leaves no quick-login pair.
  void ExpectPinPanelClosedWith(const std::string& text, int times = 1) {
    // `times` is the total number of such messages in this test, so a second refusal has to pass 2
    // to wait for its own.
    ASSERT_TRUE(Wait([&] { return Count(text) == times; })) << box.Last();
    EXPECT_FALSE(engine::IsShown(scene, "SecondPin"));
    EXPECT_EQ(pin->sessionKey, "");
    EXPECT_EQ(scene.settings().GetString("session_key"), "");
    EXPECT_EQ(garden.connects, 0);
  }

  // The common end of the successful logins: the client connects to the garden exactly once, with
  // the user's data filled in and the address the services announced. `gameName` is the name in
  // the game, such as `Romeo` for the account `romeo`.
  void ExpectGardenHandOver(const std::string& gameName) {
    ASSERT_TRUE(Wait([&] { return garden.connects == 1; })) << box.Last();
    const auto lock = info->Lock();
    EXPECT_GE(info->userInfo.dwUserSN, 1001u);
    EXPECT_NE(info->userInfo.dwUserCCU, 0u);
    EXPECT_EQ(info->userInfo.szUserName, gameName);
    // Accepts 0 as well as numbers from 5001 up: 0 is swapped for 5001 and passes, while 4999
    // would fail.
    EXPECT_GE(info->userInfo.dwWeddingSN == 0 ? 5001u : info->userInfo.dwWeddingSN, 5001u);
    EXPECT_EQ(info->szGardenIP, "127.0.0.1");
    EXPECT_EQ(info->wGardenPort, gardenPort_);
  }

  struct Shared {
    bloomlet::testing::TempFolder dir;
    std::string configPath;
    std::map<std::string, Demo> demo;
    // VIP code by its days.
    std::map<int, std::string> vipCodes;
    std::uint16_t gardenPort = 0;
  };
  // A pointer, so that the directory is created when the suite starts and destroyed when it ends,
  // not with the program's other statics.
  static inline Shared* shared_ = nullptr;
  static inline std::unique_ptr<ServicesProcess> process_;

  std::map<std::string, Demo> demo_;
  std::uint16_t gardenPort_ = 0;
};

TEST_F(ServicesEndToEnd, PasswordLoginRunsTheGameServerChain) {
  PasswordLogin("romeo");
  ExpectGardenHandOver("Romeo");
  {
    const auto lock = info->Lock();
    EXPECT_EQ(info->userInfo.szLoginID, "INPP.romeo");
    EXPECT_GT(info->userInfo.byUserCoupleLevel, 0);
    EXPECT_GT(info->userInfo.vipExp, 0);
  }
  EXPECT_EQ(scene.settings().GetString("username"), "romeo");
  // The game connection closes some time after the hand-over, so it is waited for; the login
  // connection must be gone by then.
  ASSERT_TRUE(Wait([&] { return !game->isConnected(); }));
  EXPECT_FALSE(login->isConnected());
}

TEST_F(ServicesEndToEnd, WebLoginWithTheSecondPinConnectsToTheGarden) {
  OpenPinPanel("juliet");
  EnterPin(demo_.at("juliet").pin);
  ExpectGardenHandOver("Juliet");
  // This path stores the name in the game, `Juliet`, whereas the password login stores the name as
  // typed. Together with the session key it forms the pair for a quick login.
  EXPECT_EQ(scene.settings().GetString("username"), "Juliet");
  EXPECT_FALSE(scene.settings().GetString("session_key").empty());
  EXPECT_FALSE(engine::IsShown(scene, "SecondPin"));
}

TEST_F(ServicesEndToEnd, FacebookLoginRunsTheGameServerChain) {
  ASSERT_TRUE(engine::PressButton(scene, "BtnFacebookLogin"));
  SignIn([&] { return login->webView(); }, "romeo");
  ExpectGardenHandOver("Romeo");
  const auto lock = info->Lock();
  // The login ID's prefix tells the two paths apart: `INFB.` here and `INPP.` after a password
  // login, for the same account.
  EXPECT_EQ(info->userInfo.szLoginID, "INFB.romeo");
}

TEST_F(ServicesEndToEnd, TheRelayServerButtonConnectsAndRedemptionsAreAnswered) {
  ASSERT_TRUE(engine::PressButton(scene, "BtnLogin"));
  ASSERT_TRUE(Wait([&] { return engine::IsShown(scene, "LoginField"); })) << box.Last();
  ASSERT_TRUE(engine::PressButton(scene, "BtnRelayServer"));
  ASSERT_TRUE(Wait([&] { return relayServer->isConnected(); })) << box.Last();
  EXPECT_TRUE(engine::IsShown(scene, "LoginField"));

  relayServer->SendRedemptionCode("romeo", "0000-0000-0000-0000");
  ASSERT_TRUE(Wait([&] { return box.Showed("Invalid Redemption Code."); })) << box.Last();

  const std::string code = shared_->vipCodes.at(1);
  const auto reconnectAndRedeem = [&] {
    relayServer->ConnectToRelayServerThread();
    ASSERT_TRUE(Wait([&] { return relayServer->isConnected(); })) << box.Last();
    relayServer->SendRedemptionCode("INPP.romeo", code);
  };
  reconnectAndRedeem();
  ASSERT_TRUE(Wait([&] {
    return box.Showed("You've successfully activated 1 Days VIP Membership.");
  })) << box.Last();
  {
    const auto lock = info->Lock();
    EXPECT_GT(info->userInfo.vipExp, 0);
  }
  reconnectAndRedeem();
  ASSERT_TRUE(Wait([&] {
    return box.Showed("This Redemption Code has been redeemed previously.");
  })) << box.Last();
  // Each answer ends the relay session.
  EXPECT_TRUE(Wait([&] { return !relayServer->isConnected(); }));
}

TEST_F(ServicesEndToEnd, AccountWithoutVipIsSentToTheVipPanel) {
  PasswordLogin("novip");
  ASSERT_TRUE(Wait([&] {
    return box.Showed("No VIP Membership. You need a valid membership to use Bloomlet.");
  })) << box.Last();
  EXPECT_TRUE(engine::IsShown(scene, "VIPPanel"));
  EXPECT_EQ(engine::ReadText(scene, "VIPUsername"), "novip");
  EXPECT_EQ(garden.connects, 0);
}

TEST_F(ServicesEndToEnd, WrongPinKeepsThePanelOpen) {
  OpenPinPanel("romeo");
  EnterPin(WrongPin(demo_.at("romeo").pin));
  ASSERT_TRUE(Wait([&] { return box.Showed(kInvalidPin); })) << box.Last();
  EXPECT_TRUE(engine::IsShown(scene, "SecondPin"));
  // The digits are cleared after a refusal; otherwise the next attempt would be added to the old
  // ones.
  EXPECT_EQ(pin->pin, "");
}

TEST_F(ServicesEndToEnd, FifthWrongPinInARowBlocksThePin) {
  const std::string right = demo_.at("pinlock").pin;
  OpenPinPanel("pinlock");
  // Four wrong entries keep the panel open. Counting the messages makes each pass wait for its own
  // refusal, since the text is the same each time.
  for (int tries = 1; tries <= 4; ++tries) {
    SCOPED_TRACE("wrong PIN " + std::to_string(tries));
    EnterPin(WrongPin(right));
    ASSERT_TRUE(Wait([&] { return Count(kInvalidPin) == tries; })) << box.Last();
    EXPECT_TRUE(engine::IsShown(scene, "SecondPin"));
    EXPECT_EQ(pin->pin, "");
  }
  EnterPin(WrongPin(right));
  ExpectPinPanelClosedWith(kPinBlocked);
  // The fifth entry must give the blocked message in place of another `Invalid Pin.`, not in
  // addition to it.
  EXPECT_EQ(Count(kInvalidPin), 4);

  // The block holds against the right PIN in a new web login.
  OpenPinPanel("pinlock");
  EnterPin(right);
  ExpectPinPanelClosedWith(kPinBlocked, 2);
}

TEST_F(ServicesEndToEnd, AccountWithoutCoupleIsRefusedAtThePin) {
  OpenPinPanel("single");
  // The PIN is right, so the refusal comes from the missing couple and not from the PIN check.
  EnterPin(demo_.at("single").pin);
  ExpectPinPanelClosedWith(
      "No couple detected. Bloomlet only works with accounts with married couples.");
}

TEST_F(ServicesEndToEnd, BannedAccountIsRefusedByTheWebLogin) {
  ASSERT_TRUE(engine::PressButton(scene, "BtnWebLogin"));
  SignIn([&] { return loginWeb->webView(); }, "banned");
  ASSERT_TRUE(Wait([&] {
    return box.Showed(
        "Login Error. Please contact Administrator.\nError Code: 1\nMessage: Account suspended.");
  })) << box.Last();
  // The page is closed along with the refusal, and the login never gets as far as the PIN panel.
  EXPECT_EQ(loginWeb->webView(), nullptr);
  EXPECT_FALSE(engine::IsShown(scene, "SecondPin"));
  EXPECT_EQ(pin->sessionKey, "");
  EXPECT_EQ(garden.connects, 0);
}

TEST_F(ServicesEndToEnd, BannedAccountIsRefusedByTheLoginServer) {
  // The same account as in the web login, but here the login server refuses it, with a message of
  // its own.
  PasswordLogin("banned");
  ExpectLoginRefused(
      "You are unable to access your account. \nPlease contact Administrator for more "
      "information!");
}

TEST_F(ServicesEndToEnd, WrongCredentialsAreRefusedByTheLoginServer) {
  // A wrong password and an unknown user must look the same to the player, so both cases expect
  // one message.
  const struct {
    const char* user;
    std::string password;
  } cases[] = {
      {"romeo", demo_.at("romeo").password + "x"},
      {"nobody", demo_.at("romeo").password},
  };
  // Each refusal brings the buttons back, from which the next login starts.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user);
    // Both cases expect the same text, so without this the second would be satisfied by the
    // message of the first.
    box.shown.clear();
    PasswordLogin(c.user, c.password);
    ExpectLoginRefused("Invalid Username or Password!");
  }
}

TEST_F(ServicesEndToEnd, DirectoryRefusingTheClientVersionBringsTheLoginButtonBack) {
  bloomlet::testing::TempFolder root;
  ServicesProcess strict(root.path(), {"--min-version", "9999"});
  const std::string configPath = strict.WaitUntilReady();
  ASSERT_FALSE(configPath.empty()) << strict.Log();
  UseServices(configPath);

  ASSERT_TRUE(engine::PressButton(scene, "BtnLogin"));
  ASSERT_TRUE(Wait([&] {
    return box.Showed("This version of Bloomlet is no longer supported. Please update the app.");
  })) << box.Last();
  EXPECT_TRUE(engine::IsShown(scene, "BtnLogin"));
  EXPECT_FALSE(engine::IsShown(scene, "LoadingSpinner"));
  EXPECT_FALSE(engine::IsShown(scene, "LoginField"));
  EXPECT_FALSE(login->isConnected());

  // The client and its idle HTTPS connection go first: a stopping server
  // waits for idle connections to time out.
  scene.Destroy(*login);
  login = nullptr;
}

}  // namespace
}  // namespace bloomlet::access::testing
