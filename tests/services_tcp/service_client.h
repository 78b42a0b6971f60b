#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/bytes.h"
#include "net/encryption_type.h"
#include "net/session.h"

namespace bloomlet::services::testing {

using namespace std::chrono_literals;
inline constexpr std::chrono::milliseconds kWait = 5000ms;

// A client of one of our servers over the project's own Session: it queues
// what arrives so a test can wait for the next message.
class ServiceClient {
 public:
  ServiceClient(net::EncryptionType sendKind, net::EncryptionType receiveKind);
  ~ServiceClient();
  ServiceClient(const ServiceClient&) = delete;
  ServiceClient& operator=(const ServiceClient&) = delete;

  // Connects to 127.0.0.1:port; false when the connection failed.
  bool Connect(std::uint16_t port);
  void Send(const Bytes& message);
  std::uint32_t NextCounter() { return session_.GetPacketCounter(); }

  // The next message, or none when none came within `wait`.
  std::optional<Bytes> Next(std::chrono::milliseconds wait = kWait);
  // True when no message comes within `wait`.
  bool Quiet(std::chrono::milliseconds wait = 300ms);
  // True once the server has closed the connection (within `wait`).
  bool WaitForDisconnect(std::chrono::milliseconds wait = kWait);

 private:
  net::Session session_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Bytes> received_;
  bool disconnected_ = false;
};

// A raw TCP connection for bytes no client would send.
class RawConnection {
 public:
  // Connects to 127.0.0.1:port from `from`, another loopback address when
  // a test needs a second peer.
  explicit RawConnection(std::uint16_t port, const char* from = "127.0.0.1");
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool Connected() const { return fd_ >= 0; }
  void Send(const Bytes& bytes);
  // The next `count` bytes; none when they do not come within `wait`.
  std::optional<Bytes> Read(std::size_t count, std::chrono::milliseconds wait = kWait);
  // Everything that arrives until the peer closes; none when it stays open
  // for `wait`.
  std::optional<Bytes> ReadUntilClosed(std::chrono::milliseconds wait = kWait);
  // Closes with a reset instead of an orderly close.
  void Reset();

 private:
  int fd_ = -1;
};

// Builders for the plain requests of the four servers.
Bytes LoginRequest(std::uint32_t counter, const std::string& loginId, const std::string& password,
                   const std::string& version);
Bytes GameRequest(std::uint32_t counter, std::uint8_t category, std::uint8_t type,
                  const Bytes& fields = {});
Bytes RelayMessage(std::uint8_t code, const Bytes& fields = {});
Bytes GardenRequest(std::uint8_t opcode, const Bytes& fields = {});

// Little-endian field bytes.
class Fields {
 public:
  Fields& Byte(std::uint8_t value);
  Fields& Word(std::uint16_t value);
  Fields& DWord(std::uint32_t value);
  Fields& SafeString(const std::string& text);
  Fields& Raw(const Bytes& bytes);
  const Bytes& bytes() const { return bytes_; }
  operator const Bytes&() const { return bytes_; }

 private:
  Bytes bytes_;
};

// A connected client of the login or game server: plain requests, Q7KCRYPT
// answers. A failed connect is a test failure.
std::unique_ptr<ServiceClient> ConnectToCategorizedServer(std::uint16_t port);

}  // namespace bloomlet::services::testing
