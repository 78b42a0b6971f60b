#include "access/game_server_manager.h"

#include <exception>

#include "access/couple_point_view.h"
#include "access/dz_server_info.h"
#include "access/garden_connector.h"
#include "access/login_server_manager.h"
#include "access/relay_web_manager.h"
#include "net/packet.h"

namespace bloomlet::access {
namespace {

constexpr double kPingSeconds = 10.0;
constexpr double kLeaveAfterGardenSeconds = 3.0;
constexpr const char* kPingTimer = "SendPing";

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
  SendUserRequest(0, 22);
}

void GameServerManager::SendLogon() {
  SendUserRequest(1, 0);
}

void GameServerManager::SendRequestEnterChannel(std::uint8_t byChannelNumber) {
  SendRequest(9, 0, [byChannelNumber](net::Packet& p) { p.WriteByte(byChannelNumber); });
}

void GameServerManager::SendRequestUserInfo() {
  SendRequest(10, 0, [](net::Packet&) {});
}

void GameServerManager::SendRequestCoupleLevel(const std::string& szIGN) {
  SendRequest(31, 12, [&szIGN](net::Packet& p) { p.WriteSafeString(szIGN); });
}

void GameServerManager::SendPing() {
  SendRequest(0, 0, [](net::Packet&) {});
}

void GameServerManager::OnConnectSuccess() {
  SendVerifyCCU();
}

void GameServerManager::OnConnectFail(const net::SessionMessageArgs& /*args*/) {
  PostMessage(
      "Unable to connect to Danzora Game Server.\nPlease try again later.\n\nDo note that if the "
      "game is down or facing issues, you may not be able to access Bloomlet as well.",
      true);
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
  try {
    net::Packet packet;
    packet.ReadPacket(args.Packet(), true);
    packet.ReadWord();
    switch (packet.ReadByte()) {
      case 0:
        Packet00_VerifyCCU(packet);
        break;
      case 1:
        Packet01_Login(packet);
        break;
      case 9:
        Packet09_EnterLeaveChannel(packet);
        break;
      case 10:
        Packet10_RequestUserInfo(packet);
        break;
      case 30:
        Packet30_RequestCoupleLevel(packet);
        break;
      default:
        break;
    }
  } catch (const std::exception& failure) {
    Log::Error(std::string("[Game Server] Bad message: ") + failure.what());
  }
}

void GameServerManager::Packet00_VerifyCCU(net::Packet& packet) {
  if (packet.ReadByte() != 22) {
    return;
  }
  const std::uint8_t result = packet.ReadByte();
  if (result == 1) {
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

void GameServerManager::Packet01_Login(net::Packet& packet) {
  if (packet.ReadByte() != 0) {
    return;
  }
  const std::uint8_t result = packet.ReadByte();
  if (result != 0) {
    PostMessage("Game Server Login Error Code " + std::to_string(result), true);
    Post([this] { DisconnectFromGameServer(); });
    return;
  }
  std::string name = packet.ReadSafeString();
  {
    const auto lock = info_->Lock();
    info_->userInfo.szUserName = std::move(name);
  }
  SendRequestUserInfo();
}

void GameServerManager::Packet09_EnterLeaveChannel(net::Packet& packet) {
  if (packet.ReadByte() != 10) {
    return;
  }
  packet.ReadByte();
  const std::uint8_t premium = packet.ReadByte();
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

void GameServerManager::Packet10_RequestUserInfo(net::Packet& packet) {
  if (packet.ReadByte() != 0) {
    return;
  }
  GameUserInfo read;
  read.szUserName = packet.ReadSafeString();
  read.szUserID = packet.ReadSafeString();
  packet.ReadWord();
  read.byUserGender = packet.ReadByte();
  packet.ReadDWord();
  read.dwUserExp = packet.ReadDWord();
  packet.ReadDWord();
  read.byUserLevel = packet.ReadByte();
  read.dwUserDen = packet.ReadDWord();
  read.dwUserCash = packet.ReadDWord();
  read.dwUserEventCash = packet.ReadDWord();
  read.dwUserPower = packet.ReadDWord();
  read.byHaveIPBonus = packet.ReadByte();
  if (read.byHaveIPBonus != 0) {
    packet.ReadBytes(2);
  }
  read.dwCoupleExp = packet.ReadDWord();
  read.byUserCoupleLevel = packet.ReadByte();
  packet.ReadDWord();
  packet.ReadWord();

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

void GameServerManager::Packet30_RequestCoupleLevel(net::Packet& packet) {
  if (packet.ReadByte() != 13 || packet.ReadByte() != 0) {
    return;
  }
  packet.ReadWord();
  const std::uint8_t level = packet.ReadByte();
  {
    const auto lock = info_->Lock();
    info_->userInfo.byUserCoupleLevel = level;
  }
  Post([this] {
    scene().Use<ICouplePointView>([](ICouplePointView& view) { view.LoadCoupleLevelSprite(); });
  });
}

}  // namespace bloomlet::access
