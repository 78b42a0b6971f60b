#include "access/login_server_manager.h"

#include <algorithm>
#include <optional>

#include "access/build_settings.h"
#include "access/dz_server_info.h"
#include "access/game_server_manager.h"
#include "access/relay_web_manager.h"
#include "engine/clock.h"
#include "engine/http_client.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/stored_settings.h"
#include "engine/web_view.h"
#include "net/helper.h"
#include "net/message_reader.h"
#include "net/packet.h"
#include "net/secure_encryption.h"

namespace bloomlet::access {
namespace {

constexpr std::size_t kSafeStringLimit = 255;
constexpr const char* kConnecting = "Connecting to Login Server ...";

void SetActive(engine::Node* node, bool active) {
  if (node != nullptr) {
    node->SetActive(active);
  }
}

std::string WithoutSpaces(std::string text) {
  std::erase(text, ' ');
  return text;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at - start));
    if (at == std::string::npos) {
      return parts;
    }
    start = at + 1;
  }
}

std::string WithoutPageTags(std::string text) {
  for (const char* tag : {"<html>", "<head>", "<body>", "</html>", "</head>", "</body>"}) {
    const std::string needle = tag;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at)) {
      text.erase(at, needle.size());
    }
  }
  return text;
}

}  // namespace

LoginServerManager::LoginServerManager()
    : server_(net::EncryptionType::NULL_, net::EncryptionType::Q7KCRYPT,
              {
                  .OnConnectSuccess = [this] { OnConnectSuccess(); },
                  .OnConnectFail = [this](const net::SessionMessageArgs&) { OnConnectFail(); },
                  .OnSendFail =
                      [this](const net::SessionMessageArgs& a) {
                        Log::Error(a.strMessage);
                        isLoginProcess = false;
                      },
                  .OnPacketReceived = [this](const net::ReceiveArgs& a) { OnPacketReceived(a); },
                  .OnDisconnected =
                      [this] {
                        Log::Info("Disconnected from Login Server");
                        Post([this] { DisconnectFromServer(); });
                      },
              }) {}

LoginServerManager::~LoginServerManager() = default;

void LoginServerManager::Start() {
  info_ = DZServerInfo::Instance(scene());
  game_ = GameServerManager::Instance(scene());
  relay_ = RelayWebManager::Instance(scene());

  const char* missing = nullptr;
  if (txtUsername == nullptr || txtPassword == nullptr) {
    missing = "Username/Password Input Field is not setup!";
  } else if (loginField == nullptr) {
    missing = "Login Field is not setup!";
  } else if (btnLogin == nullptr) {
    missing = "Login Button is not setup!";
  } else if (btnFacebookLogin == nullptr) {
    missing = "Facebook Login Button is not setup!";
  } else if (loadingSpinner == nullptr) {
    missing = "Loading Spinner is not setup!";
  }
  if (missing != nullptr) {
    Log::Error(missing);
  }
  SetActive(loginField, false);
  SetActive(loadingSpinner, false);
}

void LoginServerManager::Update() {
  webView_.Tick(scene().clock().time());
}

void LoginServerManager::OnAwake() {
  scene().Provide<ILoginServerClient>(this);
}

void LoginServerManager::OnDestroyed() {
  scene().Withdraw<ILoginServerClient>(this);
  DisconnectFromLoginServer();
  workers_.JoinAll();
  DisconnectFromLoginServer();
  server_.Shutdown();
  webView_.Reset();
  http_.reset();
}

engine::HttpClient& LoginServerManager::Http() {
  if (!http_) {
    http_ =
        std::make_unique<engine::HttpClient>(dispatcher(), BuildSettings::HttpSettingsOf(scene()));
  }
  return *http_;
}

void LoginServerManager::ConnectToServer(bool FacebookLogin) {
  loginMode = FacebookLogin ? LoginMode::Facebook : LoginMode::UserID;
  SetActive(btnLogin, false);
  SetActive(loadingSpinner, true);
  const std::string url = BuildSettings::Of(scene()).GardenWebPage("authenticate.php?version=" +
                                                                   std::to_string(kClientVersion));
  Http().Get(url, [this](const engine::HttpResponse& r) { OnDirectoryReply(r); });
}

void LoginServerManager::StopWaiting(const std::string& message) {
  SetActive(loadingSpinner, false);
  SetActive(btnLogin, true);
  ShowMessage(message, true);
}

void LoginServerManager::OnDirectoryReply(const engine::HttpResponse& response) {
  if (!response.ok()) {
    StopWaiting("Web Error. " + response.error);
    return;
  }
  const std::string text = net::SecureEncryption::DecryptPacket(response.body);
  if (text == net::SecureEncryption::ErrorHandler) {
    StopWaiting("Error fetching Server Information.");
    return;
  }
  std::string error;
  const auto directory = BLServerResponse::CreateFromJSON(text, &error);
  if (!directory) {
    StopWaiting("Error Fetching Server Information. " + error);
    return;
  }
  if (directory->error) {
    StopWaiting(directory->message);
    return;
  }
  if (info_ == nullptr) {
    StopWaiting("Error Fetching Server Information. Server Info is not setup!");
    return;
  }
  {
    const auto lock = info_->Lock();
    BLServerList& list = info_->serverInfo;
    list.relayServerIp = directory->GM_RELAY_SERVER_IP;
    list.relayServerPort = directory->GM_RELAY_SERVER_PORT;
    list.loginServerIp = directory->GM_LS_SERVER_IP;
    list.loginServerPort = directory->GM_LS_SERVER_PORT;
    list.loginServerVersion = directory->GM_LS_SERVER_VERSION;
    list.gameServerPort = directory->GM_GS_SERVER_PORT;
  }
  workers_.Run([this] { ConnectToLoginServer(); });
}

void LoginServerManager::ConnectToLoginServer() {
  if (info_ == nullptr) {
    Log::Error("[Login Server] Server Info is not setup!");
    return;
  }
  std::string ip;
  std::uint16_t port = 0;
  {
    const auto lock = info_->Lock();
    ip = info_->serverInfo.loginServerIp;
    port = info_->serverInfo.loginServerPort;
  }
  server_.Connect(ip, port);
}

void LoginServerManager::DisconnectFromLoginServer() {
  server_.Disconnect();
  isLoginProcess = false;
}

void LoginServerManager::OnConnectSuccess() {
  Post([this] { LoginConnectSuccess(); });
}

void LoginServerManager::OnConnectFail() {
  Post([this] {
    ShowMessage("Unable to connect to Danzora Login Server.\nPlease try again later.", true);
    SetActive(btnLogin, true);
    SetActive(loadingSpinner, false);
  });
}

void LoginServerManager::LoginConnectSuccess() {
  server_.SetConnected(true);
  SetActive(loadingSpinner, false);
  if (loginMode == LoginMode::Facebook) {
    SetActive(btnLogin, true);
    FacebookLogin();
    return;
  }
  SetActive(btnLogin, false);
  SetActive(loginField, true);
  engine::StoredSettings& settings = scene().settings();
  if (txtUsername != nullptr) {
    txtUsername->SetText(settings.GetInt("remember_id") > 0 ? settings.GetString("username")
                                                            : std::string());
  }
  if (txtPassword != nullptr) {
    txtPassword->SetText({});
  }
}

void LoginServerManager::RelayConnectFailure() {
  ShowMessage(
      "Unable to connect to Bloomlet server.\nPlease try again later.\n\nDanzora Server may be "
      "down for maintenance or your IP Address is not whitelisted to access the game.",
      true);
  SetActive(btnLogin, true);
}

void LoginServerManager::DisconnectFromServer() {
  SetActive(btnLogin, true);
  SetActive(loginField, false);
  DisconnectFromLoginServer();
}

void LoginServerManager::SendPacket(const Bytes& packet) {
  server_.Send(packet);
}

std::string LoginServerManager::UsernameText() const {
  return txtUsername != nullptr ? txtUsername->text() : std::string();
}

void LoginServerManager::Login() {
  if (isLoginProcess || isLoginSuccess || txtUsername == nullptr || txtPassword == nullptr ||
      txtUsername->text().empty() || txtPassword->text().empty()) {
    return;
  }
  if (!server_.session()) {
    ConnectToLoginServer();
  }
  ShowMessage(kConnecting, false);
  std::string version;
  if (info_ != nullptr) {
    const auto lock = info_->Lock();
    version = info_->serverInfo.loginServerVersion;
  }
  // Marked before the request leaves, so that a quick reply clears it.
  isLoginProcess = true;
  if (!SendLogin(WithoutSpaces(txtUsername->text()), txtPassword->text(), version, false)) {
    isLoginProcess = false;
  }
}

bool LoginServerManager::SendLogin(const std::string& username, const std::string& password,
                                   const std::string& clientVer, bool fbLogin) {
  const std::string loginId = (fbLogin ? "INFB." : "INPP.") + username;
  if (loginId.size() > kSafeStringLimit || password.size() > kSafeStringLimit ||
      clientVer.size() > kSafeStringLimit) {
    Log::Error("[Login Server] Login refused: a field is longer than 255 bytes");
    ShowMessage("Invalid Username or Password!", true);
    return false;
  }
  net::Packet packet;
  packet.WriteDWord(server_.GetPacketCounter());
  packet.WriteByte(1);
  packet.WriteByte(1);
  packet.WriteSafeString(loginId);
  packet.WriteSafeString(password);
  packet.WriteSafeString(clientVer);
  packet.PrepareSize();
  if (info_ != nullptr) {
    const auto lock = info_->Lock();
    info_->userInfo.szLoginID = loginId;
  }
  if (relay_ == nullptr) {
    Log::Error("[Login Server] Relay Web Manager is not setup!");
    return false;
  }
  relay_->SendRelayInfo(packet.GetPacket(), ServerType::LoginServer);
  return true;
}

void LoginServerManager::OnPacketReceived(const net::ReceiveArgs& args) {
  isLoginProcess = false;
  net::MessageReader reader(args.Packet());
  reader.Skip(2);
  const std::uint8_t category = reader.ReadByte();
  const std::uint8_t type = reader.ReadByte();
  if (!reader.ok() || category != 1 || (type != 0 && type != 1)) {
    Log::Warning("[Login Server] [Unknown Packet] " +
                 net::Helper::ByteToHexString(Bytes(args.Packet().begin(), args.Packet().end())));
    return;
  }
  if (type == 0) {
    const std::uint8_t code = reader.ReadByte();
    LogIfShort(reader);
    PostMessage(code == 5
                    ? std::string("Invalid Client Version.\nPlease wait for Developer to update!")
                    : "Unknown Login Minor Code " + std::to_string(code),
                true);
    return;
  }
  ReceiveLoginResult(reader);
}

void LoginServerManager::LogIfShort(const net::MessageReader& reader) {
  if (!reader.ok()) {
    Log::Error("[Login Server] Reply too short: " + reader.error());
  }
}

void LoginServerManager::RefuseLogin(std::uint8_t code) {
  Post([this] { DisconnectFromServer(); });
  Post([this, code] {
    switch (code) {
      case 3:
        ShowMessage("Invalid Username or Password!", true);
        break;
      case 6:
        ShowMessage(
            "You are unable to access your account. \nPlease contact Administrator for more "
            "information!",
            true);
        break;
      case 14:
        ShowMessage("Invalid Username! (" + UsernameText() + ")", true);
        break;
      default:
        ShowMessage("Unknown Login Code " + std::to_string(code), true);
        break;
    }
  });
}

void LoginServerManager::ReceiveLoginResult(net::MessageReader& reader) {
  const std::uint8_t code = reader.ReadByte();
  if (code != 0 || !reader.ok()) {
    LogIfShort(reader);
    RefuseLogin(code);
    return;
  }
  if (info_ == nullptr) {
    Log::Error("[Login Server] Server Info is not setup!");
    return;
  }
  // Read whole and checked, then stored in one step.
  const std::uint32_t ccu = reader.ReadDWord();
  std::string ppid = reader.ReadSafeString();
  std::vector<GameServerList> servers;
  reader.ReadEntries(reader.ReadByte(), "game servers", [&] {
    GameServerList& server = servers.emplace_back();
    server.byServerID = reader.ReadByte();
    server.szServerName = reader.ReadSafeString();
    server.byServerGrade = reader.ReadByte();
  });
  const std::uint8_t mainId = reader.ReadByte();
  std::string mainIp = reader.ReadSafeString();
  std::string communityIp = reader.ReadSafeString();
  std::string diaryIp = reader.ReadSafeString();
  const std::uint16_t diaryPort = reader.ReadWord();
  const std::uint32_t userSN = reader.ReadDWord();
  std::optional<std::string> gardenIp;
  reader.ReadEntries(reader.ReadByte(), "garden addresses",
                     [&] { gardenIp = reader.ReadSafeString(); });
  const std::uint16_t gardenPort = reader.ReadWord();
  if (!reader.ok()) {
    LogIfShort(reader);
    RefuseLogin(code);
    return;
  }
  {
    const auto lock = info_->Lock();
    info_->userInfo.dwUserCCU = ccu;
    info_->userInfo.szLoginServerPPID = std::move(ppid);
    info_->gameServerList.insert(info_->gameServerList.end(), servers.begin(), servers.end());
    info_->userInfo.byMainGSID = mainId;
    info_->szMainGSIP = std::move(mainIp);
    info_->szCommunityIP = std::move(communityIp);
    info_->szDiaryServerIP = std::move(diaryIp);
    info_->wDiaryServerPort = diaryPort;
    info_->userInfo.dwUserSN = userSN;
    if (gardenIp) {
      info_->szGardenIP = std::move(*gardenIp);
    }
    info_->wGardenPort = gardenPort;
  }
  Post([this] { scene().settings().SetString("username", UsernameText()); });
  if (game_ != nullptr) {
    game_->ConnectToGameServer();
  } else {
    Log::Error("[Login Server] Game Server Manager is not setup!");
  }
  DisconnectFromLoginServer();
}

void LoginServerManager::FacebookLogin() {
  engine::WebView& view = webView_.Open(dispatcher(), BuildSettings::HttpSettingsOf(scene()));
  view.ClearCookies();
  view.OnPageError.Clear();
  view.OnPageFinished.Clear();
  view.OnPageError.Add(
      [this](int code, const std::string& message) { OnFacebookPageError(code, message); });
  view.SetFullScreen(true);
  view.ClearCache();
  view.SetShowSpinnerWhileLoading(true);
  view.SetBackButtonEnabled(true);
  view.Load(BuildSettings::Of(scene()).FacebookLoginPage());
  view.Show(scene().clock().time(), WebViewHolder::kFadeSeconds);
  view.OnPageFinished.Add(
      [this](int status, const std::string& url) { OnFacebookPageFinished(status, url); });
}

void LoginServerManager::OnFacebookPageFinished(int status, const std::string& url) {
  if (status != 200) {
    ShowMessage(
        "Please check internet connection, Zentive Facebook Login might be down if issue "
        "persists.",
        true);
    RemoveWebView();
    return;
  }
  if (url.find("ack_token.aspx") == std::string::npos) {
    return;
  }
  const std::string html = webView_.view()->html();
  if (html.find("INFB|") == std::string::npos) {
    return;
  }
  const std::vector<std::string> parts = Split(Trimmed(WithoutPageTags(html)), '|');
  if (parts.size() == 3) {
    ShowMessage(kConnecting, false);
    std::string version;
    if (info_ != nullptr) {
      const auto lock = info_->Lock();
      version = info_->serverInfo.loginServerVersion;
    }
    SendLogin(parts[1], parts[2], version, true);
  } else {
    ShowMessage("Abnormal Error. Unknown Facebook Token!", true);
  }
  RemoveWebView();
}

void LoginServerManager::OnFacebookPageError(int code, const std::string& message) {
  ShowMessage("[" + std::to_string(code) + "] " + message, true);
  RemoveWebView();
}

void LoginServerManager::CloseWebView() {
  RemoveWebView();
  DisconnectFromServer();
}

void LoginServerManager::RemoveWebView() {
  webView_.Close(scene().clock().time());
}

}  // namespace bloomlet::access
