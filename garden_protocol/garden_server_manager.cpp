#include "garden_protocol/garden_server_manager.h"

#include <ctime>
#include <string_view>
#include <utility>

#include "access/dz_server_info.h"
#include "base/dispatcher.h"
#include "base/log.h"
#include "garden_protocol/field_drop_handlers.h"
#include "garden_protocol/field_object_handlers.h"
#include "garden_protocol/garden_opcodes.h"
#include "garden_protocol/plant_care_handlers.h"

namespace bloomlet::garden {

namespace {

constexpr std::size_t kHeaderSize = 4;  // size word, marker, opcode

std::int32_t DeviceTimeOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

}  // namespace

GardenServerManager::GardenServerManager()
    : server_(net::EncryptionType::GARDENCRYPT, net::EncryptionType::GARDENCRYPT,
              // Send and receive failures and session messages go to the log.
              {.OnConnectSuccess = [this] { OnConnectSuccess(); },
               .OnConnectFail = [this](const net::SessionMessageArgs& a) { OnConnectFail(a); },
               .OnSendSuccess = nullptr,
               .OnSendFail = nullptr,
               .OnPacketReceived = [this](const net::ReceiveArgs& a) { OnPacketReceived(a); },
               .OnPacketFail = nullptr,
               .OnDisconnected = [this] { OnDisconnected(); },
               .OnSessionMessage = nullptr}),
      localTimeOfDay_(DeviceTimeOfDay) {}

GardenServerManager::~GardenServerManager() {
  server_.Shutdown();
}

const std::array<GardenServerManager::Handler, 256>& GardenServerManager::Handlers() {
  static const std::array<Handler, 256> table = [] {
    std::array<Handler, 256> handlers{};
    const auto set = [&handlers](GardenOpcode opcode, Handler handler) {
      handlers[static_cast<std::uint8_t>(opcode)] = handler;
    };
    set(GardenOpcode::Login, &GardenServerManager::GardenPacket0_Login);
    set(GardenOpcode::LoadGarden, &GardenServerManager::GardenPacket2_LoadGarden);
    set(GardenOpcode::LoadObserver, &GardenServerManager::GardenPacket3_LoadObserver);
    set(GardenOpcode::RequestCoupleInfo, &GardenServerManager::GardenPacket6_RequestCoupleInfo);
    set(GardenOpcode::UpdateGardenPoint, &GardenServerManager::GardenPacket36_UpdateGardenPoint);
    set(GardenOpcode::ServerItemList, &GardenServerManager::GardenPacket42_ServerItemList);
    set(GardenOpcode::SpecialItem, &GardenServerManager::GardenPacket43_SpecialItem);
    set(GardenOpcode::ServerTime, &GardenServerManager::GardenPacket69_ServerTime);
    return handlers;
  }();
  return table;
}

const std::array<GardenServerManager::FamilyHandler, 256>& GardenServerManager::FamilyHandlers() {
  static const std::array<FamilyHandler, 256> table = [] {
    std::array<FamilyHandler, 256> handlers{};
    const auto set = [&handlers](GardenOpcode opcode, FamilyHandler handler) {
      handlers[static_cast<std::uint8_t>(opcode)] = handler;
    };
    set(GardenOpcode::PlantSeed, &GardenPacket8_PlantSeed);
    set(GardenOpcode::MovePlant, &GardenPacket9_MovePlant);
    set(GardenOpcode::HarvestPlant, &GardenPacket10_HarvestPlant);
    set(GardenOpcode::Water, &GardenPacket11_Water);
    set(GardenOpcode::Fertilize, &GardenPacket13_Fertilize);
    set(GardenOpcode::Dust, &GardenPacket15_Dust);
    set(GardenOpcode::Revival, &GardenPacket16_Revival);
    set(GardenOpcode::FlowerStateUpdate, &GardenPacket26_FlowerStateUpdate);
    set(GardenOpcode::Nutrients, &GardenPacket30_Nutrients);
    set(GardenOpcode::UseBoosterGrowth, &GardenPacket61_UseBoosterGrowth);
    set(GardenOpcode::UseSpecialBooster, &GardenPacket111_UseSpecialBooster);
    set(GardenOpcode::AddAccessory, &GardenPacket17_AddAccessory);
    set(GardenOpcode::MoveAccessory, &GardenPacket18_MoveAccessory);
    set(GardenOpcode::DeleteAccessory, &GardenPacket19_DeleteAccessory);
    set(GardenOpcode::UserAction, &GardenPacket29_UserAction);
    set(GardenOpcode::HitBug, &GardenPacket14_HitBug);
    set(GardenOpcode::ItemDrop, &GardenPacket20_ItemDrop);
    set(GardenOpcode::OpenCoupon, &GardenPacket21_OpenCoupon);
    set(GardenOpcode::BugSpawn, &GardenPacket22_BugSpawn);
    set(GardenOpcode::BroadcastCoupleAvatar, &GardenPacket25_BroadcastCoupleAvatar);
    set(GardenOpcode::ItemFull, &GardenPacket35_ItemFull);
    set(GardenOpcode::UpgradeCollector, &GardenPacket94_UpgradeCollector);
    set(GardenOpcode::BackgroundChange, &GardenPacket100_BackgroundChange);
    set(GardenOpcode::KingWorm, &GardenPacket109_KingWorm);
    return handlers;
  }();
  return table;
}

void GardenServerManager::OnAwake() {
  mainThread_ = std::this_thread::get_id();
  dispatcher_ = &dispatcher();
}

void GardenServerManager::Start() {
  Initialize();
}

void GardenServerManager::OnDestroyed() {
  DisconnectFromGardenServer();
  server_.Shutdown();
  alive_.reset();
}

void GardenServerManager::SetLocalTimeOfDay(std::function<std::int32_t()> secondsOfDay) {
  localTimeOfDay_ = secondsOfDay ? std::move(secondsOfDay) : DeviceTimeOfDay;
}

void GardenServerManager::Initialize() {
  gardenInfo = UserGardenInfo{};
  secretGardenInfo = UserSecretGardenInfo{};
  mySeed = {};
  myAccessories = {};
  myManagement = {};
  myItem = {};
  mySecretSeed = {};
  mySecretItem = {};
  myBugData = {};
  myFlowerData = {};
  myAccessoriesData = {};
  myCouponData = {};
  mySecretFlowerData = {};
  mySecretCouponData = {};
  bySecretTiles.fill(0);
}

void GardenServerManager::ConnectToGardenServer() {
  if (!OnMainThread()) {
    if (dispatcher_ == nullptr) {
      Log::Error("[Garden Server] Not awake; cannot connect");
      return;
    }
    dispatcher_->Invoke([this, alive = aliveToken_] {
      if (!alive.expired()) {
        ConnectToGardenServer();
      }
    });
    return;
  }
  Initialize();
  // After this no handler of the old session runs; its queued actions carry
  // the old connection and are dropped.
  DisconnectFromGardenServer();
  const std::uint64_t connection = ++connection_;
  QueueForConnection(connection, [this] { ShowMessage("Connecting to Garden Server ...", false); });

  std::string ip;
  std::uint16_t port = 0;
  if (const access::DZServerInfo* profile = Profile()) {
    const auto lock = profile->Lock();
    ip = profile->szGardenIP;
    port = profile->wGardenPort;
  } else {
    Log::Error("[Garden Server] No profile store in the scene; no garden server address");
  }
  server_.Connect(ip, port);
}

void GardenServerManager::DisconnectFromGardenServer() {
  server_.Disconnect();
}

void GardenServerManager::OnConnectSuccess() {
  isSecretGardenLoaded = false;
  std::uint32_t userSN = 0;
  std::uint32_t ccu = 0;
  std::uint8_t homePremium = 0;
  if (const access::DZServerInfo* profile = Profile()) {
    const auto lock = profile->Lock();
    userSN = profile->userInfo.dwUserSN;
    ccu = profile->userInfo.dwUserCCU;
    homePremium = profile->userInfo.byHomePremium;
  }
  SendGardenLogin(userSN, ccu, homePremium);
}

void GardenServerManager::OnConnectFail(const net::SessionMessageArgs& args) {
  DisconnectFromGardenServer();
  QueueForConnection(connection_.load(), [this, text = args.strMessage] {
    ReturnToLogin("Unable to connect to Garden Server.\n[Error] " + text);
  });
}

void GardenServerManager::OnDisconnected() {
  // On the receive thread: the session is closed from the main thread, where
  // a newer connection may already have replaced it.
  QueueForConnection(connection_.load(), [this] {
    DisconnectFromGardenServer();
    ReturnToLogin("Disconnected from Garden Server.");
  });
}

void GardenServerManager::ReturnToLogin(const std::string& text) {
  if (IGardenScreen* screen = receivers_.gardenScreen) {
    screen->RestoreLogin();
  }
  if (ILoginServerClient* login = receivers_.loginServer) {
    login->DisconnectFromServer();
  }
  ShowMessage(text, true);
}

void GardenServerManager::OnPacketReceived(const net::ReceiveArgs& args) {
  const std::span<const Byte> bytes = args.Packet();
  const std::uint64_t connection = connection_.load();
  OnMessageReceived(bytes);
  if (bytes.size() < kHeaderSize) {
    Log::Error("[Garden Server] Dropped a message of " + std::to_string(bytes.size()) +
               " bytes: too short for its header");
    return;
  }
  const std::uint8_t opcode = bytes[3];
  const std::string_view name = GardenHandlerName(opcode);
  const Handler handler = Handlers()[opcode];
  const FamilyHandler familyHandler = FamilyHandlers()[opcode];
  if (handler == nullptr && familyHandler == nullptr) {
    if (name.empty()) {
      Log::Warning("[Garden Server] Dropped a message with the unknown opcode " +
                   std::to_string(opcode));
    } else {
      Log::Info("[Garden Server] " + std::string(name) + " has no handler; message dropped");
    }
    return;
  }
  net::MessageReader reader(bytes, kHeaderSize);
  ReceivedMessage message{reader, connection};
  if (handler != nullptr) {
    (this->*handler)(message);
  } else {
    familyHandler(*this, message);
  }
  if (!reader.ok()) {
    Log::Error("[Garden Server] " + std::string(name) + " dropped a message: " + reader.error());
  }
}

void GardenServerManager::Apply(const GardenMessage& message, std::function<void()> change) {
  if (message.reader.ok()) {
    QueueForConnection(message.connection, std::move(change));
  }
}

void GardenServerManager::QueueForConnection(std::uint64_t connection,
                                             std::function<void()> action) {
  if (dispatcher_ == nullptr) {
    Log::Error("[Garden Server] Not awake; an action was dropped");
    return;
  }
  dispatcher_->Invoke([this, alive = aliveToken_, connection, action = std::move(action)] {
    if (!alive.expired() && connection_.load() == connection) {
      action();
    }
  });
}

void GardenServerManager::ShowMessage(const std::string& text, bool confirm) const {
  if (IMessageBox* box = receivers_.messageBox) {
    box->ShowMessage(text, confirm);
  } else {
    Log::Info("[Garden Server] " + text);
  }
}

void GardenServerManager::ShowErrorMessage(const std::string& text, bool confirm) const {
  if (IMessageBox* box = receivers_.messageBox) {
    box->ShowErrorMessage(text, confirm);
  } else {
    Log::Info("[Garden Server] " + text);
  }
}

access::DZServerInfo* GardenServerManager::Profile() const {
  return access::DZServerInfo::Instance(scene());
}

void GardenServerManager::Send(const Bytes& packet, const char* what) {
  if (packet.empty()) {
    Log::Error(std::string("[Garden Server] ") + what +
               " not sent: its text is longer than 255 bytes");
    return;
  }
  const std::shared_ptr<net::Session> session = server_.session();
  if (!session || session->sessionState() != net::SessionState::SESSION_CONNECTED) {
    return;
  }
  OnMessageSent(packet);
  session->Send(packet);
}

}  // namespace bloomlet::garden
