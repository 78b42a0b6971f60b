#include "access/game_server_manager.h"

#include "access/dz_server_info.h"
#include "access/game_message_codes.h"
#include "access/i_couple_point_view.h"
#include "access/i_garden_connector.h"
#include "access/login_server_manager.h"
#include "access/relay_web_manager.h"
#include "net/message_reader.h"
#include "net/packet.h"

namespace bloomlet::access {
namespace {

constexpr double kPingSeconds = 10.0;
constexpr double kLeaveAfterGardenSeconds = 3.0;
constexpr const char* kPingTimer = "SendPing";
constexpr const char* kGameServerFailure =
    "Unable to connect to Danzora Game Server.\nPlease try again later.\n\nDo note that if the "
    "game is down or facing issues, you may not be able to access Bloomlet as well.";

}  // namespace

GameServerManager::GameServerManager()
    : server_(net::EncryptionType::NULL_, net::EncryptionType::Q7KCRYPT,
              {
                  .OnConnectSuccess = [this] { OnConnectSuccess(); },
                  .OnConnectFail = [this](const net::SessionMessageArgs& a) { OnConnectFail(a); },
                  .OnPacketReceived = [this](const net::ReceiveArgs& a) { OnPacketReceived(a); },
                  .OnDisconnected = [this] { OnDisconnected(); },
              }) {}

void GameServerManager::Start() {
  info_ = DZServerInfo::Instance(scene());
  relay_ = RelayWebManager::Instance(scene());
}

void GameServerManager::OnDestroyed() {
  DisconnectFromGameServer();
  server_.Shutdown();
}

void GameServerManager::ConnectToGameServer() {
  PostMessage("Connecting to Game Server ...", false);
  if (info_ == nullptr) {
    Log::Error("[Game Server] Server Info is not setup!");
    return;
  }
  std::string ip;
  std::uint16_t port = 0;
  {
    const auto lock = info_->Lock();
    ip = info_->szMainGSIP;
    port = info_->serverInfo.gameServerPort;
  }
  server_.Connect(ip, port);
}

void GameServerManager::DisconnectFromGameServer() {
  server_.Disconnect();
}

void GameServerManager::SendPacket(const Bytes& packet) {
  server_.Send(packet);
}

template <typename Fields>
void GameServerManager::SendRequest(std::uint8_t category, std::uint8_t type, Fields fields) {
  if (!server_.session()) {
    return;
  }
  net::Packet packet;
  packet.WriteDWord(server_.GetPacketCounter());
  packet.WriteByte(category);
  packet.WriteByte(type);
  fields(packet);
  packet.PrepareSize();
  if (relay_ == nullptr) {
    Log::Error("[Game Server] Relay Web Manager is not setup!");
    return;
  }
  relay_->SendRelayInfo(packet.GetPacket(), ServerType::GameServer);
}

void GameServerManager::SendUserRequest(std::uint8_t category, std::uint8_t type) {
  if (info_ == nullptr) {
    return;
  }
  std::uint32_t sn = 0;
  std::uint32_t ccu = 0;
  {
    const auto lock = info_->Lock();
    sn = info_->userInfo.dwUserSN;
    ccu = info_->userInfo.dwUserCCU;
  }
  SendRequest(category, type, [sn, ccu](net::Packet& p) {
    p.WriteDWord(sn);
    p.WriteDWord(ccu);
  });
}

void GameServerManager::SendVerifyCCU() {
  SendUserRequest(GameCategory::VerifyCCU, GameType::VerifyCCU);
}

void GameServerManager::SendLogon() {
  SendUserRequest(GameCategory::Login, GameType::Plain);
}

void GameServerManager::SendRequestEnterChannel(std::uint8_t byChannelNumber) {
  SendRequest(GameCategory::EnterLeaveChannel, GameType::Plain,
              [byChannelNumber](net::Packet& p) { p.WriteByte(byChannelNumber); });
}

void GameServerManager::SendRequestUserInfo() {
  SendRequest(GameCategory::RequestUserInfo, GameType::Plain, [](net::Packet&) {});
}

void GameServerManager::SendRequestCoupleLevel(const std::string& szIGN) {
  SendRequest(GameCategory::RequestCoupleLevel, GameType::CoupleLevel,
              [&szIGN](net::Packet& p) { p.WriteSafeString(szIGN); });
}

void GameServerManager::SendPing() {
  SendRequest(GameCategory::VerifyCCU, GameType::Plain, [](net::Packet&) {});
}

void GameServerManager::OnConnectSuccess() {
  SendVerifyCCU();
}

void GameServerManager::OnConnectFail(const net::SessionMessageArgs& /*args*/) {
  PostMessage(kGameServerFailure, true);
  PostLoginDisconnect();
}

void GameServerManager::OnDisconnected() {
  Log::Info("Disconnected from Game Server");
  PostLoginDisconnect();
}

void GameServerManager::PostLoginDisconnect() {
  Post([this] {
    if (auto* login = LoginServerManager::Instance(scene())) {
      login->DisconnectFromServer();
    }
  });
}

void GameServerManager::OnPacketReceived(const net::ReceiveArgs& args) {
  if (info_ == nullptr) {
    return;
  }
  net::MessageReader reader(args.Packet());
  reader.Skip(2);
  const std::uint8_t category = reader.ReadByte();
  if (!reader.ok()) {
    Log::Error("[Game Server] Reply too short: " + reader.error());
    return;
  }
  switch (category) {
    case GameCategory::VerifyCCU:
      Packet00_VerifyCCU(reader);
      break;
    case GameCategory::Login:
      Packet01_Login(reader);
      break;
    case GameCategory::EnterLeaveChannel:
      Packet09_EnterLeaveChannel(reader);
      break;
    case GameCategory::RequestUserInfo:
      Packet10_RequestUserInfo(reader);
      break;
    case GameCategory::CoupleLevelReply:
      Packet30_RequestCoupleLevel(reader);
      break;
    default:
      break;
  }
}

bool GameServerManager::IsShort(const net::MessageReader& reader, const char* reply) {
  if (reader.ok()) {
    return false;
  }
  Log::Error(std::string("[Game Server] ") + reply + " reply too short: " + reader.error());
  return true;
}

void GameServerManager::FailStep(const std::string& message) {
  PostMessage(message, true);
  Post([this] { DisconnectFromGameServer(); });
  PostLoginDisconnect();
}

void GameServerManager::Packet00_VerifyCCU(net::MessageReader& reader) {
  const std::uint8_t check = reader.ReadByte();
  if (reader.ok() && check != GameType::VerifyCCU) {
    return;
  }
  const std::uint8_t result = reader.ReadByte();
  if (!IsShort(reader, "Verify") && result == 1) {
    SendLogon();
    Post([this] {
      CancelInvoke(kPingTimer);
      InvokeRepeating(
          kPingTimer, [this] { SendPing(); }, kPingSeconds, kPingSeconds);
    });
    return;
  }
  PostMessage("Game Server Error Verifying. Code " + std::to_string(result), true);
  Post([this] { DisconnectFromGameServer(); });
}

void GameServerManager::Packet01_Login(net::MessageReader& reader) {
  const std::uint8_t check = reader.ReadByte();
  if (reader.ok() && check != GameType::Plain) {
    return;
  }
  const std::uint8_t result = reader.ReadByte();
  std::string name = result == 0 ? reader.ReadSafeString() : std::string();
  if (IsShort(reader, "Login") || result != 0) {
    PostMessage("Game Server Login Error Code " + std::to_string(result), true);
    Post([this] { DisconnectFromGameServer(); });
    return;
  }
  {
    const auto lock = info_->Lock();
    info_->userInfo.szUserName = std::move(name);
  }
  SendRequestUserInfo();
}

void GameServerManager::Packet09_EnterLeaveChannel(net::MessageReader& reader) {
  const std::uint8_t check = reader.ReadByte();
  if (reader.ok() && check != GameType::EnterLeaveChannelReply) {
    return;
  }
  reader.Skip(1);
  const std::uint8_t premium = reader.ReadByte();
  if (IsShort(reader, "Channel")) {
    FailStep(kGameServerFailure);
    return;
  }
  {
    const auto lock = info_->Lock();
    info_->userInfo.byHomePremium = premium;
  }
  if (auto* garden = scene().Find<IGardenConnector>()) {
    garden->ConnectToGardenServer();
  } else {
    Log::Error("[Game Server] Garden Server Manager is not setup!");
  }
  Post([this] { Invoke([this] { DisconnectFromGameServer(); }, kLeaveAfterGardenSeconds); });
}

void GameServerManager::Packet10_RequestUserInfo(net::MessageReader& reader) {
  const std::uint8_t check = reader.ReadByte();
  if (reader.ok() && check != GameType::Plain) {
    return;
  }
  GameUserInfo read;
  read.szUserName = reader.ReadSafeString();
  read.szUserID = reader.ReadSafeString();
  reader.Skip(2);
  read.byUserGender = reader.ReadByte();
  reader.Skip(4);
  read.dwUserExp = reader.ReadDWord();
  reader.Skip(4);
  read.byUserLevel = reader.ReadByte();
  read.dwUserDen = reader.ReadDWord();
  read.dwUserCash = reader.ReadDWord();
  read.dwUserEventCash = reader.ReadDWord();
  read.dwUserPower = reader.ReadDWord();
  read.byHaveIPBonus = reader.ReadByte();
  if (read.byHaveIPBonus != 0) {
    reader.Skip(2);
  }
  read.dwCoupleExp = reader.ReadDWord();
  read.byUserCoupleLevel = reader.ReadByte();
  reader.Skip(4 + 2);
  if (IsShort(reader, "User info")) {
    FailStep(kGameServerFailure);
    return;
  }

  std::string name;
  {
    const auto lock = info_->Lock();
    GameUserInfo& user = info_->userInfo;
    user.szUserName = read.szUserName;
    user.szUserID = read.szUserID;
    user.byUserGender = read.byUserGender;
    user.dwUserExp = read.dwUserExp;
    user.byUserLevel = read.byUserLevel;
    user.dwUserDen = read.dwUserDen;
    user.dwUserCash = read.dwUserCash;
    user.dwUserEventCash = read.dwUserEventCash;
    user.dwUserPower = read.dwUserPower;
    user.byHaveIPBonus = read.byHaveIPBonus;
    user.dwCoupleExp = read.dwCoupleExp;
    user.byUserCoupleLevel = read.byUserCoupleLevel;
    name = user.szUserName;
  }
  SendRequestCoupleLevel(name);
  SendRequestEnterChannel(1);
  Post([this] {
    scene().Use<ICouplePointView>([](ICouplePointView& view) { view.UpdateCouplePoint(); });
  });
}

void GameServerManager::Packet30_RequestCoupleLevel(net::MessageReader& reader) {
  const std::uint8_t check = reader.ReadByte();
  const std::uint8_t check2 = reader.ReadByte();
  if (reader.ok() && (check != GameType::CoupleLevelReply || check2 != 0)) {
    return;
  }
  reader.Skip(2);
  const std::uint8_t level = reader.ReadByte();
  // The chain has gone on to the channel; a cut level is only left out.
  if (IsShort(reader, "Couple level")) {
    return;
  }
  {
    const auto lock = info_->Lock();
    info_->userInfo.byUserCoupleLevel = level;
  }
  Post([this] {
    scene().Use<ICouplePointView>([](ICouplePointView& view) { view.LoadCoupleLevelSprite(); });
  });
}

}  // namespace bloomlet::access
