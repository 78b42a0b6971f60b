#pragma once

// A TCP proxy on loopback between the garden clients and the garden server.
// Bytes pass unchanged from the clients; the server's are cut into messages
// and passed on in order, so that one chosen answer can be held back for a
// while, with what follows it on that connection.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace bloomlet::testing {

class GardenProxy {
 public:
  // Listens on a free loopback port.
  GardenProxy();
  ~GardenProxy();
  GardenProxy(const GardenProxy&) = delete;
  GardenProxy& operator=(const GardenProxy&) = delete;

  std::uint16_t Port() const { return port_; }
  // Starts forwarding each accepted connection to the server's port.
  void Start(std::uint16_t serverPort);
  // From now on, lets `skip` SecretCombine answers of the mixer (complete
  // flag 1) pass and holds the next one back for `delay`.
  void HoldMixAnswer(int skip, std::chrono::milliseconds delay);
  // Answers held back so far.
  int Held() const { return held_.load(); }

 private:
  void Accept();
  void Serve(int client);

  int listenFd_ = -1;
  std::uint16_t port_ = 0;
  std::uint16_t serverPort_ = 0;
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<std::thread> connections_;
  // -1: not armed; else the answers still to let pass.
  int skip_ = -1;  // guarded by mutex_
  std::chrono::milliseconds delay_{0};
  std::atomic<int> held_{0};
};

}  // namespace bloomlet::testing
