#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "base/bytes.h"

namespace bloomlet::access::testing {

// A tiny server on 127.0.0.1 for the login, game and relay clients, which
// all send plain frames led by a size word. It accepts one connection at a
// time, records each frame it receives and hands it to the responder, whose
// returned byte strings are written back in order. Its thread does all the
// socket work.
class FakeTcpPeer {
 public:
  using Responder = std::function<std::vector<Bytes>(const Bytes& frame)>;

  FakeTcpPeer();
  ~FakeTcpPeer();
  FakeTcpPeer(const FakeTcpPeer&) = delete;
  FakeTcpPeer& operator=(const FakeTcpPeer&) = delete;

  std::uint16_t port() const { return port_; }
  void SetResponder(Responder responder);
  // Writes `bytes` to the open connection (from the peer's thread).
  void Push(Bytes bytes);
  // Closes the open connection.
  void Drop();

  std::vector<Bytes> Received() const;
  int Accepted() const { return accepted_.load(); }
  bool connected() const { return connected_.load(); }
  // Waits until `count` frames have arrived.
  bool WaitForFrames(std::size_t count,
                     std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

 private:
  void Run();

  int listenFd_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> accepted_{0};
  std::atomic<bool> connected_{false};
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  Responder responder_;
  std::vector<Bytes> received_;
  std::vector<Bytes> outgoing_;
  bool drop_ = false;
  std::thread thread_;
};

// A login or game server reply: `payload` in a Q7KCRYPT frame.
Bytes Q7KFrame(const Bytes& payload);

}  // namespace bloomlet::access::testing
