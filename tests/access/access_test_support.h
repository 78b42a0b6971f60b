#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "access/client_config.h"
#include "access/i_action_manager.h"
#include "access/i_couple_point_view.h"
#include "access/i_garden_connector.h"
#include "access/i_login_restorer.h"
#include "access/i_menu_manager.h"
#include "access/i_message_box.h"
#include "engine/scene.h"
#include "engine_web/test_https_server.h"
#include "fake_tcp_peer.h"
#include "support/temp_folder.h"

namespace bloomlet::access {
class DZServerInfo;
class GameServerManager;
class LoginServerManager;
class LoginWebManager;
class PinManager;
class RelayServerManager;
class RelayWebManager;
class VIPManager;
}  // namespace bloomlet::access

namespace bloomlet::access::testing {

struct Shown {
  std::string text;
  bool confirm = false;
  bool error = false;
};

class FakeMessageBox final : public IMessageBox {
 public:
  void ShowMessage(const std::string& szMsg, bool bConfirm) override {
    shown.push_back({szMsg, bConfirm, false});
  }
  void ShowErrorMessage(const std::string& szMsg, bool bConfirm) override {
    shown.push_back({szMsg, bConfirm, true});
  }
  void CloseMessage() override { ++closed; }

  bool Showed(const std::string& text) const;
  std::string Last() const { return shown.empty() ? std::string() : shown.back().text; }

  std::vector<Shown> shown;
  int closed = 0;
};

// Connects to nothing; counts the calls, from whichever thread they come.
class FakeGarden final : public IGardenConnector {
 public:
  void ConnectToGardenServer() override { ++connects; }
  void DisconnectFromGardenServer() override { ++disconnects; }
  std::atomic<int> connects{0};
  std::atomic<int> disconnects{0};
};

// The garden controller, its menu and the care action controller, recorded.
class FakeGardenScreen final : public ILoginRestorer,
                               public ICouplePointView,
                               public IMenuManager,
                               public IActionManager {
 public:
  void RestoreLogin() override { calls.push_back("RestoreLogin"); }
  void UpdateCouplePoint() override { calls.push_back("UpdateCouplePoint"); }
  void LoadCoupleLevelSprite() override { calls.push_back("LoadCoupleLevelSprite"); }
  void CloseMenu() override { calls.push_back("CloseMenu"); }
  void ResetActionState() override { calls.push_back("ResetActionState"); }
  void EnableOneTouch(bool) override { calls.push_back("EnableOneTouch"); }
  int Count(const std::string& call) const;
  std::vector<std::string> calls;
};

struct WebReply {
  int status = 200;
  std::string body;
  std::string location;  // a redirect when set
};

struct WebRequest {
  std::string path;
  std::map<std::string, std::string> params;
};

// The three web services on one HTTPS server with a fresh certificate:
// "/garden/..." the garden web service, "/pub/..." the publisher's API,
// "/portal/..." the publisher's portal. Handlers run on the server's threads.
class FakeWebServices {
 public:
  using Handler = std::function<WebReply(const WebRequest&)>;

  FakeWebServices();
  ~FakeWebServices();

  void On(const std::string& path, Handler handler);
  std::vector<WebRequest> Requests(const std::string& path) const;
  ClientConfig Config() const;

 private:
  engine::testing::TestCertificate certificate_;
  bloomlet::testing::TempFolder dir_;
  std::string caFile_;
  mutable std::mutex mutex_;
  std::map<std::string, Handler> handlers_;
  std::vector<WebRequest> requests_;
  engine::testing::TestHttpsServer server_;
};

std::string Seal(const std::string& text);
std::string Unseal(const std::string& sealed);

// A scene with every access component, the login screen, the PIN and VIP
// panels and the web view, fakes for the screens above, fake web services
// and fake login, game and relay servers on loopback.
class AccessTest : public ::testing::Test {
 protected:
  AccessTest();
  ~AccessTest() override;

  // Runs frames of 1/60 s until `done` holds (or `timeout` of real time).
  bool RunUntil(const std::function<bool()>& done,
                std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Runs `count` frames.
  void RunFrames(int count);
  bool WaitForMessage(const std::string& text);

  // The directory reply pointing at the fake servers.
  std::string DirectoryJson() const;
  // A successful login reply (category 1, type 1, code 0) with the given
  // garden addresses.
  Bytes LoginSuccess(const std::vector<std::string>& gardens) const;
  // The same reply before it is enciphered.
  Bytes LoginSuccessPlain(const std::vector<std::string>& gardens) const;

  // The relay requests the web service received, deciphered ("HEX~type~token").
  std::vector<std::string> RelayTexts() const;
  // The plain frames a relay request carried.
  static Bytes RelayedBytes(const std::string& relayText);

  FakeWebServices web;
  FakeTcpPeer loginPeer;
  FakeTcpPeer gamePeer;
  FakeTcpPeer relayPeer;
  bloomlet::testing::TempFolder dir;
  FakeMessageBox box;
  FakeGarden garden;
  FakeGardenScreen screen;
  engine::Scene scene;

  DZServerInfo* info = nullptr;
  RelayWebManager* relayWeb = nullptr;
  LoginServerManager* login = nullptr;
  LoginWebManager* loginWeb = nullptr;
  PinManager* pin = nullptr;
  GameServerManager* game = nullptr;
  RelayServerManager* relayServer = nullptr;
  VIPManager* vip = nullptr;
};

}  // namespace bloomlet::access::testing
