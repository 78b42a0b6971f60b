// The access clients against bloomlet-services: the three logins run to the
// hand-over to the garden server, with the real web services, login, game and
// relay servers.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "access/build_settings.h"
#include "access/dz_server_info.h"
#include "access/game_server_manager.h"
#include "access/login_server_manager.h"
#include "access/login_web_manager.h"
#include "access/pin_manager.h"
#include "access_test_support.h"
#include "engine/node.h"
#include "engine/stored_settings.h"
#include "engine/web_view.h"
#include "engine/widget_driver.h"

extern char** environ;

namespace bloomlet::access::testing {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// bloomlet-services on free ports in a fresh data directory.
class ServicesProcess {
 public:
  explicit ServicesProcess(const std::filesystem::path& dataDir) {
    std::vector<std::string> arguments = {BLOOMLET_SERVICES_BINARY, "--data-dir", dataDir.string(),
                                          "--base-port", "0"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
      argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    int fds[2];
    if (::pipe(fds) != 0) {
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    output_ = fds[0];
  }
  ~ServicesProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    if (output_ >= 0) {
      ::close(output_);
    }
  }

  // Reads the output up to "ready"; the client configuration's path, or
  // empty when the program did not get there.
  std::string WaitUntilReady() {
    std::string configPath;
    std::string line;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end) {
      pollfd polled{output_, POLLIN, 0};
      if (::poll(&polled, 1, 200) <= 0) {
        continue;
      }
      char c = 0;
      if (::read(output_, &c, 1) != 1) {
        return {};
      }
      if (c != '\n') {
        line.push_back(c);
        continue;
      }
      constexpr std::string_view prefix = "Client configuration: ";
      if (line.rfind(prefix, 0) == 0) {
        configPath = line.substr(prefix.size());
      }
      if (line == "ready") {
        return configPath;
      }
      line.clear();
    }
    return {};
  }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
};

struct Demo {
  std::string password;
  std::string pin;
};

// One run of the services serves the whole suite: each test uses its own
// scene, and the accounts it signs in with take no lasting harm.
class ServicesEndToEnd : public AccessTest {
 protected:
  static void SetUpTestSuite() {
    shared_ = new Shared;
    process_ = std::make_unique<ServicesProcess>(shared_->dir.path() / "services");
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
  }
  static void TearDownTestSuite() {
    process_.reset();
    delete shared_;
    shared_ = nullptr;
  }

  void SetUp() override {
    ASSERT_FALSE(shared_->configPath.empty()) << "bloomlet-services did not start";
    std::string error;
    const auto config = ClientConfig::LoadFile(shared_->configPath, &error);
    ASSERT_TRUE(config.has_value()) << error;
    BuildSettings::Instance(scene)->config = *config;
    demo_ = shared_->demo;
    gardenPort_ = shared_->gardenPort;
  }

  bool Wait(const std::function<bool()>& done) { return RunUntil(done, std::chrono::seconds(30)); }

  void PasswordLogin(const std::string& user) {
    ASSERT_TRUE(engine::PressButton(scene, "BtnLogin"));
    ASSERT_TRUE(Wait([&] { return engine::IsShown(scene, "LoginField"); })) << box.Last();
    ASSERT_TRUE(engine::TypeText(scene, "Username", user));
    ASSERT_TRUE(engine::TypeText(scene, "Password", demo_.at(user).password));
    ASSERT_TRUE(engine::PressButton(scene, "BtnLoginConfirm"));
  }

  // Signs in on the page of `view` once it shows its form.
  void SignIn(const std::function<engine::WebView*()>& view, const std::string& user) {
    ASSERT_TRUE(Wait([&] {
      return view() != nullptr && !view()->IsLoading() && !view()->forms().empty();
    })) << box.Last();
    engine::HtmlForm form = view()->forms()[0];
    ASSERT_TRUE(form.Set("username", user));
    ASSERT_TRUE(form.Set("password", demo_.at(user).password));
    view()->Submit(form);
  }

  void ExpectGardenHandOver(const std::string& gameName) {
    ASSERT_TRUE(Wait([&] { return garden.connects == 1; })) << box.Last();
    const auto lock = info->Lock();
    EXPECT_GE(info->userInfo.dwUserSN, 1001u);
    EXPECT_NE(info->userInfo.dwUserCCU, 0u);
    EXPECT_EQ(info->userInfo.szUserName, gameName);
    EXPECT_GE(info->userInfo.dwWeddingSN == 0 ? 5001u : info->userInfo.dwWeddingSN, 5001u);
    EXPECT_EQ(info->szGardenIP, "127.0.0.1");
    EXPECT_EQ(info->wGardenPort, gardenPort_);
  }

  struct Shared {
    engine::testing::TempDir dir;
    std::string configPath;
    std::map<std::string, Demo> demo;
    std::uint16_t gardenPort = 0;
  };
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
  ASSERT_TRUE(Wait([&] { return !game->isConnected(); }));
  EXPECT_FALSE(login->isConnected());
}

TEST_F(ServicesEndToEnd, WebLoginWithTheSecondPinConnectsToTheGarden) {
  ASSERT_TRUE(engine::PressButton(scene, "BtnWebLogin"));
  SignIn([&] { return loginWeb->webView(); }, "juliet");
  ASSERT_TRUE(Wait([&] { return engine::IsShown(scene, "SecondPin"); })) << box.Last();
  for (const char digit : demo_.at("juliet").pin) {
    ASSERT_TRUE(engine::PressButton(scene, std::string("Pin") + digit));
  }
  ASSERT_TRUE(engine::PressButton(scene, "BtnPinConfirm"));
  ExpectGardenHandOver("Juliet");
  EXPECT_EQ(scene.settings().GetString("username"), "Juliet");
  EXPECT_FALSE(scene.settings().GetString("session_key").empty());
  EXPECT_FALSE(engine::IsShown(scene, "SecondPin"));
}

TEST_F(ServicesEndToEnd, FacebookLoginRunsTheGameServerChain) {
  ASSERT_TRUE(engine::PressButton(scene, "BtnFacebookLogin"));
  SignIn([&] { return login->webView(); }, "romeo");
  ExpectGardenHandOver("Romeo");
  const auto lock = info->Lock();
  EXPECT_EQ(info->userInfo.szLoginID, "INFB.romeo");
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
  ASSERT_TRUE(engine::PressButton(scene, "BtnWebLogin"));
  SignIn([&] { return loginWeb->webView(); }, "romeo");
  ASSERT_TRUE(Wait([&] { return engine::IsShown(scene, "SecondPin"); })) << box.Last();
  std::string wrong = demo_.at("romeo").pin;
  wrong[0] = wrong[0] == '0' ? '1' : '0';
  for (const char digit : wrong) {
    ASSERT_TRUE(engine::PressButton(scene, std::string("Pin") + digit));
  }
  ASSERT_TRUE(engine::PressButton(scene, "BtnPinConfirm"));
  ASSERT_TRUE(Wait([&] { return box.Showed("Invalid Pin."); })) << box.Last();
  EXPECT_TRUE(engine::IsShown(scene, "SecondPin"));
  EXPECT_EQ(pin->pin, "");
}

}  // namespace
}  // namespace bloomlet::access::testing
