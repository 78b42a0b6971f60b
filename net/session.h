#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "base/bytes.h"
#include "base/event.h"
#include "net/cipher_keys.h"
#include "net/encryption_type.h"
#include "net/frame_cutter.h"
#include "net/session_args.h"

namespace bloomlet::net {

// One TCP connection to one server: framing, a cipher kind per direction and
// eight events. A receive thread waits on the socket (at most 100 ms at a time),
// cuts what arrives into messages, deciphers them and raises OnPacketReceived on
// that thread.
//
// The monitor (re-entrant) is held during Connect, during each poll with its
// handlers and during each write, and every event is raised under it; so once
// Disconnect() has returned, the session raises no event any more, and an owner
// that has unsubscribed may go away. A handler may Send on its own session.
//
// The receive thread shares the session's state, never the Session object: the
// owner may drop the Session while the thread still runs, and the thread ends by
// itself on StopReceiveThread(), Disconnect() or destruction.
//
// Use: create, set both cipher kinds, subscribe, StartReceiveThread(), Connect();
// a Session is connected once, and each new connection uses a new Session.
class Session {
 public:
  static constexpr int kPollIntervalMs = 100;
  // A write that cannot go out for this long fails and closes the connection.
  static constexpr int kSendTimeoutMs = 10000;

  explicit Session(const CipherKeys& keys = CipherKeys::Default(),
                   std::size_t receiveBufferSize = FrameCutter::kReceiveBufferSize);
  // Sets threadStop and closes the socket.
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

 private:
  struct State;
  std::shared_ptr<State> state_;

 public:
  Event<>& OnConnectSuccess;
  Event<const SessionMessageArgs&>& OnConnectFail;
  Event<>& OnSendSuccess;
  Event<const SessionMessageArgs&>& OnSendFail;
  Event<const ReceiveArgs&>& OnPacketReceived;
  Event<const SessionMessageArgs&>& OnPacketFail;
  Event<>& OnDisconnected;
  Event<const SessionMessageArgs&>& OnSessionMessage;

  // Cipher kinds; set before Connect (the receive kind is taken at Connect).
  void SetSendEncryptionType(EncryptionType kind);
  void SetRecvEncryptionType(EncryptionType kind);
  EncryptionType sendEncryptionType() const;
  EncryptionType recvEncryptionType() const;
  SessionState sessionState() const;

  // Blocking connect to a numeric IPv4 or IPv6 address, on the calling thread.
  // Raises OnConnectSuccess or OnConnectFail; a Disconnect() from another thread
  // aborts it without an event.
  void Connect(const std::string& ip, std::uint16_t port);
  // Closes the connection; changes no state and raises no event.
  void Disconnect();
  // Enciphers by the send kind and writes. Ignored for an empty packet or when
  // not SESSION_CONNECTED.
  void Send(const Bytes& packet);
  // 1 for the first call of a session, then 2, ...; safe from any thread.
  std::uint32_t GetPacketCounter();

  // One poll: reads what has arrived, cuts and raises it. Does not wait.
  void Receive();
  // Starts a thread on the receive loop that keeps the session's state alive.
  // The caller may detach it.
  std::thread StartReceiveThread();
  // Sets threadStop; the loop ends after its current poll. Does not wait.
  void StopReceiveThread();
  // Waits until no receive loop of this session runs; false on timeout.
  bool WaitForReceiveThreadExit(std::chrono::milliseconds timeout) const;
};

}  // namespace bloomlet::net
