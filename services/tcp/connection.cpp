#include "services/tcp/connection.h"

#include <unistd.h>

#include "services/tcp/tcp_server.h"

namespace bloomlet::services {

Connection::Connection(TcpServer& server, ConnectionId id, int fd, std::uint32_t peerIp,
                       std::string peerAddress, std::uint16_t peerPort, WireCodec codec,
                       ChangeBudget budget)
    : server_(server),
      id_(id),
      fd_(fd),
      peerIp_(peerIp),
      peerAddress_(std::move(peerAddress)),
      peerPort_(peerPort),
      codec_(std::move(codec)),
      budget_(budget),
      lastActivity_(std::chrono::steady_clock::now()) {}

// The connection owns its descriptor, so destroying the object closes the socket; a negative fd_
// means there is none to close.
Connection::~Connection() {
  if (fd_ >= 0) {
    close(fd_);
  }
}

std::string Connection::Peer() const {
  return peerAddress_ + ":" + std::to_string(peerPort_);
}

void Connection::Send(const Bytes& message) {
  if (closing_) {
    return;
  }
  server_.QueueOutput(*this, message);
}

void Connection::SpendChange() {
  budget_.Spend(std::chrono::steady_clock::now());
}

void Connection::Close(std::string_view reason) {
  if (closing_) {
    return;
  }
  if (!reason.empty()) {
    server_.LogConnection(*this, reason);
  }
  server_.RequestClose(*this);
}

}  // namespace bloomlet::services
