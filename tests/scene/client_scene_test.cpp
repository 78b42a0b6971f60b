/*
 * Builds whole client scenes in temporary folders and checks that their parts are wired together.
 * Most tests feed a server message straight into the garden connection, run a frame, then read the
 * screen, the message box and the protocol data. Button presses by node name drive the logout
 * paths, and a loopback server drives the lost connection. ScreenCalls records what the garden
 * screen is asked to do, so a test can check the order of calls as well as the end state. The last
 * tests cover the folder's permissions and where the configuration comes from.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "access/dz_server_info.h"
#include "access/i_action_manager.h"
#include "access/i_couple_point_view.h"
#include "access/i_garden_connector.h"
#include "access/i_login_restorer.h"
#include "access/i_login_server_client.h"
#include "access/i_menu_manager.h"
#include "access/i_message_box.h"
#include "access/login_server_manager.h"
#include "base/log_capture.h"
#include "data/components/accessories_data.h"
#include "data/components/auxiliary_data.h"
#include "data/components/item_data.h"
#include "data/components/management_data.h"
#include "data/components/plant_data.h"
#include "engine/button.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/stored_settings.h"
#include "engine/widget_driver.h"
#include "field/action_manager.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/garden_test_support.h"
#include "garden_protocol/i_background_manager.h"
#include "garden_protocol/i_garden_screen.h"
#include "net/packet.h"
#include "net/session_args.h"
#include "economy/couple_bank_book_manager.h"
#include "scene/client_scene.h"
#include "scene/game_data.h"
#include "shell/background_manager.h"
#include "shell/garden_manager.h"
#include "support/temp_folder.h"
#include "ui/message_box_manager.h"

namespace bloomlet::scene {
namespace {

using GardenMessage = garden::testing::ServerMessage;
using ui::ShownMessage;

// A scene's own settings folder, removed at the end of the test.
class TempFolder : public testing::TempFolder {
 public:
  TempFolder() : testing::TempFolder("bloomlet-scene") {}
};

// The folder has to outlive the returned client, so the tests declare their TempFolder first and
// let reverse destruction remove the client before it.
std::unique_ptr<ClientScene> MakeClient(const std::filesystem::path& folder) {
  ClientSceneOptions options;
  options.settingsFolder = folder;
  return std::make_unique<ClientScene>(std::move(options));
}

// The calls the garden screen gets, in order.
class ScreenCalls {
 public:
  // The handler captures this, so the recorder must stay at one address while the screen raises
  // calls. Calls raised before it was constructed, such as those during assembly, are not in the
  // list.
  explicit ScreenCalls(ClientScene& client) {
    client.gardenScreen().OnCall.Add([this](const std::string& call) { calls_.push_back(call); });
  }
  // Returns the live list, not a copy: a reference taken early also shows the calls that come
  // later.
  const std::vector<std::string>& operator()() const { return calls_; }

 private:
  std::vector<std::string> calls_;
};

// A garden of 120 points, background 7, one seed bag entry, one plant.
Bytes LoadGardenMessage() {
  // Fields are read by position, so adding, dropping or resizing one shifts everything after it.
  // The tests rely on three values: 120 comes back as dwGardenPoint, the last 7 as the background
  // that cannot be located, and the plant's 9 as byFlowerID.
  GardenMessage m(2);
  m.Byte(0).DWord(120).DWord(30).Byte(1).DWord(12).DWord(5).DWord(7);
  m.DWord(1).DWord(3).DWord(4);  // seeds
  m.DWord(0);                    // accessories
  m.DWord(0);                    // management goods
  m.Byte(0).Byte(0).Byte(0);     // ignored, field index, field type
  m.Byte(0);                     // bugs
  // One plant follows, and its flower ID is 9; the loop below adds nine more bytes before the
  // placed accessories.
  m.Byte(1).Byte(9).DWord(3).Byte(0).Byte(2).Byte(3);
  for (int i = 0; i < 9; ++i) {
    m.Byte(1);
  }
  m.Byte(0);  // placed accessories
  m.Word(0);  // coupons
  for (int i = 0; i < 5; ++i) {
    m.Byte(0);
  }
  return m.Build();
}

// Compares the whole recorded string, so a partial name does not match.
bool Contains(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Runs frames until `done` holds or two seconds of real time went by.
bool RunUntil(ClientScene& client, const std::function<bool()>& done) {
  // The limit is five seconds on the steady clock, which changes to the system time cannot shorten
  // or stretch. The condition is tested before the deadline, so a result that arrives during the
  // last frame still counts.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) {
      return false;
    }
    client.Frame(1.0 / 60);
    // The pause gives network threads real time to work. Each pass advances the scene by 1/60
    // second but sleeps only 2 ms, so scene time can run up to about eight times faster than real
    // time.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// A loopback listener that accepts connections and closes each one at once.
class ClosingServer {
 public:
  // The address is zeroed, so the port is 0 and the system picks a free one; getsockname then
  // reads back which. That keeps test runs from colliding on a fixed port.
  ClosingServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // getsockname takes this as input and output: it must hold the buffer's size before the call.
    socklen_t length = sizeof address;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd_, 4);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, once the socket is listening and fd_ and port_ are set, because the thread
    // reads fd_ without a lock.
    thread_ = std::thread([this] {
      for (;;) {
        const int client = ::accept(fd_, nullptr, nullptr);
        // A failed accept is how the loop ends: the destructor shuts the socket down to cause it.
        if (client < 0) {
          return;
        }
        // Counted before the close, so a client that has noticed the disconnect can rely on
        // accepted() already including its connection. The lost-connection test checks the count
        // right after that moment.
        ++accepted_;
        ::close(client);
      }
    });
  }
  ~ClosingServer() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    // The shutdown wakes a thread blocked in accept, so this join can finish. Destroying a
    // std::thread that is still joinable would terminate the process.
    thread_.join();
  }
  std::uint16_t port() const { return port_; }
  int accepted() const { return accepted_; }

 private:
  int fd_ = -1;
  std::uint16_t port_ = 0;
  // Written by the server thread and read by the test thread, hence atomic.
  std::atomic<int> accepted_{0};
  std::thread thread_;
};

TEST(ClientScene, AssemblesEveryPartWithoutAMissingReference) {
  TempFolder folder;
  // Created before the client, so it also captures what is logged while the scene is being
  // assembled.
  LogCapture log;
  const auto client = MakeClient(folder.path());
  engine::Scene& scene = client->scene();

  std::vector<std::string> problems;
  for (const LogCapture::Line& line : log.Lines()) {
    if (line.level != LogLevel::Info) {
      problems.push_back(line.text);
    }
  }
  // Comparing whole lists instead of a count makes a failure print the text of each warning or
  // error.
  EXPECT_EQ(problems, std::vector<std::string>{});

  // The catalogues and tables hold the shipped tables.
  EXPECT_FALSE(data::PlantData::Instance(scene)->plantCSVData.empty());
  EXPECT_FALSE(data::PlantData::Instance(scene)->sgPlantCSVData.empty());
  EXPECT_FALSE(data::ItemData::Instance(scene)->itemCSVData.empty());
  EXPECT_FALSE(data::AccessoriesData::Instance(scene)->accessoriesCSVData.empty());
  EXPECT_FALSE(data::ManagementData::Instance(scene)->managementCSVData.empty());
  EXPECT_FALSE(data::LanguageData::Instance(scene)->csvEnglish.empty());
  EXPECT_FALSE(data::SecretMixData::Instance(scene)->dictSecretMixReq.empty());
  const auto* ratings = scene.Find("Ratings")->GetComponent<RatingLadders>();
  EXPECT_FALSE(ratings->gardenRating.empty());
  EXPECT_FALSE(ratings->coupleRating.empty());

  // The login screen is up; the panels wait.
  EXPECT_TRUE(engine::IsShown(scene, "BtnWebLogin"));
  EXPECT_TRUE(engine::IsShown(scene, "BtnLogin"));
  EXPECT_FALSE(engine::IsShown(scene, "SecondPin"));
  EXPECT_FALSE(engine::IsShown(scene, "LoginField"));
  EXPECT_FALSE(engine::IsShown(scene, "MessageBoxPanel"));
  EXPECT_FALSE(engine::IsShown(scene, "SettingsPanel"));

  // What the access clients and the protocol reach.
  shell::GardenManager* screen = &client->gardenScreen();
  EXPECT_EQ(scene.Find<access::IMessageBox>(), &client->messageBox());
  EXPECT_EQ(scene.Find<access::IGardenConnector>(), &client->garden());
  EXPECT_EQ(scene.Find<access::ILoginServerClient>(), &client->loginServer());
  // One GardenManager answers four interface lookups: login restorer, menu manager, couple point
  // view and garden screen. Each must find that same object, or a caller would act on a different
  // screen from the one shown.
  EXPECT_EQ(scene.Find<access::ILoginRestorer>(), screen);
  EXPECT_EQ(scene.Find<access::IMenuManager>(), screen);
  EXPECT_EQ(scene.Find<access::ICouplePointView>(), screen);
  EXPECT_EQ(scene.Find<garden::IGardenScreen>(), screen);
  EXPECT_EQ(scene.Find<access::IActionManager>(), field::ActionManager::Instance(scene));
  EXPECT_EQ(scene.Find<garden::IBackgroundManager>(), shell::BackgroundManager::Instance(scene));
  EXPECT_EQ(client->settingsFile(), folder.path() / "settings.json");
}

// Scripts and tests press a button or type into a field by its name alone.
TEST(ClientScene, NoTwoButtonsOrInputFieldsShareAName) {
  TempFolder folder;
  const auto client = MakeClient(folder.path());
  std::map<std::string, int> uses;
  // Walks the tree depth first with its own stack, starting at the root. A node is counted once
  // even if it carries both a button and an input field, so a count above 1 means two nodes with
  // the same name.
  std::vector<const engine::Node*> open{&client->scene().Root()};
  while (!open.empty()) {
    const engine::Node* node = open.back();
    open.pop_back();
    if (node->GetComponent<engine::Button>() != nullptr ||
        node->GetComponent<engine::InputField>() != nullptr) {
      ++uses[node->name()];
    }
    const std::vector<engine::Node*> children = node->children();
    open.insert(open.end(), children.begin(), children.end());
  }
  std::vector<std::string> shared;
  for (const auto& [name, count] : uses) {
    if (count > 1) {
      shared.push_back(name);
    }
  }
  // Guards the check below, which would also pass if the walk had found next to nothing.
  EXPECT_GT(uses.size(), 40U);
  EXPECT_EQ(shared, std::vector<std::string>{});
}

TEST(ClientScene, AGardenLoadReachesTheGardenScreenAndHidesTheLogin) {
  TempFolder folder;
  const auto client = MakeClient(folder.path());
  // Attached after assembly and before the packet, so the first recorded call is the first one the
  // load causes.
  ScreenCalls calls(*client);
  client->garden().OnPacketReceived(net::ReceiveArgs(LoadGardenMessage()));
  // Runs a frame before anything is checked, so work that the packet leaves to the frame loop gets
  // its turn.
  client->Frame(1.0 / 60);

  ASSERT_FALSE(calls().empty());
  EXPECT_EQ(calls().front(), "LoadGarden");
  EXPECT_EQ(calls().back(), "UpdateGardenPoint");
  EXPECT_TRUE(client->gardenScreen().isGardenLoaded());
  EXPECT_EQ(shell::BackgroundManager::Instance(client->scene())->shownSN(), 0)
      << "background 7 is not in the scene's list: the first is shown";
  EXPECT_EQ(client->messageBox().message(), "Unable to locate background 7");
  EXPECT_FALSE(client->loginScreen().activeSelf());
  EXPECT_EQ(client->garden().gardenInfo.dwGardenPoint, 120U);
  ASSERT_EQ(client->garden().myFlowerData.size(), 1U);
  EXPECT_EQ(client->garden().myFlowerData[0].byFlowerID, 9);
}

TEST(ClientScene, AGardenRefusalIsShownInTheMessageBoxAndRaised) {
  TempFolder folder;
  const auto client = MakeClient(folder.path());
  std::vector<ShownMessage> raised;
  client->messageBox().OnShown.Add([&](const ShownMessage& m) { raised.push_back(m); });

  // The byte 5 is the refusal code and must reappear in the text as "Code 5".
  client->garden().OnPacketReceived(net::ReceiveArgs(GardenMessage(0).Byte(5).Build()));
  client->Frame(1.0 / 60);

  ASSERT_EQ(raised.size(), 1U);
  EXPECT_EQ(raised[0].text, "Couple Garden Enter Failure. Code 5");
  EXPECT_TRUE(raised[0].confirm);
  EXPECT_TRUE(client->messageBox().isShown());
  EXPECT_EQ(client->messageBox().message(), "Couple Garden Enter Failure. Code 5");
  EXPECT_TRUE(engine::IsShown(client->scene(), "BtnMessageConfirm"));
  // Confirming must also hide the box, not just run the button's handler.
  ASSERT_TRUE(engine::PressButton(client->scene(), "BtnMessageConfirm"));
  EXPECT_FALSE(client->messageBox().isShown());
}

TEST(ClientScene, ALostGardenConnectionReturnsToLogin) {
  TempFolder folder;
  const auto client = MakeClient(folder.path());
  ScreenCalls calls(*client);
  ClosingServer server;
  {
    // The lock covers both writes and ends with this block, before the connection is asked for.
    const auto lock = client->profile().Lock();
    client->profile().szGardenIP = "127.0.0.1";
    client->profile().wGardenPort = server.port();
  }
  // Loading a garden first hides the login screen; without that, finding it active at the end
  // would prove nothing.
  client->garden().OnPacketReceived(net::ReceiveArgs(LoadGardenMessage()));
  client->Frame(1.0 / 60);
  ASSERT_FALSE(client->loginScreen().activeSelf());

  // As the second-PIN screen does once it has the account data.
  client->scene().Find<access::IGardenConnector>()->ConnectToGardenServer();
  // The disconnect is noticed outside this thread's control, so the test polls frames instead of
  // expecting it after a fixed number.
  ASSERT_TRUE(RunUntil(*client, [&] { return Contains(calls(), "RestoreLogin"); }));
  EXPECT_EQ(server.accepted(), 1);
  EXPECT_TRUE(client->loginScreen().activeSelf());
  EXPECT_FALSE(client->gardenScreen().isGardenLoaded());
  // Waited for separately, because the text may reach the box some frames after RestoreLogin is
  // recorded.
  EXPECT_TRUE(RunUntil(*client, [&] {
    return client->messageBox().message() == "Disconnected from Garden Server.";
  }));
}

TEST(ClientScene, LogoutFromTheSettingsPanelReturnsToLogin) {
  TempFolder folder;
  const auto client = MakeClient(folder.path());
  ScreenCalls screenCalls(*client);
  client->garden().OnPacketReceived(net::ReceiveArgs(LoadGardenMessage()));
  client->Frame(1.0 / 60);
  engine::Scene& scene = client->scene();
  std::vector<ShownMessage> raised;
  // Attached after the load, which raises a message of its own about background 7. Only what the
  // logout causes can end up in the list.
  client->messageBox().OnShown.Add([&](const ShownMessage& m) { raised.push_back(m); });

  ASSERT_TRUE(engine::PressButton(scene, "BtnSettings"));
  ASSERT_TRUE(engine::IsShown(scene, "SettingsPanel"));
  ASSERT_TRUE(engine::PressButton(scene, "BtnLogout"));
  ASSERT_TRUE(engine::PressButton(scene, "BtnConfirmLogout"));

  const std::vector<std::string>& calls = screenCalls();
  EXPECT_TRUE(Contains(calls, "CloseMenu"));
  EXPECT_TRUE(Contains(calls, "RestoreLogin"));
  EXPECT_FALSE(client->garden().isConnected());
  EXPECT_TRUE(client->loginScreen().activeSelf());
  EXPECT_EQ(client->messageBox().message(), "Logged out successfully.");
  // The logout text reaches front ends the way every other message does.
  ASSERT_FALSE(raised.empty());
  EXPECT_EQ(raised.back().text, "Logged out successfully.");
}

TEST(ClientScene, BackAtTheLoginTheMarketNoLongerPaysFromTheBankBook) {
  TempFolder folder;
  const auto client = MakeClient(folder.path());
  client->garden().OnPacketReceived(net::ReceiveArgs(LoadGardenMessage()));
  client->Frame(1.0 / 60);
  engine::Scene& scene = client->scene();
  auto* book = economy::CoupleBankBookManager::Instance(scene);
  ASSERT_NE(book, nullptr);
  // Set directly, without going through the market, so the test depends only on the logout
  // clearing it.
  book->bUseBankBookDens = true;
  ASSERT_TRUE(engine::PressButton(scene, "BtnSettings"));
  ASSERT_TRUE(engine::PressButton(scene, "BtnLogout"));
  ASSERT_TRUE(engine::PressButton(scene, "BtnConfirmLogout"));
  EXPECT_FALSE(book->bUseBankBookDens);
}

TEST(ClientScene, AfterLogoutTheLoginStartsAgainFromItsButtons) {
  TempFolder folder;
  const auto client = MakeClient(folder.path());
  engine::Scene& scene = client->scene();
  // As a password login leaves the screen when the garden takes over.
  scene.Find("LoginButtons")->SetActive(false);
  // The buttons are hidden and the field is shown, the reverse of a fresh login screen, and a
  // password is typed in. Logging out has to undo all three.
  scene.Find("LoginField")->SetActive(true);
  scene.Find("Password")->GetComponent<engine::InputField>()->SetText("secret");
  client->garden().OnPacketReceived(net::ReceiveArgs(LoadGardenMessage()));
  client->Frame(1.0 / 60);
  ASSERT_FALSE(client->loginScreen().activeSelf());

  ASSERT_TRUE(engine::PressButton(scene, "BtnSettings"));
  ASSERT_TRUE(engine::PressButton(scene, "BtnLogout"));
  ASSERT_TRUE(engine::PressButton(scene, "BtnConfirmLogout"));
  // The logout leaves its message open, so it is confirmed before the login's buttons are
  // examined.
  ASSERT_TRUE(engine::PressButton(scene, "BtnMessageConfirm"));

  for (const char* shown : {"BtnLogin", "BtnFacebookLogin", "BtnWebLogin"}) {
    EXPECT_TRUE(engine::IsShown(scene, shown)) << shown;
  }
  EXPECT_FALSE(engine::IsShown(scene, "LoginField"));
  EXPECT_FALSE(engine::IsShown(scene, "LoadingSpinner"));
  // The typed password must be gone, or the next person at the login screen would find it filled
  // in.
  EXPECT_EQ(scene.Find("Password")->GetComponent<engine::InputField>()->text(), "");
}

// Changes one scene in several ways and checks after each that the other has not moved. Any global
// or static state behind settings, dispatcher, garden data or message box would show up here.
TEST(ClientScene, TwoScenesInOneProcessShareNothing) {
  TempFolder folderA;
  TempFolder folderB;
  const auto a = MakeClient(folderA.path());
  const auto b = MakeClient(folderB.path());
  ScreenCalls bCalls(*b);

  EXPECT_NE(data::PlantData::Instance(a->scene()), data::PlantData::Instance(b->scene()));
  EXPECT_NE(&a->garden(), &b->garden());
  EXPECT_NE(&a->scene().dispatcher(), &b->scene().dispatcher());

  a->scene().settings().SetString("username", "romeo");
  EXPECT_FALSE(b->scene().settings().HasKey("username"));
  EXPECT_NE(a->settingsFile(), b->settingsFile());
  // The write must have reached a's file by now, while b, with nothing set, has not even created
  // one.
  EXPECT_TRUE(std::filesystem::exists(a->settingsFile()));
  EXPECT_FALSE(std::filesystem::exists(b->settingsFile()));

  a->garden().OnPacketReceived(net::ReceiveArgs(LoadGardenMessage()));
  a->Frame(1.0 / 60);
  // b runs a frame as well, so a load wrongly queued for both scenes would have had its chance to
  // act on b.
  b->Frame(1.0 / 60);
  EXPECT_TRUE(a->gardenScreen().isGardenLoaded());
  EXPECT_FALSE(b->gardenScreen().isGardenLoaded());
  EXPECT_TRUE(bCalls().empty());
  EXPECT_EQ(b->garden().gardenInfo.dwGardenPoint, 0U);
  EXPECT_TRUE(b->loginScreen().activeSelf());

  a->scene().Find<access::IMessageBox>()->ShowMessage("only in a", true);
  EXPECT_EQ(a->messageBox().message(), "only in a");
  EXPECT_FALSE(b->messageBox().isShown());
}

TEST(ClientScene, TheSettingsFolderIsMadePrivate) {
  TempFolder parent;
  // Neither "new" nor "client" exists yet, so the client has to create the whole path itself.
  const std::filesystem::path folder = parent.path() / "new" / "client";
  const auto client = MakeClient(folder);
  const auto perms = std::filesystem::status(folder).permissions();
  // Masking with perms::all leaves the nine access bits. They must equal owner_all, octal 700:
  // full access for the owner and none for group or others.
  EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);
}

TEST(ClientScene, TheConfigurationComesFromTheFileTheEnvironmentOrTheDefaults) {
  TempFolder folder;
  const std::string good = (folder.path() / "good.json").string();
  const std::string bad = (folder.path() / "bad.json").string();
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // file is complete before it is read.
  std::ofstream(good) << R"({"garden_web": "https://127.0.0.1:1234", "ca_file": "/x/ca.pem"})";
  std::ofstream(bad) << "{not json";
  ::unsetenv(access::ClientConfig::kEnvironmentVariable);

  std::string error;
  // With no path and no environment variable, the built-in defaults are a valid result, not an
  // error.
  auto config = ClientScene::LoadClientConfig("", &error);
  ASSERT_TRUE(config);
  EXPECT_EQ(config->gardenWeb, access::ClientConfig{}.gardenWeb);

  config = ClientScene::LoadClientConfig(good, &error);
  ASSERT_TRUE(config);
  EXPECT_EQ(config->gardenWeb, "https://127.0.0.1:1234");
  EXPECT_EQ(config->caFile, "/x/ca.pem");

  ::setenv(access::ClientConfig::kEnvironmentVariable, good.c_str(), 1);
  config = ClientScene::LoadClientConfig("", &error);
  ASSERT_TRUE(config);
  EXPECT_EQ(config->gardenWeb, "https://127.0.0.1:1234");

  // The environment variable still names the good file here, so these failures show that an
  // explicit path which cannot be parsed or found is an error and does not fall back to the
  // environment. The error text is cleared on each pass so that an earlier message cannot satisfy
  // the check.
  for (const std::string& path : {bad, (folder.path() / "missing.json").string()}) {
    error.clear();
    EXPECT_FALSE(ClientScene::LoadClientConfig(path, &error)) << path;
    EXPECT_FALSE(error.empty()) << path;
  }
  ::setenv(access::ClientConfig::kEnvironmentVariable, bad.c_str(), 1);
  // The same holds for the environment: a bad file named there fails instead of giving the
  // defaults. The variable belongs to the whole process, so it is removed afterwards to keep it
  // from later tests.
  EXPECT_FALSE(ClientScene::LoadClientConfig("", &error));
  ::unsetenv(access::ClientConfig::kEnvironmentVariable);
}

}  // namespace
}  // namespace bloomlet::scene
