#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace bloomlet::data {
struct GameTables;
}  // namespace bloomlet::data

namespace bloomlet::services {

class GardenClock;
class RelayGate;
class Store;

// What the TCP servers (login, game, relay, garden) get from the program that
// starts them.
struct TcpServicesConfig {
  std::string bindAddress;
  std::string advertisedHost;  // the address clients reach the servers at
  // 0: any free port.
  std::uint16_t loginPort = 0;
  std::uint16_t gamePort = 0;
  std::uint16_t relayPort = 0;
  std::uint16_t gardenPort = 0;
  std::string loginServerVersion;  // the client version string the login server takes
  Store* store = nullptr;
  RelayGate* relayGate = nullptr;
  const GardenClock* clock = nullptr;
  // The shipped game tables, read-only; they outlive the servers.
  const data::GameTables* tables = nullptr;
  std::filesystem::path dataDirectory;
};

// The running TCP servers.
class TcpServices {
 public:
  virtual ~TcpServices() = default;
  virtual std::uint16_t LoginPort() const = 0;
  virtual std::uint16_t GamePort() const = 0;
  virtual std::uint16_t RelayPort() const = 0;
  virtual std::uint16_t GardenPort() const = 0;
  // Closes every connection and joins the servers' threads.
  virtual void Stop() = 0;
};

// Starts the TCP servers and returns once all of them listen; throws
// std::runtime_error when one cannot. The program's implementation is
// StartTcpServices in services/tcp/start_tcp_services.h.
using TcpServicesStarter =
    std::function<std::unique_ptr<TcpServices>(const TcpServicesConfig& config)>;

}  // namespace bloomlet::services
