/*
 * Runs the garden server connection and carries messages between its session and the main thread.
 * Connecting clears the records, closes the old session and takes a new connection number; a
 * successful connect then sends the login. A received message is checked, matched to a handler by
 * its opcode and parsed, and its change is queued under the connection number it arrived with. A
 * queued action runs only if that number is still the current one, so nothing left over from an
 * earlier session reaches the new records. OnAwake must come first, because it supplies the
 * dispatcher and the main thread's id that the rest relies on.
 */
#include "garden_protocol/garden_server_manager.h"

#include <atomic>
#include <ctime>
#include <string_view>
#include <thread>
#include <utility>

#include "access/dz_server_info.h"
#include "access/i_login_restorer.h"
#include "access/i_login_server_client.h"
#include "access/i_message_box.h"
#include "base/dispatcher.h"
#include "base/log.h"
#include "garden_protocol/garden_handlers.h"
#include "garden_protocol/garden_message.h"
#include "garden_wire/garden_opcodes.h"
#include "net/message_reader.h"
#include "net/server_client.h"

namespace bloomlet::garden {

namespace {

constexpr std::size_t kHeaderSize = 4;  // size word, marker, opcode

// Seconds since local midnight: 13:05:10 gives 46800 + 300 + 10 = 47110. localtime_r fills the
// caller's own buffer, so calls on different threads do not overwrite each other.
std::int32_t DeviceTimeOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

}  // namespace

struct GardenServerManager::Connection {
  explicit Connection(net::SessionHandlers events)
      : server(net::EncryptionType::GARDENCRYPT, net::EncryptionType::GARDENCRYPT,
               std::move(events)) {}

  net::ServerClient server;
  std::thread::id mainThread;
  // Raised (main thread) at every connect; a queued action of an older
  // connection is dropped.
  std::atomic<std::uint64_t> count{0};
};

// The session callbacks capture `this`, so the session has to be shut down before this object's
// members go away.
GardenServerManager::GardenServerManager()
    : connection_(std::make_unique<Connection>(
          // Send and receive failures and session messages go to the log.
          net::SessionHandlers{
              .OnConnectSuccess = [this] { OnConnectSuccess(); },
              .OnConnectFail =
                  [this](const net::SessionMessageArgs& a) { OnConnectFail(a.strMessage); },
              .OnSendSuccess = nullptr,
              .OnSendFail = nullptr,
              .OnPacketReceived = [this](const net::ReceiveArgs& a) { OnPacketReceived(a); },
              .OnPacketFail = nullptr,
              .OnDisconnected = [this] { OnDisconnected(); },
              .OnSessionMessage = nullptr})),
      localTimeOfDay_(DeviceTimeOfDay) {}

// Also covers a manager that is deleted without OnDestroyed having run. It must happen here, while
// the members the callbacks use still exist.
GardenServerManager::~GardenServerManager() {
  connection_->server.Shutdown();
}

bool GardenServerManager::isConnected() const {
  return connection_->server.isConnected();
}

// Before OnAwake the stored id is the default one, which matches no running thread, so this
// returns false even on the main thread.
bool GardenServerManager::OnMainThread() const {
  return std::this_thread::get_id() == connection_->mainThread;
}

// Must be called on the main thread, since the calling thread's id is the one recorded. The
// dispatcher is set before the interfaces are provided, so a screen that finds them can already
// cause actions to be queued.
void GardenServerManager::OnAwake() {
  connection_->mainThread = std::this_thread::get_id();
  dispatcher_ = &dispatcher();
  scene().Provide<access::IGardenConnector>(this);
  scene().Provide<IGardenRequests>(this);
}

void GardenServerManager::Start() {
  Initialize();
}

// The interfaces are withdrawn first, so no screen can look this manager up while its session
// closes. Releasing the token last cancels the actions still waiting in the dispatcher.
void GardenServerManager::OnDestroyed() {
  scene().Withdraw<access::IGardenConnector>(this);
  scene().Withdraw<IGardenRequests>(this);
  DisconnectFromGardenServer();
  connection_->server.Shutdown();
  owner_.Release();
}

// An empty function restores the device clock, so localTimeOfDay_ can always be called; calling an
// empty std::function would throw.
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

// Off the main thread it only queues itself and returns, so the caller cannot assume that the
// connection has been started.
void GardenServerManager::ConnectToGardenServer() {
  if (!OnMainThread()) {
    if (dispatcher_ == nullptr) {
      Log::Error("[Garden Server] Not awake; cannot connect");
      return;
    }
    owner_.InvokeUnlessGone(*dispatcher_, [this] { ConnectToGardenServer(); });
    return;
  }
  Initialize();
  // After this no handler of the old session runs; its queued actions carry
  // the old connection and are dropped.
  DisconnectFromGardenServer();
  // The number must be raised before the message below is queued, or that message would carry the
  // old number and be dropped.
  const std::uint64_t connection = ++connection_->count;
  QueueForConnection(connection, [this] { ShowMessage("Connecting to Garden Server ...", false); });

  std::string ip;
  std::uint16_t port = 0;
  // The address is copied under the profile's lock, which is released before Connect is called.
  if (const access::DZServerInfo* profile = Profile()) {
    const auto lock = profile->Lock();
    ip = profile->szGardenIP;
    port = profile->wGardenPort;
  } else {
    Log::Error("[Garden Server] No profile store in the scene; no garden server address");
  }
  connection_->server.Connect(ip, port);
}

void GardenServerManager::DisconnectFromGardenServer() {
  connection_->server.Disconnect();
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

// The text is copied into the action because `error` refers to the event's arguments, which may be
// gone by the time the main thread runs it.
void GardenServerManager::OnConnectFail(const std::string& error) {
  DisconnectFromGardenServer();
  QueueForConnection(connection_->count.load(), [this, text = error] {
    ReturnToLogin("Unable to connect to Garden Server.\n[Error] " + text);
  });
}

void GardenServerManager::OnDisconnected() {
  // On the receive thread: the session is closed from the main thread, where
  // a newer connection may already have replaced it.
  QueueForConnection(connection_->count.load(), [this] {
    DisconnectFromGardenServer();
    ReturnToLogin("Disconnected from Garden Server.");
  });
}

void GardenServerManager::ReturnToLogin(const std::string& text, bool isError) {
  scene().Use<access::ILoginRestorer>(
      [](access::ILoginRestorer& screen) { screen.RestoreLogin(); });
  scene().Use<access::ILoginServerClient>(
      [](access::ILoginServerClient& login) { login.DisconnectFromServer(); });
  if (isError) {
    ShowErrorMessage(text, true);
  } else {
    ShowMessage(text, true);
  }
}

void GardenServerManager::OnPacketReceived(const net::ReceiveArgs& args) {
  const std::span<const Byte> bytes = args.Packet();
  // Read before the observers and the handler run. If a reconnect happens during parsing, the
  // change still carries the old number and is dropped.
  const std::uint64_t connection = connection_->count.load();
  OnMessageReceived(bytes);
  // Must stay ahead of the read of bytes[3], which would be out of range in a shorter message.
  if (bytes.size() < kHeaderSize) {
    Log::Error("[Garden Server] Dropped a message of " + std::to_string(bytes.size()) +
               " bytes: too short for its header");
    return;
  }
  // The size word fills bytes 0 and 1 and the marker byte 2. A one-byte opcode cannot exceed 255,
  // so it always falls inside the 256-entry table.
  const std::uint8_t opcode = bytes[3];
  const std::string_view name = wire::GardenHandlerName(opcode);
  const GardenHandler handler = GardenHandlers()[opcode];
  if (handler == nullptr) {
    if (name.empty()) {
      Log::Warning("[Garden Server] Dropped a message with the unknown opcode " +
                   std::to_string(opcode));
    } else {
      Log::Info("[Garden Server] " + std::string(name) + " has no handler; message dropped");
    }
    return;
  }
  // Reading starts at byte 4, the first byte of the payload. The handler works on this same reader
  // through the message, so the check after the call sees any read that failed.
  net::MessageReader reader(bytes, kHeaderSize);
  GardenMessage message{reader, connection};
  handler(*this, message);
  if (!reader.ok()) {
    Log::Error("[Garden Server] " + std::string(name) + " dropped a message: " + reader.error());
  }
}

// The reader is checked now, not when the change runs. A handler must therefore finish reading
// before it calls this; a read that fails later would not hold back a change already queued.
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
  owner_.InvokeUnlessGone(*dispatcher_, [this, connection, action = std::move(action)] {
    // Compared when the action runs, not when it is queued: an action queued under connection 3
    // does nothing once a reconnect has made the count 4.
    if (connection_->count.load() == connection) {
      action();
    }
  });
}

// With no message box in the scene the text goes to the log, and `confirm` has no effect.
void GardenServerManager::ShowMessage(const std::string& text, bool confirm) const {
  if (access::IMessageBox* box = scene().Find<access::IMessageBox>()) {
    box->ShowMessage(text, confirm);
  } else {
    Log::Info("[Garden Server] " + text);
  }
}

void GardenServerManager::ShowErrorMessage(const std::string& text, bool confirm) const {
  if (access::IMessageBox* box = scene().Find<access::IMessageBox>()) {
    box->ShowErrorMessage(text, confirm);
  } else {
    Log::Info("[Garden Server] " + text);
  }
}

access::DZServerInfo* GardenServerManager::Profile() const {
  return access::DZServerInfo::Instance(scene());
}

bool GardenServerManager::Send(const Bytes& packet, const char* what) {
  // An empty packet is how the request builders report a text that does not fit its length byte.
  if (packet.empty()) {
    Log::Error(std::string("[Garden Server] ") + what +
               " not sent: its text is longer than 255 bytes");
    return false;
  }
  // Holding the shared pointer keeps the session object alive through the send, even if the client
  // lets go of it meanwhile.
  const std::shared_ptr<net::Session> session = connection_->server.session();
  if (!session || session->sessionState() != net::SessionState::SESSION_CONNECTED) {
    return false;
  }
  OnMessageSent(packet);
  session->Send(packet);
  // True means the packet was handed to the session, not that the server has received it.
  return true;
}

}  // namespace bloomlet::garden
