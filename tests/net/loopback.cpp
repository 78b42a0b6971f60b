#include "loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <thread>

namespace bloomlet::net::testing {
namespace {

sockaddr_in LoopbackAddress(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

bool WaitReadable(int fd, std::chrono::milliseconds wait) {
  pollfd readable{fd, POLLIN, 0};
  // poll() also returns above zero for a hangup or error, so true means that recv() will not
  // block, not that data is there. A timeout returns 0 and gives false.
  return ::poll(&readable, 1, static_cast<int>(wait.count())) > 0;
}

}  // namespace

LoopbackConnection::LoopbackConnection(int fd) : fd_(fd) {
  // Without TCP_NODELAY the kernel may hold back small writes and merge them, which would defeat
  // SendByteByByte.
  const int one = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

LoopbackConnection::~LoopbackConnection() {
  Close();
}

LoopbackConnection::LoopbackConnection(LoopbackConnection&& other) noexcept : fd_(other.fd_) {
  other.fd_ = -1;
}

LoopbackConnection& LoopbackConnection::operator=(LoopbackConnection&& other) noexcept {
  if (this != &other) {
    // The descriptor held so far is closed first or it would leak. The self check keeps this from
    // closing the one about to be kept.
    Close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

void LoopbackConnection::Send(const Bytes& bytes) const {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // MSG_NOSIGNAL makes a write to a closed peer return an error instead of raising SIGPIPE,
    // which would end the test process. send() may take part of the data, so the loop goes on from
    // done.
    const ssize_t sent = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR)
      continue;
    if (sent <= 0)
      throw std::runtime_error("loopback send failed");
    done += static_cast<std::size_t>(sent);
  }
}

void LoopbackConnection::SendByteByByte(const Bytes& bytes, std::chrono::milliseconds pause) const {
  for (const Byte b : bytes) {
    Send(Bytes{b});
    std::this_thread::sleep_for(pause);
  }
}

std::optional<Bytes> LoopbackConnection::Read(std::size_t count,
                                              std::chrono::milliseconds wait) const {
  Bytes bytes(count);
  std::size_t done = 0;
  // One deadline covers the whole read, so a peer that trickles bytes cannot stretch the wait.
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (done < count) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // The check for zero or less comes before poll(), which takes a negative timeout as no limit
    // at all.
    if (left.count() <= 0 || !WaitReadable(fd_, left))
      return std::nullopt;
    const ssize_t got = ::recv(fd_, bytes.data() + done, count - done, 0);
    if (got <= 0)
      return std::nullopt;
    done += static_cast<std::size_t>(got);
  }
  return bytes;
}

bool LoopbackConnection::WaitForClose(std::chrono::milliseconds wait) const {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  Byte scratch[256];
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !WaitReadable(fd_, left))
      return false;
    const ssize_t got = ::recv(fd_, scratch, sizeof scratch, 0);
    // Zero is an orderly close and a negative result covers a reset; both count as closed. Data
    // that arrives first is thrown away to reach the close behind it.
    if (got <= 0)
      return true;
  }
}

void LoopbackConnection::Close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

void LoopbackConnection::Reset() {
  // Lingering switched on with a time of 0 makes close() drop unsent data and send a reset.
  const linger hard{1, 0};
  ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
  Close();
}

LoopbackServer::LoopbackServer(int backlog)
    : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in address = LoopbackAddress(0);
  if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd_, backlog) != 0) {
    throw std::runtime_error("loopback listen failed");
  }
  // The address was bound with port 0, so the real number has to be read back from the socket.
  socklen_t length = sizeof address;
  ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
}

LoopbackServer::~LoopbackServer() {
  ::close(fd_);
}

std::optional<LoopbackConnection> LoopbackServer::Accept(std::chrono::milliseconds wait) const {
  if (!WaitReadable(fd_, wait))
    return std::nullopt;
  const int connection = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (connection < 0)
    return std::nullopt;
  return LoopbackConnection(connection);
}

// Binding to port 0 yields a free number, and the socket is closed without listening, so a connect
// is refused as long as no other socket takes the port.
std::uint16_t ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = LoopbackAddress(0);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

}  // namespace bloomlet::net::testing
