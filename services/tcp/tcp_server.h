#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "base/bytes.h"
#include "services/tcp/connection.h"
#include "services/tcp/event_loop.h"
#include "services/tcp/listen_options.h"
#include "services/tcp/log_throttle.h"
#include "services/tcp/wire_codec.h"

namespace bloomlet::services {

// What a server does with its connections. Every call runs on the server's
// loop thread, one at a time, so a handler needs no lock for its own state.
class ConnectionHandler {
 public:
  virtual ~ConnectionHandler() = default;
  virtual void OnOpen(Connection& connection) { (void)connection; }
  // One whole, deciphered message as the receive kind hands it over. A throw
  // closes this connection with a log line; the server keeps serving.
  virtual void OnMessage(Connection& connection, const Bytes& message) = 0;
  virtual void OnClose(Connection& connection) { (void)connection; }
  // After each turn's messages are served and the answers queued so far
  // written; what it queues is written after it.
  virtual void OnTurnEnd() {}
};

struct TcpServerOptions {
  std::string name;  // as it appears in log lines: "Login Server"
  ListenOptions listen = {};
  net::EncryptionType receiveKind = net::EncryptionType::NULL_;
  net::EncryptionType sendKind = net::EncryptionType::NULL_;
  std::size_t maxMessageSize = 4096;
  // A peer that leaves this much unread output is closed.
  std::size_t maxPendingOutput = 1 << 20;
  // Key material of the garden cipher; must outlive the server.
  const net::CipherKeys* keys = nullptr;  // none: net::CipherKeys::Default()
  // Connections are served in turns, at most this many messages each.
  std::size_t messagesPerTurn = 8;
  // Accepted changes (Connection::SpendChange) one connection may make.
  ChangeBudget::Rules changeBudget = {};
};

// A TCP server: one loop thread accepts, reads, cuts frames and calls the
// handler; writes are non-blocking and queued per connection. Connections
// with whole messages are served in turns, a bounded number of messages
// each, so one busy peer cannot hold up the others; a turn's answers are
// written after the handler's OnTurnEnd.
class TcpServer {
 public:
  using Clock = std::chrono::steady_clock;

  TcpServer(TcpServerOptions options, ConnectionHandler& handler);
  ~TcpServer();
  TcpServer(const TcpServer&) = delete;
  TcpServer& operator=(const TcpServer&) = delete;

  // Binds, listens and starts the loop thread. Throws std::runtime_error when
  // the address cannot be bound.
  void Start();
  // Closes every connection (each gets OnClose) and joins the loop thread.
  void Stop();

  std::uint16_t Port() const { return port_; }
  const std::string& Name() const { return options_.name; }
  std::size_t ConnectionCount() const { return connectionCount_.load(); }

  // Any thread: runs `task` on the loop thread.
  void Post(std::function<void()> task);
  // Loop thread: the connection with this id, or none once it is gone.
  Connection* Find(ConnectionId id);
  // Any thread: sends to the connection if it is still there.
  void SendTo(ConnectionId id, Bytes message);
  // Loop thread: queues `message` even when the connection is closing but
  // still there, so answers held back for a while go out before its close.
  void SendHeld(ConnectionId id, const Bytes& message);
  // Loop thread, from OnMessage: puts `message` back in front of the
  // connection's queue; the connection serves nothing more until `wait` has
  // passed, after the turn (others go on).
  void Postpone(Connection& connection, Bytes message, Clock::duration wait);
  // Loop thread: whether a turn's messages are being served.
  bool InTurn() const { return inTurn_; }
  // Loop thread: runs `work`, then writes what it queued, one write per
  // connection.
  void Gather(const std::function<void()>& work);
  EventLoop& Loop() { return loop_; }

 private:
  friend class Connection;

  void Accept();
  // Stops accepting for a while when the process is out of descriptors.
  void PauseAccepting();
  // The reason to refuse a new connection from `peerIp`, or null.
  const char* RefusalFor(std::uint32_t peerIp) const;
  // After bytes were cut: starts or ends the clock of the frame arriving.
  void TrackFrame(Connection& connection, bool completedFrames);
  void OnReady(ConnectionId id, std::uint32_t events);
  void ReadFrom(Connection& connection);
  // Cuts read bytes into messages while few enough are waiting.
  void CutInput(Connection& connection);
  void UpdateReading(Connection& connection);
  void MakeReady(Connection& connection);
  // One turn: every ready connection served its share; false when none is
  // left ready.
  bool ServeTurn();
  void ServeShare(Connection& connection, Clock::time_point now);
  // After a turn: writes the answers and closes what is done.
  void AfterTurn(Connection& connection);
  void FlushWritten();
  void Flush(Connection& connection);
  void QueueOutput(Connection& connection, const Bytes& message);
  void RequestClose(Connection& connection);
  void Destroy(ConnectionId id);
  void Sweep();
  void CloseAll();
  void LogConnection(const Connection& connection, std::string_view what) const;
  const net::CipherKeys& Keys() const;

  const TcpServerOptions options_;
  ConnectionHandler& handler_;
  EventLoop loop_;
  std::thread thread_;
  int listenFd_ = -1;
  std::uint16_t port_ = 0;
  ConnectionId lastId_ = 0;
  std::unordered_map<ConnectionId, std::unique_ptr<Connection>> connections_;
  std::unordered_map<std::uint32_t, std::size_t> connectionsOfAddress_;
  LogThrottle refusedLog_;
  LogThrottle malformedLog_;
  LogThrottle acceptLog_;
  bool acceptPaused_ = false;
  std::atomic<std::size_t> connectionCount_{0};
  Bytes readBuffer_;  // loop thread only
  std::vector<ConnectionId> ready_;
  std::vector<ConnectionId> served_;
  // Connections given output during the turn.
  std::vector<ConnectionId> written_;
  bool inTurn_ = false;
  bool gathering_ = false;
  bool running_ = false;
};

}  // namespace bloomlet::services
