#include "access/relay_web_manager.h"

#include <exception>

#include "access/build_settings.h"
#include "access/dz_server_info.h"
#include "access/game_server_manager.h"
#include "access/i_garden_connector.h"
#include "access/i_login_restorer.h"
#include "access/login_server_manager.h"
#include "access/vip_manager.h"
#include "engine/http_client.h"
#include "engine/http_url.h"
#include "net/helper.h"
#include "net/secure_encryption.h"

namespace bloomlet::access {
namespace {

constexpr const char* kNoVIPMessage =
    "No VIP Membership. You need a valid membership to use Bloomlet.";
constexpr const char* kRedemptionError = "VIP Redemption Error. Please try again later.";

bool IsErrorMarker(const std::string& text) {
  return text == net::SecureEncryption::ErrorHandler;
}

}  // namespace

RelayWebManager::RelayWebManager() = default;
RelayWebManager::~RelayWebManager() = default;

void RelayWebManager::OnDestroyed() {
  http_.reset();
}

engine::HttpClient& RelayWebManager::Http() {
  if (!http_) {
    http_ =
        std::make_unique<engine::HttpClient>(dispatcher(), BuildSettings::HttpSettingsOf(scene()));
  }
  return *http_;
}

void RelayWebManager::Get(const std::string& page, const std::string& text,
                          std::function<void(const engine::HttpResponse&)> done) {
  const std::string sealed = net::SecureEncryption::EncryptPacket(text);
  const std::string url =
      BuildSettings::Of(scene()).GardenWebPage(page + engine::UrlEncode(sealed));
  Http().Get(url, std::move(done));
}

void RelayWebManager::SendRelayInfo(const Bytes& data, ServerType serverType) {
  Post([this, data, serverType] {
    pendingRelays_.push_back({data, serverType});
    SendNextRelay();
  });
}

void RelayWebManager::SendNextRelay() {
  if (relaying_ || pendingRelays_.empty()) {
    return;
  }
  relaying_ = true;
  const Relay next = std::move(pendingRelays_.front());
  pendingRelays_.pop_front();
  SendRelayNow(next);
}

void RelayWebManager::SendRelayNow(const Relay& relay) {
  const std::string text = net::Helper::ByteToHexString(relay.data) + "~" +
                           std::to_string(static_cast<int>(relay.serverType)) + "~" + session;
  Get("session.php?data=", text, [this](const engine::HttpResponse& r) {
    OnRelayReply(r);
    relaying_ = false;
    SendNextRelay();
  });
}

void RelayWebManager::DisconnectLogin() {
  pendingRelays_.clear();
  if (auto* login = LoginServerManager::Instance(scene())) {
    login->DisconnectFromServer();
  }
  if (auto* game = GameServerManager::Instance(scene())) {
    game->DisconnectFromGameServer();
  }
}

void RelayWebManager::OnRelayReply(const engine::HttpResponse& response) {
  if (!response.ok()) {
    Log::Warning("[Relay Web] " + response.error);
    return;
  }
  const std::string text = net::SecureEncryption::DecryptPacket(response.body);
  if (IsErrorMarker(text)) {
    DisconnectLogin();
    ShowMessage("Error Connecting to Bloomlet Server.", true);
    return;
  }
  std::string error;
  const auto reply = BLRelayResponse::CreateFromJSON(text, &error);
  if (!reply) {
    Log::Warning("[Relay Web] " + error);
    return;
  }
  if (reply->error) {
    DisconnectLogin();
    if (reply->message == "VIP") {
      std::string loginId;
      if (auto* info = DZServerInfo::Instance(scene())) {
        const auto lock = info->Lock();
        loginId = info->userInfo.szLoginID;
      }
      if (auto* vip = VIPManager::Instance(scene())) {
        vip->ReceiveNoVIPData(loginId);
      }
      ShowMessage(kNoVIPMessage, true);
    } else {
      ShowMessage(reply->message, true);
    }
    return;
  }
  Bytes bytes;
  try {
    bytes = net::Helper::StringToByteArray(reply->data);
  } catch (const std::exception& failure) {
    Log::Warning(std::string("[Relay Web] ") + failure.what());
    return;
  }
  session = reply->session;
  if (reply->vip_expiry != 0) {
    if (auto* info = DZServerInfo::Instance(scene())) {
      const auto lock = info->Lock();
      info->userInfo.vipExp = reply->vip_expiry;
    }
  }
  if (reply->servertype == static_cast<int>(ServerType::LoginServer)) {
    if (auto* login = LoginServerManager::Instance(scene())) {
      login->SendPacket(bytes);
    }
  } else if (reply->servertype == static_cast<int>(ServerType::GameServer)) {
    if (auto* game = GameServerManager::Instance(scene())) {
      game->SendPacket(bytes);
    }
  }
}

std::optional<BLRelayResponse> RelayWebManager::ReadVIPReply(
    const engine::HttpResponse& response) const {
  if (!response.ok()) {
    Log::Warning("[Relay Web] " + response.error);
    return std::nullopt;
  }
  const std::string text = net::SecureEncryption::DecryptPacket(response.body);
  if (IsErrorMarker(text)) {
    ShowMessage(kRedemptionError, true);
    return std::nullopt;
  }
  std::string error;
  auto reply = BLRelayResponse::CreateFromJSON(text, &error);
  if (!reply) {
    ShowMessage(std::string(kRedemptionError) + error, true);
  }
  return reply;
}

void RelayWebManager::RelayVerifyVIP(const std::string& data) {
  Get("verify.php?data=", data,
      [this, data](const engine::HttpResponse& r) { OnVerifyReply(data, r); });
}

void RelayWebManager::OnVerifyReply(const std::string& loginId,
                                    const engine::HttpResponse& response) {
  const auto reply = ReadVIPReply(response);
  if (!reply) {
    return;
  }
  if (reply->error) {
    if (auto* login = LoginServerManager::Instance(scene())) {
      login->DisconnectFromServer();
    }
    scene().Use<IGardenConnector>(
        [](IGardenConnector& garden) { garden.DisconnectFromGardenServer(); });
    scene().Use<ILoginRestorer>([](ILoginRestorer& screen) { screen.RestoreLogin(); });
    if (auto* vip = VIPManager::Instance(scene())) {
      vip->ReceiveNoVIPData(loginId);
    }
  }
  if (!reply->message.empty()) {
    ShowMessage(reply->message, true);
  }
}

void RelayWebManager::RelayRedeemVIP(const std::string& username, const std::string& code) {
  Get("redeemvip.php?data=", username + "~" + code,
      [this](const engine::HttpResponse& r) { OnRedeemReply(r); });
}

void RelayWebManager::OnRedeemReply(const engine::HttpResponse& response) {
  const auto reply = ReadVIPReply(response);
  if (!reply) {
    return;
  }
  if (!reply->error) {
    if (auto* vip = VIPManager::Instance(scene())) {
      vip->ShowVIP(false);
    }
    if (auto* info = DZServerInfo::Instance(scene())) {
      const auto lock = info->Lock();
      info->userInfo.vipExp = reply->vip_expiry;
    }
  }
  ShowMessage(reply->message, true);
}

}  // namespace bloomlet::access
