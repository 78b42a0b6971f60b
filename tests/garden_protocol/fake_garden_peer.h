#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "base/bytes.h"

namespace bloomlet::garden::testing {

// A tiny garden server on 127.0.0.1: it accepts one connection at a time,
// deciphers each GARDENCRYPT frame it receives, records the plain message and
// hands it to the responder, which may answer with Send. Its thread does all
// the socket work.
class FakeGardenPeer {
 public:
  using Responder = std::function<void(const Bytes& message)>;

  FakeGardenPeer();
  ~FakeGardenPeer();
  FakeGardenPeer(const FakeGardenPeer&) = delete;
  FakeGardenPeer& operator=(const FakeGardenPeer&) = delete;

  std::uint16_t port() const { return port_; }
  // Set before the client connects.
  void SetResponder(Responder responder);

  // Enciphers and writes a plain message to the current connection.
  void Send(const Bytes& message);
  // Closes the current connection.
  void CloseConnection();

  // The opcodes of every message received so far, over all connections.
  std::vector<std::uint8_t> ReceivedOpcodes() const;
  std::vector<Bytes> Received() const;
  int connections() const;
  // Waits until `predicate` holds for the received messages; false on timeout.
  bool WaitFor(const std::function<bool(const std::vector<Bytes>&)>& predicate,
               std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

 private:
  void Run();
  void Serve(int client);

  int listenFd_ = -1;
  int wakeFd_ = -1;
  std::uint16_t port_ = 0;
  std::thread thread_;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  Responder responder_;
  std::vector<Bytes> received_;
  int clientFd_ = -1;
  int connections_ = 0;
  bool stop_ = false;
};

// A port on 127.0.0.1 that nothing listens on.
std::uint16_t UnusedPort();

}  // namespace bloomlet::garden::testing
