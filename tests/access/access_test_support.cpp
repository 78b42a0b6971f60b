#include "access_test_support.h"

#include <algorithm>
#include <thread>

#include "access/build_settings.h"
#include "access/dz_server_info.h"
#include "access/game_server_manager.h"
#include "access/login_server_manager.h"
#include "access/login_web_manager.h"
#include "access/pin_manager.h"
#include "access/relay_server_manager.h"
#include "access/relay_web_manager.h"
#include "access/vip_manager.h"
#include "engine/node.h"
#include "net/helper.h"
#include "net/packet.h"
#include "net/secure_encryption.h"
#include "scene/screens/login_screen.h"
#include "scene/screens/login_web_view.h"
#include "scene/screens/pin_panel.h"
#include "scene/screens/vip_panel.h"

namespace bloomlet::access::testing {

// The whole text must match exactly; the confirm and error flags are ignored.
bool FakeMessageBox::Showed(const std::string& text) const {
  return std::any_of(shown.begin(), shown.end(), [&](const Shown& s) { return s.text == text; });
}

int FakeGardenScreen::Count(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

std::string Seal(const std::string& text) {
  return net::SecureEncryption::EncryptPacket(text);
}
std::string Unseal(const std::string& sealed) {
  return net::SecureEncryption::DecryptPacket(sealed);
}

// Members are built in declaration order, so the certificate and dir_ exist before caFile_ is
// written. server_ is declared last and destroyed first, while the mutex, table and log its route
// uses still exist.
FakeWebServices::FakeWebServices()
    : certificate_("Bloomlet Test"),
      caFile_(dir_.Write("ca.pem", certificate_.pem())),
      server_(certificate_) {
  // One route takes every GET path and the choice is made from handlers_ on each request, so On
  // can add or replace a path while the server is running.
  server_.server().Get(R"(/.*)", [this](const httplib::Request& in, httplib::Response& out) {
    WebRequest request{in.path, {}};
    for (const auto& [key, value] : in.params) {
      request.params[key] = value;
    }
    Handler handler;
    {
      const std::lock_guard lock(mutex_);
      // Logged before the lookup, so a request answered with 404 still appears in Requests.
      requests_.push_back(request);
      const auto it = handlers_.find(in.path);
      if (it != handlers_.end()) {
        // Copied here and called after the lock is released, so a handler may itself call On or
        // Requests without a deadlock.
        handler = it->second;
      }
    }
    if (!handler) {
      out.status = 404;
      return;
    }
    const WebReply reply = handler(request);
    // A location wins: the status and body of the reply are then not used.
    if (!reply.location.empty()) {
      out.set_redirect(reply.location);
      return;
    }
    out.status = reply.status;
    out.set_content(reply.body, "text/html");
  });
  server_.Start();
}

FakeWebServices::~FakeWebServices() = default;

void FakeWebServices::On(const std::string& path, Handler handler) {
  const std::lock_guard lock(mutex_);
  handlers_[path] = std::move(handler);
}

std::vector<WebRequest> FakeWebServices::Requests(const std::string& path) const {
  const std::lock_guard lock(mutex_);
  std::vector<WebRequest> found;
  std::copy_if(requests_.begin(), requests_.end(), std::back_inserter(found),
               [&](const WebRequest& r) { return r.path == path; });
  return found;
}

ClientConfig FakeWebServices::Config() const {
  ClientConfig config;
  config.caFile = caFile_;
  config.gardenWeb = server_.Url("/garden");
  config.publisherApi = server_.Url("/pub");
  config.publisherPortal = server_.Url("/portal");
  config.vipPurchasePage = "https://shop.test/vip";
  return config;
}

AccessTest::AccessTest() {
  scene.UseSettingsFile(dir.path() / "settings.json");
  scene.Provide<IMessageBox>(&box);
  scene.Provide<IGardenConnector>(&garden);
  scene.Provide<ILoginRestorer>(&screen);
  scene.Provide<ICouplePointView>(&screen);
  scene.Provide<IMenuManager>(&screen);
  scene.Provide<IActionManager>(&screen);

  web.On("/garden/authenticate.php", [this](const WebRequest&) {
    return WebReply{200, Seal(DirectoryJson()), {}};
  });
  auto token = std::make_shared<std::atomic<int>>(0);
  web.On("/garden/session.php", [token](const WebRequest& request) {
    const std::string text = Unseal(request.params.at("data"));
    const auto first = text.find('~');
    const auto second = text.find('~', first + 1);
    const std::string hex = text.substr(0, first);
    const std::string type = text.substr(first + 1, second - first - 1);
    const std::string reply = R"({"error":false,"data":")" + hex + R"(","servertype":)" + type +
                              R"(,"session":"tok)" + std::to_string(++*token) + R"("})";
    return WebReply{200, Seal(reply), {}};
  });

  {
    const auto batch = scene.DeferAwake();
    engine::Node& access = scene.CreateNode("Access");
    info = &access.AddComponent<DZServerInfo>();
    access.AddComponent<BuildSettings>().config = web.Config();
    relayWeb = &access.AddComponent<RelayWebManager>();
    login = &access.AddComponent<LoginServerManager>();
    loginWeb = &access.AddComponent<LoginWebManager>();
    pin = &access.AddComponent<PinManager>();
    game = &access.AddComponent<GameServerManager>();
    relayServer = &access.AddComponent<RelayServerManager>();
    vip = &access.AddComponent<VIPManager>();

    engine::Node& canvas = scene.CreateNode("Canvas");
    scene::BuildLoginScreen(canvas, *login, *loginWeb);
    scene::BuildPinPanel(canvas, *pin);
    scene::BuildVipPanel(canvas, *vip);
    scene::BuildLoginWebView(canvas);
  }
  // Every component has started before a test taps anything.
  scene.Frame(1.0 / 60.0);
}

AccessTest::~AccessTest() = default;

// A condition that already holds runs no frame. The limit is real time, while each pass adds 1/60
// s of scene time and sleeps 1 ms to let the network threads work, so three scene seconds need 180
// passes but can take far less than three real ones.
bool AccessTest::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) {
      return false;
    }
    scene.Frame(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void AccessTest::RunFrames(int count) {
  for (int i = 0; i < count; ++i) {
    scene.Frame(1.0 / 60.0);
  }
}

// Succeeds at once if the message was shown earlier, because the box keeps all it has shown.
bool AccessTest::WaitForMessage(const std::string& text) {
  return RunUntil([&] { return box.Showed(text); });
}

std::string AccessTest::DirectoryJson() const {
  return R"({"error":false,"message":"","GM_RELAY_SERVER_IP":"127.0.0.1","GM_RELAY_SERVER_PORT":)" +
         std::to_string(relayPeer.port()) +
         R"(,"GM_LS_SERVER_IP":"127.0.0.1","GM_LS_SERVER_PORT":)" +
         std::to_string(loginPeer.port()) +
         R"(,"GM_LS_SERVER_VERSION":"1.0.26","GM_GS_SERVER_PORT":)" +
         std::to_string(gamePeer.port()) + "}";
}

Bytes AccessTest::LoginSuccess(const std::vector<std::string>& gardens) const {
  return Q7KFrame(LoginSuccessPlain(gardens));
}

Bytes AccessTest::LoginSuccessPlain(const std::vector<std::string>& gardens) const {
  net::Packet p;
  p.WriteWord(0);
  p.WriteByte(1);
  p.WriteByte(1);
  p.WriteByte(0);
  p.WriteDWord(0xC0FFEE);  // CCU key
  p.WriteSafeString("PP-77");
  p.WriteByte(2);
  p.WriteByte(1);
  p.WriteSafeString("Rose");
  p.WriteByte(3);
  p.WriteByte(2);
  p.WriteSafeString("Lily");
  p.WriteByte(4);
  p.WriteByte(1);                  // main game server id
  p.WriteSafeString("127.0.0.1");  // main game server
  p.WriteSafeString("10.0.0.2");   // community
  p.WriteSafeString("10.0.0.3");   // diary
  p.WriteWord(7001);
  p.WriteDWord(4242);  // user SN
  p.WriteByte(static_cast<std::uint8_t>(gardens.size()));
  for (const std::string& address : gardens) {
    p.WriteSafeString(address);
  }
  p.WriteWord(7002);
  return p.GetPacket();
}

std::vector<std::string> AccessTest::RelayTexts() const {
  std::vector<std::string> texts;
  for (const WebRequest& request : web.Requests("/garden/session.php")) {
    texts.push_back(Unseal(request.params.at("data")));
  }
  return texts;
}

// "0A0B~1~tok3" gives the bytes 0A 0B; with no '~' the whole text is read as hex.
Bytes AccessTest::RelayedBytes(const std::string& relayText) {
  return net::Helper::StringToByteArray(relayText.substr(0, relayText.find('~')));
}

}  // namespace bloomlet::access::testing
