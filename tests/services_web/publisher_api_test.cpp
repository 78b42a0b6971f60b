// The publisher's web API and portal over real HTTPS.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "base/log_capture.h"
#include "net/helper.h"
#include "net/secure_encryption.h"
#include "running_services.h"
#include "services/login_server/sign_in_guard.h"
#include "services/program/server_directory.h"

namespace bloomlet::services {
namespace {

using nlohmann::json;
using testing::RunningServices;
using testing::WebReply;
using testing::WebTestClient;

constexpr const char* kApi = "/appapi/gardenapi/";

// Both values are encoded, so an ampersand or equals sign in a password cannot split the form into
// other fields.
std::string Form(const std::string& userName, const std::string& password) {
  return "username=" + WebTestClient::UrlEncode(userName) +
         "&password=" + WebTestClient::UrlEncode(password);
}

// The part of an absolute address after its host and port.
std::string PathOf(const std::string& url) {
  // The search starts behind the scheme, so its slashes are not taken for the path. With scheme
  // https, host h and port 1 it starts at index 8 and finds the slash at index 11. The address
  // must be absolute; one without a path gives "/".
  const auto start = url.find('/', url.find("://") + 3);
  return start == std::string::npos ? "/" : url.substr(start);
}

// The tests share one set of running services, so whatever a test changes in the store stays for
// the next. A test therefore restores shared settings and expiries, or uses an account whose
// lasting change disturbs no other test.
class PublisherApiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { services = new RunningServices(); }
  static void TearDownTestSuite() {
    delete services;
    services = nullptr;
  }

  // Signs in through the form and returns the LoginInfo of the result page.
  static json SignIn(const std::string& userName, const std::string& password) {
    // The form answers with a redirect instead of the result. The sealed LoginInfo sits on the
    // page the redirect names, which ResultPage then fetches and opens.
    const WebReply posted = services->publisherApi->PostForm(
        std::string(kApi) + "envstart.php?appver=1002", Form(userName, password));
    EXPECT_EQ(posted.status, 303) << posted.body;
    EXPECT_NE(posted.location.find("request.php?action=0"), std::string::npos);
    return ResultPage(PathOf(posted.location));
  }

  // What the client does with the page: strip tags and backslashes, open.
  static json ResultPage(const std::string& path) {
    const WebReply page = services->publisherApi->Get(path);
    EXPECT_EQ(page.status, 200);
    std::string text = net::Helper::StripHTML(page.body);
    std::erase(text, '\\');
    const std::string opened = net::SecureEncryption::DecryptPacket(text);
    EXPECT_NE(opened, "Error") << page.body;
    // The failed expectation is already recorded; the empty object keeps json::parse from throwing
    // on the word "Error".
    return opened == "Error" ? json::object() : json::parse(opened);
  }

  // Goes through the real login form, so it suits only accounts that the login accepts. For a
  // banned account or a missing one, open a web session in the store instead.
  static std::string SessionKeyOf(const std::string& userName) {
    const json login = SignIn(userName, services->Demo(userName).password);
    EXPECT_EQ(login["error_code"], "0") << login.dump();
    return login.value("session_key", "");
  }

  // Refusals also come with status 200; the outcome is the error_code inside the sealed body. The
  // query must not repeat appver, which is already set here.
  static json Action(const std::string& query) {
    const WebReply reply =
        services->publisherApi->Get(std::string(kApi) + "request.php?appver=1002&" + query);
    EXPECT_EQ(reply.status, 200);
    const std::string opened = reply.Opened();
    EXPECT_NE(opened, "Error");
    return opened == "Error" ? json::object() : json::parse(opened);
  }

  // A correct PIN unlocks one AccountData call for the same key. Without it, that call answers 98.
  static json CheckPin(const std::string& key, const std::string& pin) {
    return Action("action=1&sessionkey=" + key + "&userpin=" + pin);
  }

  static json AccountData(const std::string& key) { return Action("action=2&sessionkey=" + key); }

  // Static because SetUpTestSuite runs before a test object exists and the static helpers need it
  // too.
  static inline RunningServices* services = nullptr;
};

TEST_F(PublisherApiTest, RefusalLinesHoldNoRawTextAndComeAtMostOnceAWhile) {
  LogCapture log;
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(Action("action=7%0a%5berror%5d%20forged")["error_code"], "4");
  }
  std::size_t refusals = 0;
  for (const LogCapture::Line& line : log.Lines()) {
    EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
    if (line.text.find("refused " + std::string(kApi) + "request.php") != std::string::npos) {
      ++refusals;
      EXPECT_NE(line.text.find("action 7\\x0a[error] forged answered code 4"), std::string::npos)
          << line.text;
    }
  }
  EXPECT_EQ(refusals, 1u);
}

TEST_F(PublisherApiTest, TheLoginPageIsAForm) {
  const WebReply page = services->publisherApi->Get(std::string(kApi) + "envstart.php?appver=1002");
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("<form method=\"post\""), std::string::npos);
  EXPECT_NE(page.body.find("name=\"username\""), std::string::npos);
  EXPECT_NE(page.body.find("type=\"password\""), std::string::npos);
  // The form page refuses another version with an HTTP error, while request.php answers it with
  // code 4 in a sealed reply.
  EXPECT_EQ(services->publisherApi->Get(std::string(kApi) + "envstart.php?appver=1001").status,
            400);
}

TEST_F(PublisherApiTest, AWrongPasswordShowsTheFormAgain) {
  // The quote and the angle brackets in the name check the escaping: the page repeats what was
  // typed, and unescaped it could close a quoted attribute or open a tag.
  const WebReply page = services->publisherApi->PostForm(
      std::string(kApi) + "envstart.php?appver=1002", Form("romeo\"<x>", "wrong"));
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("Invalid user name or password."), std::string::npos);
  EXPECT_NE(page.body.find("romeo&quot;&lt;x&gt;"), std::string::npos);
  EXPECT_EQ(page.body.find("<x>"), std::string::npos);
}

TEST_F(PublisherApiTest, WebLoginPinAndAccountData) {
  const std::string key = SessionKeyOf("romeo");
  ASSERT_EQ(key.size(), 32u);
  EXPECT_EQ(CheckPin(key, *services->Demo("romeo").pin)["error_code"], "0");

  const json account = AccountData(key);
  ASSERT_EQ(account["error_code"], "0") << account.dump();
  const Account romeo = services->AccountOf("romeo");
  const Couple couple = *services->GetStore().Accounts().FindCoupleOf(romeo.userSN);
  EXPECT_EQ(account["usersn"], std::to_string(romeo.userSN));
  EXPECT_TRUE(services->GetStore().Tokens().CheckCcuKey(
      romeo.userSN, static_cast<std::uint32_t>(std::stoul(account["ccukey"].get<std::string>()))));
  EXPECT_EQ(account["username"], "Romeo");
  EXPECT_EQ(account["usergender"], "M");
  EXPECT_EQ(account["userlevel"], std::to_string(romeo.level));
  EXPECT_EQ(account["userexp"], std::to_string(romeo.exp));
  EXPECT_EQ(account["weddingsn"], std::to_string(couple.weddingSN));
  EXPECT_EQ(account["couplelevel"], std::to_string(couple.coupleLevel));
  EXPECT_EQ(account["coupleexp"], std::to_string(couple.coupleExp));
  EXPECT_EQ(account["server_ip"], "127.0.0.1");
  EXPECT_EQ(account["server_port"],
            std::to_string(services->runner->ClientConfig().gardenServer.port));
  EXPECT_EQ(account["userden"], std::to_string(romeo.wallet.den));
  EXPECT_EQ(account["usercash"], std::to_string(romeo.wallet.cash));
  EXPECT_EQ(account["usernick_hex"], "526F6D656F");
  EXPECT_EQ(account["usernick_size"], "5");
  EXPECT_EQ(account["expiryunix"], static_cast<double>(romeo.vipExpiry));

  // Each verified PIN fetches the account data once; the key itself lives on.
  EXPECT_EQ(AccountData(key)["error_code"], "98");
  EXPECT_EQ(CheckPin(key, *services->Demo("romeo").pin)["error_code"], "0");
  EXPECT_EQ(AccountData(key)["error_code"], "0");
}

TEST_F(PublisherApiTest, TheResultPageShowsOnce) {
  const WebReply posted =
      services->publisherApi->PostForm(std::string(kApi) + "envstart.php?appver=1002",
                                       Form("juliet", services->Demo("juliet").password));
  ASSERT_EQ(posted.status, 303);
  EXPECT_EQ(ResultPage(PathOf(posted.location))["error_code"], "0");
  // The first fetch used up the result, so the same address now answers 7, the code for an unknown
  // session key. Leaving the key out altogether gives 4.
  EXPECT_EQ(ResultPage(PathOf(posted.location))["error_code"], "7");
  EXPECT_EQ(ResultPage(std::string(kApi) + "request.php?action=0")["error_code"], "4");
}

// The login itself refuses a banned account, which is why the table of PIN check errors below
// opens that account's session directly in the store.
TEST_F(PublisherApiTest, ABannedAccountIsSuspendedAtLogin) {
  EXPECT_EQ(SignIn("banned", services->Demo("banned").password)["error_code"], "1");
}

TEST_F(PublisherApiTest, ErrorCodesOfThePinCheck) {
  Store& store = services->GetStore();
  const std::string romeoKey = SessionKeyOf("romeo");
  struct Case {
    std::string name;
    std::string query;
    std::string code;
  };
  const Case cases[] = {
      {"banned",
       "action=1&sessionkey=" +
           store.Tokens().OpenWebSession(services->AccountOf("banned").userSN) + "&userpin=123456",
       "1"},
      {"no couple", "action=1&sessionkey=" + SessionKeyOf("single") + "&userpin=123456", "2"},
      {"short PIN", "action=1&sessionkey=" + romeoKey + "&userpin=12345", "3"},
      {"letters in the PIN", "action=1&sessionkey=" + romeoKey + "&userpin=12a456", "3"},
      {"no PIN", "action=1&sessionkey=" + romeoKey, "3"},
      {"no session key", "action=1&userpin=123456", "4"},
      {"unknown action", "action=3&sessionkey=" + romeoKey, "4"},
      {"PC game session expired",
       "action=1&sessionkey=" + SessionKeyOf("offline") + "&userpin=123456", "6"},
      {"unknown session key", "action=1&sessionkey=" + std::string(32, 'f') + "&userpin=123456",
       "7"},
      {"PIN not configured", "action=1&sessionkey=" + SessionKeyOf("nopin") + "&userpin=123456",
       "9"},
      {"no VIP", "action=1&sessionkey=" + SessionKeyOf("novip") + "&userpin=123456", "96"},
      {"account gone",
       "action=1&sessionkey=" + store.Tokens().OpenWebSession(999999) + "&userpin=123456", "97"},
      {"PIN not verified", "action=2&sessionkey=" + SessionKeyOf("juliet"), "98"},
  };
  for (const Case& c : cases) {
    const json reply = Action(c.query);
    EXPECT_EQ(reply["error_code"], c.code) << c.name << ": " << reply.dump();
    EXPECT_TRUE(reply["message"].is_string()) << c.name;
  }
  const WebReply wrongVersion = services->publisherApi->Get(
      std::string(kApi) + "request.php?appver=1001&action=1&sessionkey=" + romeoKey +
      "&userpin=123456");
  EXPECT_EQ(json::parse(wrongVersion.Opened())["error_code"], "4");
}

TEST_F(PublisherApiTest, MaintenanceAnswersEveryStep) {
  // Fetched before maintenance begins, because a login during it answers 8 and yields no key.
  const std::string key = SessionKeyOf("juliet");
  Store& store = services->GetStore();
  store.SetSetting(ServiceSettings::kMaintenance, "Until 10:00.");
  const json pin = CheckPin(key, "123456");
  const json login = SignIn("juliet", services->Demo("juliet").password);
  // Cleared before the results are compared, since the other tests use the same store. The text of
  // the setting is what the player gets as the message.
  store.ClearSetting(ServiceSettings::kMaintenance);
  EXPECT_EQ(pin["error_code"], "8");
  EXPECT_EQ(pin["message"], "Until 10:00.");
  EXPECT_EQ(login["error_code"], "8");
}

TEST_F(PublisherApiTest, TheGameSessionCanEndBeforeTheAccountData) {
  const std::string key = SessionKeyOf("juliet");
  ASSERT_EQ(CheckPin(key, *services->Demo("juliet").pin)["error_code"], "0");
  Store& store = services->GetStore();
  const Account juliet = services->AccountOf("juliet");
  store.Accounts().SetGameSessionExpiry(juliet.userSN, store.Now() - 1);
  const json reply = AccountData(key);
  store.Accounts().SetGameSessionExpiry(juliet.userSN, juliet.gameSessionExpiry);
  EXPECT_EQ(reply["error_code"], "11");
}

// Uses an account of its own, because the block outlasts this test.
TEST_F(PublisherApiTest, WrongPinsBlockThePin) {
  const std::string key = SessionKeyOf("pinlock");
  const std::string pin = *services->Demo("pinlock").pin;
  // Picks a guess that differs from the real PIN, even if that PIN happens to be 000000.
  const std::string wrong = pin == "000000" ? "111111" : "000000";
  // The first four wrong guesses answer 5 and name the attempts left, from 4 down to 1. The fifth
  // answers 10 and blocks the PIN.
  for (int left = 4; left >= 1; --left) {
    const json reply = CheckPin(key, wrong);
    EXPECT_EQ(reply["error_code"], "5");
    EXPECT_NE(reply["message"].get<std::string>().find(std::to_string(left)), std::string::npos);
  }
  EXPECT_EQ(CheckPin(key, wrong)["error_code"], "10");
  // Once blocked, the correct PIN gets 10 as well, so nothing was verified and the account data
  // stays closed with 98.
  EXPECT_EQ(CheckPin(key, pin)["error_code"], "10");
  EXPECT_EQ(AccountData(key)["error_code"], "98");
}

TEST_F(PublisherApiTest, FacebookLoginEndsWithAOneTimeToken) {
  const std::string login = "/play/games/login.aspx?id=facebook&gsid=231";
  const WebReply form = services->portal->Get(login);
  EXPECT_EQ(form.status, 200);
  EXPECT_NE(form.body.find("<form method=\"post\""), std::string::npos);
  EXPECT_EQ(services->portal->Get("/play/games/login.aspx?id=google&gsid=231").status, 400);

  const WebReply wrong = services->portal->PostForm(login, Form("romeo", "nope"));
  EXPECT_EQ(wrong.status, 200);
  EXPECT_NE(wrong.body.find("Invalid user name or password."), std::string::npos);

  const WebReply posted =
      services->portal->PostForm(login, Form("romeo", services->Demo("romeo").password));
  ASSERT_EQ(posted.status, 303);
  ASSERT_NE(posted.location.find("ack_token.aspx"), std::string::npos);
  const WebReply ack = services->portal->Get(PathOf(posted.location));
  EXPECT_EQ(ack.status, 200);
  std::string text = ack.body;
  for (const char* tag : {"<html>", "<head>", "<body>", "</html>", "</head>", "</body>"}) {
    for (auto at = text.find(tag); at != std::string::npos; at = text.find(tag)) {
      text.erase(at, std::string(tag).size());
    }
  }
  ASSERT_EQ(text.rfind("INFB|romeo|", 0), 0u) << text;
  const std::string token = text.substr(std::string("INFB|romeo|").size());
  EXPECT_EQ(token.find('|'), std::string::npos);

  const std::uint32_t romeo = services->AccountOf("romeo").userSN;
  EXPECT_TRUE(services->GetStore().Tokens().ConsumeFacebookToken(romeo, token));
  EXPECT_FALSE(services->GetStore().Tokens().ConsumeFacebookToken(romeo, token));
  const WebReply again = services->portal->Get(PathOf(posted.location));
  EXPECT_EQ(again.body.find("INFB|"), std::string::npos);
}

TEST_F(PublisherApiTest, TheVipPurchasePageIsServed) {
  const std::string address = services->runner->ClientConfig().vipPurchasePage;
  // The test client is already bound to the portal's host and port, so only the path of the
  // configured address is requested.
  const WebReply page = services->portal->Get(PathOf(address));
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("VIP"), std::string::npos);
}

// A store that fails under the API: the PIN check answers 99.
// The sign-in form is behind the login server's guard: its failures slow the
// address and the account down there as well, a slowed-down right password
// waits its turn, and a long wait is said, never answered as wrong.
TEST(PublisherSignInGuardTest, WrongGuessesSlowTheFormDownButNeverRefuseTheRightPassword) {
  RunningServices services;
  const std::string form = std::string(kApi) + "envstart.php?appver=1002";
  for (int i = 0; i < 4; ++i) {
    const WebReply page = services.publisherApi->PostForm(form, Form("juliet", "wrong"));
    EXPECT_NE(page.body.find("Invalid user name or password."), std::string::npos) << i;
  }
  SignInGuard& guard = services.runner->Tcp().Login().Guard();
  EXPECT_GT(guard.WaitFor("203.0.113.9", "JULIET"), SignInGuard::Clock::duration::zero());
  EXPECT_GT(guard.WaitFor("127.0.0.1", "romeo"), SignInGuard::Clock::duration::zero());
  const std::string password = services.Demo("juliet").password;
  EXPECT_EQ(services.publisherApi->PostForm(form, Form("juliet", password)).status, 303);
  EXPECT_EQ(guard.WaitFor("127.0.0.1", "juliet"), SignInGuard::Clock::duration::zero());

  for (int i = 0; i < 8; ++i) {
    guard.Record("127.0.0.1", "juliet", false);
  }
  const WebReply held = services.publisherApi->PostForm(form, Form("juliet", password));
  EXPECT_EQ(held.status, 200);
  EXPECT_NE(held.body.find("Too many failed sign-ins. Please wait a minute and try again."),
            std::string::npos)
      << held.body;
}

TEST(PublisherApiFailureTest, AStoreFailureAnswers99) {
  RunningServices services;
  const std::string key =
      services.GetStore().Tokens().OpenWebSession(services.AccountOf("romeo").userSN);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(services.GetStore().Path().c_str(), &db), SQLITE_OK);
  sqlite3_busy_timeout(db, 5000);
  ASSERT_EQ(sqlite3_exec(db, "DROP TABLE tokens", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  const WebReply reply = services.publisherApi->Get(
      std::string(kApi) + "request.php?appver=1002&action=1&sessionkey=" + key + "&userpin=123456");
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(json::parse(reply.Opened())["error_code"], "99");
}

}  // namespace
}  // namespace bloomlet::services
