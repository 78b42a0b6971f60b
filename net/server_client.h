#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/bytes.h"
#include "base/event.h"
#include "net/cipher_keys.h"
#include "net/encryption_type.h"
#include "net/session.h"
#include "net/session_args.h"

namespace bloomlet::net {

// The handlers of a server client, one per session event. An empty handler
// means the default: OnSessionMessage logs strMessage at the level of its
// messageType, OnSendFail and OnPacketFail log it as an error, the others do
// nothing. To ignore an event whose default logs, give a handler that does nothing.
struct SessionHandlers {
  std::function<void()> OnConnectSuccess = nullptr;
  std::function<void(const SessionMessageArgs&)> OnConnectFail = nullptr;
  std::function<void()> OnSendSuccess = nullptr;
  std::function<void(const SessionMessageArgs&)> OnSendFail = nullptr;
  std::function<void(const ReceiveArgs&)> OnPacketReceived = nullptr;
  std::function<void(const SessionMessageArgs&)> OnPacketFail = nullptr;
  std::function<void()> OnDisconnected = nullptr;
  std::function<void(const SessionMessageArgs&)> OnSessionMessage = nullptr;
};

// The session, receive thread and isConnected flag of one server client,
// with its connect and disconnect operations. The client component owns one
// and calls it from its own operations:
//
//   ChatClient::ChatClient()
//       : server_(EncryptionType::MERSENNE, EncryptionType::MERSENNE,
//                 {.OnConnectSuccess = [this] { SendHello(); },
//                  .OnPacketReceived = [this](const ReceiveArgs& a) { Route(a.Packet()); },
//                  .OnDisconnected = [this] { dispatcher_.Invoke(...); }}) {}
//   void ConnectToChatServer() { server_.Connect(address.ip, address.port); }
//   void DisconnectFromChatServer() { server_.Disconnect(); busy_ = false; }
//   ~ChatClient() { DisconnectFromChatServer(); }   // ~ServerClient does it too
//   ... server_.Send(packet.GetPacket()); server_.isConnected(); server_.GetPacketCounter();
//
// Connect: Disconnect(); a new Session with the two cipher kinds; subscribe the
// eight handlers; start the receive thread; Session::Connect on the calling
// thread (blocking). isConnected turns true just before OnConnectSuccess runs.
// Disconnect: Session::Disconnect(), unsubscribe, drop the session; stop the
// receive thread without waiting and drop it; clear isConnected. After it
// returns no handler of the old session runs again.
//
// Handlers run on the thread that raises the event: connect events on the
// connecting thread, receive events on the receive thread, send events on the
// sender's thread. Every operation may be called from any thread, including
// from inside a handler (a handler may Send, Disconnect or Connect again).
class ServerClient {
 public:
  ServerClient(EncryptionType sendEncryptionType, EncryptionType recvEncryptionType,
               SessionHandlers handlers, const CipherKeys& keys = CipherKeys::Default());
  ~ServerClient();
  ServerClient(const ServerClient&) = delete;
  ServerClient& operator=(const ServerClient&) = delete;

  void Connect(const std::string& ip, std::uint16_t port);
  void Disconnect();
  // Disconnect, then wait until no receive thread of this client's sessions
  // still runs a handler (except the calling thread's own). The owning
  // component calls it before it goes, so that a handler never runs into a
  // destroyed owner; the destructor calls it too.
  void Shutdown();
  // Sends on the current session; false when there is none.
  bool Send(const Bytes& packet);
  // GetPacketCounter of the current session; 0 when there is none.
  std::uint32_t GetPacketCounter();

  bool isConnected() const { return connected_.load(); }
  void SetConnected(bool connected) { connected_ = connected; }
  // The current session (none between a disconnect and the next connect).
  std::shared_ptr<Session> session() const;

 private:
  struct Subscription {
    Event<>::Token connectSuccess = 0, sendSuccess = 0, disconnected = 0;
    Event<const SessionMessageArgs&>::Token connectFail = 0, sendFail = 0, packetFail = 0,
                                            sessionMessage = 0;
    Event<const ReceiveArgs&>::Token packetReceived = 0;
  };

  struct RetiredSession {
    std::shared_ptr<Session> session;
    std::thread::id thread;
  };
  static constexpr std::chrono::seconds kShutdownWait{10};

  Subscription InitializeSessionEvents(Session& session);
  static void DeInitializeSessionEvents(Session& session, const Subscription& subscription);

  const EncryptionType sendEncryptionType_;
  const EncryptionType recvEncryptionType_;
  const SessionHandlers handlers_;
  const CipherKeys keys_;

  mutable std::mutex mutex_;
  std::shared_ptr<Session> session_;
  Subscription subscription_;
  std::thread thread_;
  std::vector<RetiredSession> retired_;
  std::atomic<bool> connected_{false};
};

}  // namespace bloomlet::net
