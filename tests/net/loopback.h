#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "base/bytes.h"

namespace bloomlet::net::testing {

using std::chrono_literals::operator""ms;
inline constexpr std::chrono::milliseconds kWait = 5000ms;

// The server end of one accepted loopback connection.
class LoopbackConnection {
 public:
  explicit LoopbackConnection(int fd);
  ~LoopbackConnection();
  LoopbackConnection(LoopbackConnection&& other) noexcept;
  LoopbackConnection& operator=(LoopbackConnection&& other) noexcept;

  void Send(const Bytes& bytes) const;
  // Sends one byte at a time, pausing `pause` after each.
  void SendByteByByte(const Bytes& bytes, std::chrono::milliseconds pause) const;
  // The next `count` bytes, or none when the peer closed or the wait ran out.
  std::optional<Bytes> Read(std::size_t count, std::chrono::milliseconds wait = kWait) const;
  // True when the peer closes its end within `wait`.
  bool WaitForClose(std::chrono::milliseconds wait = kWait) const;
  void Close();
  // Closes with a reset instead of an orderly close.
  void Reset();

 private:
  int fd_;
};

// A listening socket on 127.0.0.1 with a free port.
class LoopbackServer {
 public:
  explicit LoopbackServer(int backlog = 8);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::uint16_t port() const { return port_; }
  std::optional<LoopbackConnection> Accept(std::chrono::milliseconds wait = kWait) const;

 private:
  int fd_;
  std::uint16_t port_ = 0;
};

// A port on 127.0.0.1 that nothing listens on.
std::uint16_t ClosedPort();

}  // namespace bloomlet::net::testing
