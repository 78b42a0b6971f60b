#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "services/tcp/change_budget.h"
#include "services/tcp/wire_codec.h"

namespace bloomlet::services {

class TcpServer;

using ConnectionId = std::uint64_t;

// One accepted client connection. Lives on its server's loop thread: every
// member is called there, and a handler must not keep a reference past the
// call it was given the connection in (keep the Id and ask the server).
class Connection {
 public:
  Connection(TcpServer& server, ConnectionId id, int fd, std::uint32_t peerIp,
             std::string peerAddress, std::uint16_t peerPort, WireCodec codec, ChangeBudget budget);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  ConnectionId Id() const { return id_; }
  // The peer's numeric address, without port.
  const std::string& PeerAddress() const { return peerAddress_; }
  std::uint16_t PeerPort() const { return peerPort_; }
  // "address:port", for log lines.
  std::string Peer() const;

  // Queues one plain message (size word first); it is enciphered by the
  // server's send kind. Ignored once the connection is closing.
  void Send(const Bytes& message);
  // Sends what is queued, then closes. `reason` goes to the log.
  void Close(std::string_view reason);
  bool IsClosing() const { return closing_; }
  // Counts one accepted change against the connection's budget; once it is
  // spent, the connection's further messages wait until it refills.
  void SpendChange();

 private:
  friend class TcpServer;

  TcpServer& server_;
  const ConnectionId id_;
  int fd_;
  const std::uint32_t peerIp_;  // network order
  const std::string peerAddress_;
  const std::uint16_t peerPort_;
  WireCodec codec_;
  Bytes output_;
  std::size_t outputSent_ = 0;
  bool closing_ = false;
  bool closeRequested_ = false;
  bool wantWrite_ = false;
  // Whole messages received and not yet served, in order.
  std::deque<Bytes> pending_;
  // Bytes read and not yet cut into messages.
  Bytes input_;
  std::size_t inputCut_ = 0;
  ChangeBudget budget_;
  bool readPaused_ = false;
  bool inTurn_ = false;          // in the server's list of connections to serve
  bool waitsForBudget_ = false;  // a timer puts it back when its budget refills or its wait ends
  bool broken_ = false;          // its stream lost its framing
  bool peerGone_ = false;        // it hung up, or its read failed
  bool flushAfterTurn_ = false;
  bool unwatched_ = false;  // its socket is gone both ways
  // The last whole message (or the accept).
  std::chrono::steady_clock::time_point lastActivity_;
  // When the frame now arriving began; meaningful while codec_.InFrame().
  std::chrono::steady_clock::time_point frameStartedAt_;
};

}  // namespace bloomlet::services
