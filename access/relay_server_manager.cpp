#include "access/relay_server_manager.h"

#include "access/dz_server_info.h"
#include "access/game_server_manager.h"
#include "access/login_server_manager.h"
#include "access/vip_manager.h"
#include "net/message_reader.h"
#include "net/packet.h"

namespace bloomlet::access {
namespace {

constexpr double kPingSeconds = 10.0;
constexpr std::size_t kSafeStringLimit = 255;

enum RelayCode : std::uint8_t {
  kPing = 0,
  kRelay = 3,
  kRedemption = 4,
  kVipExpiry = 5,
  kNoVip = 6,
  kBanned = 98,
  kVipAuthFailed = 99,
};

}  // namespace

RelayServerManager::RelayServerManager()
    : server_(net::EncryptionType::NULL_, net::EncryptionType::NULL_,
              {
                  .OnConnectSuccess = [this] { OnConnectSuccess(); },
                  .OnConnectFail = [this](const net::SessionMessageArgs&) { OnConnectFail(); },
                  .OnSendSuccess = [] {},
                  .OnSendFail = [](const net::SessionMessageArgs&) {},
                  .OnPacketReceived = [this](const net::ReceiveArgs& a) { OnPacketReceived(a); },
                  .OnPacketFail = [](const net::SessionMessageArgs&) {},
                  .OnDisconnected = [] {},
                  .OnSessionMessage = [](const net::SessionMessageArgs&) {},
              }) {}

void RelayServerManager::Start() {
  info_ = DZServerInfo::Instance(scene());
  login_ = LoginServerManager::Instance(scene());
  game_ = GameServerManager::Instance(scene());
  InvokeRepeating(
      "SendRSPing", [this] { SendRSPing(); }, kPingSeconds, kPingSeconds);
}

void RelayServerManager::OnDestroyed() {
  DisconnectFromRelayServer();
  workers_.JoinAll();
  DisconnectFromRelayServer();
  server_.Shutdown();
}

void RelayServerManager::ConnectToRelayServerThread() {
  workers_.Run([this] { ConnectToRelayServer(); });
}

void RelayServerManager::ConnectToRelayServer() {
  if (info_ == nullptr) {
    Log::Error("[Relay Server] Server Info is not setup!");
    return;
  }
  std::string ip;
  std::uint16_t port = 0;
  {
    const auto lock = info_->Lock();
    ip = info_->serverInfo.relayServerIp;
    port = info_->serverInfo.relayServerPort;
  }
  server_.Connect(ip, port);
}

void RelayServerManager::DisconnectFromRelayServer() {
  server_.Disconnect();
}

void RelayServerManager::SendRSPing() {
  if (!server_.session()) {
    return;
  }
  net::Packet packet;
  packet.WriteByte(kPing);
  packet.PrepareSize();
  server_.Send(packet.GetPacket());
}

void RelayServerManager::SendRelayPacket(const Bytes& packet, ServerType serverType) {
  if (!server_.session()) {
    return;
  }
  net::Packet message;
  message.WriteByte(kRelay);
  message.WriteByte(static_cast<std::uint8_t>(serverType));
  message.Write(packet);
  message.PrepareSize();
  server_.Send(message.GetPacket());
}

void RelayServerManager::SendRedemptionCode(const std::string& szUsername,
                                            const std::string& szRedemptionCode) {
  if (!server_.session()) {
    return;
  }
  if (szUsername.size() > kSafeStringLimit || szRedemptionCode.size() > kSafeStringLimit) {
    Log::Error("[Relay Server] Redemption refused: user name or code too long");
    return;
  }
  net::Packet message;
  message.WriteByte(kRedemption);
  message.WriteSafeString(szUsername);
  message.WriteSafeString(szRedemptionCode);
  message.PrepareSize();
  server_.Send(message.GetPacket());
}

void RelayServerManager::OnConnectSuccess() {
  Post([this] {
    auto* vip = VIPManager::Instance(scene());
    if (vip != nullptr && vip->bVIPMode) {
      vip->SendVIPRedemption();
    } else if (auto* login = LoginServerManager::Instance(scene())) {
      login->LoginConnectSuccess();
    }
  });
}

void RelayServerManager::OnConnectFail() {
  Post([this] {
    if (auto* login = LoginServerManager::Instance(scene())) {
      login->RelayConnectFailure();
    }
  });
}

void RelayServerManager::PostEndLogin() {
  Post([this] {
    if (auto* login = LoginServerManager::Instance(scene())) {
      login->DisconnectFromServer();
    }
    DisconnectFromRelayServer();
  });
}

void RelayServerManager::OnPacketReceived(const net::ReceiveArgs& args) {
  net::MessageReader reader(args.Packet());
  reader.Skip(2);
  const std::uint8_t code = reader.ReadByte();
  switch (code) {
    case kRelay:
      ReceiveRelayedRequest(reader);
      break;
    case kRedemption:
      ReceiveRedemptionResult(reader);
      break;
    case kVipExpiry: {
      const std::uint32_t expiry = reader.ReadDWord();
      if (!IsShort(reader, code) && info_ != nullptr) {
        const auto lock = info_->Lock();
        info_->userInfo.vipExp = expiry;
      }
      break;
    }
    case kNoVip:
      ReceiveNoVip(reader);
      break;
    case kBanned: {
      // A ban holds even when its reason is cut off.
      std::string reason = reader.ReadSafeString();
      if (IsShort(reader, code)) {
        reason.clear();
      }
      PostEndLogin();
      PostMessage("This account is banned from Bloomlet.\n[Reason: " + reason + "]", true);
      break;
    }
    case kVipAuthFailed:
      PostEndLogin();
      PostMessage("Error in VIP Authentication. Please try again later.", true);
      break;
    default:
      IsShort(reader, code);
      break;
  }
}

bool RelayServerManager::IsShort(const net::MessageReader& reader, std::uint8_t code) {
  if (reader.ok()) {
    return false;
  }
  Log::Error("[Relay Server] Message " + std::to_string(code) + " too short: " + reader.error());
  return true;
}

void RelayServerManager::ReceiveNoVip(net::MessageReader& reader) {
  std::string loginId = reader.ReadSafeString();
  if (IsShort(reader, kNoVip)) {
    // The refusal holds; the panel names the account that asked.
    loginId.clear();
    if (info_ != nullptr) {
      const auto lock = info_->Lock();
      loginId = info_->userInfo.szLoginID;
    }
  }
  PostEndLogin();
  Post([this, loginId = std::move(loginId)] {
    if (auto* vip = VIPManager::Instance(scene())) {
      vip->ReceiveNoVIPData(loginId);
    }
    ShowMessage("No VIP Membership. You need a valid membership to use Bloomlet.", true);
  });
}

void RelayServerManager::ReceiveRelayedRequest(net::MessageReader& reader) {
  const std::uint8_t first = reader.ReadByte();
  const std::uint8_t type = reader.ReadByte();
  const std::uint16_t size = reader.ReadWord();
  if (IsShort(reader, kRelay) || first != 0 || size < 2) {
    return;
  }
  Bytes rebuilt = {static_cast<Byte>(size & 0xFF), static_cast<Byte>(size >> 8)};
  const Bytes body = reader.ReadBytes(static_cast<std::uint16_t>(size - 2));
  if (IsShort(reader, kRelay)) {
    return;
  }
  rebuilt.insert(rebuilt.end(), body.begin(), body.end());
  if (type == static_cast<std::uint8_t>(ServerType::GameServer)) {
    if (game_ != nullptr) {
      game_->SendPacket(rebuilt);
    }
  } else if (type == static_cast<std::uint8_t>(ServerType::LoginServer)) {
    if (login_ != nullptr) {
      login_->SendPacket(rebuilt);
    }
  }
}

void RelayServerManager::ReceiveRedemptionResult(net::MessageReader& reader) {
  const std::uint8_t result = reader.ReadByte();
  const std::uint32_t days = result == 0 ? reader.ReadDWord() : 0;
  const bool cut = IsShort(reader, kRedemption);
  Post([this, result, days, cut] {
    DisconnectFromRelayServer();
    if (cut) {
      ShowMessage("VIP Redemption Error. Please try again later.", true);
      return;
    }
    switch (result) {
      case 0:
        if (auto* vip = VIPManager::Instance(scene())) {
          vip->ShowVIP(false);
        }
        ShowMessage(
            "You've successfully activated " + std::to_string(days) + " Days VIP Membership.",
            true);
        break;
      case 1:
        ShowMessage("Invalid Redemption Code.", true);
        break;
      case 2:
        ShowMessage("This Redemption Code has been redeemed previously.", true);
        break;
      default:
        break;
    }
  });
}

}  // namespace bloomlet::access
