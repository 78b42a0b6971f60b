#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "services/program/client_config_file.h"
#include "services/program/demo_seed.h"
#include "services/store/credentials.h"
#include "services/tcp/tcp_servers.h"

namespace bloomlet::data {
struct GameTables;
}  // namespace bloomlet::data

namespace bloomlet::net {
struct CipherKeys;
}  // namespace bloomlet::net

namespace bloomlet::services {

class GardenClock;
class HttpsServer;
class RelayGate;
class Store;

struct ServicesOptions {
  std::filesystem::path dataDirectory;
  // A PostgreSQL connection string (postgresql://…) the services keep their
  // state in; empty: the SQLite file kDatabaseName in the data directory.
  std::string database;
  std::string host = "127.0.0.1";
  // Ports: garden web +1, publisher API +2, publisher portal +3, login +4,
  // game +5, relay +6, garden +7. 0: every service on a free port.
  std::uint16_t basePort = 47800;
  // The garden server's port that the directory, the account data and
  // client.json give clients, when something (a proxy, a balancer) stands in
  // front of it; 0: its own.
  std::uint16_t gardenAdvertisedPort = 0;
  double clockSpeed = 1.0;
  int minimumClientVersion = 1026;
  std::string loginServerVersion = "1026";
  int hashIterations = Credentials::kDefaultIterations;
  // The resource folder the game tables and the couple garden layout
  // (Grids/couple_garden.csv) are read from; empty: DefaultResourceFolder()
  // (base/resource_folder.h).
  std::filesystem::path resourceDirectory;
  // The TCP servers' own options (limits, game server list, rules); the
  // runner sets their addresses, ports, version, clock and tables.
  TcpServersConfig tcp;
};

// Every service of one data directory: the game tables (read first; a missing
// or broken one stops the start), the database (created and seeded with
// the demo data on first start; a PostgreSQL database is seeded when it
// holds no account), the TLS certificate, the four TCP servers, the three HTTPS
// services, and client.json.
class ServicesRunner {
 public:
  static constexpr const char* kDatabaseName = "bloomlet.db";

  explicit ServicesRunner(ServicesOptions options);
  ~ServicesRunner();
  ServicesRunner(const ServicesRunner&) = delete;
  ServicesRunner& operator=(const ServicesRunner&) = delete;

  // Throws std::runtime_error (or StoreError) when a service cannot start;
  // whatever started is stopped again.
  void Start();
  void Stop();

  const ClientConfigFile& ClientConfig() const { return clientConfig_; }
  const std::filesystem::path& ClientConfigPath() const { return clientConfigPath_; }
  // The demo credentials, when the credentials file is there.
  const std::optional<DemoCredentials>& Demo() const { return demo_; }
  Store& GetStore() { return *store_; }
  const GardenClock& Clock() const { return *clock_; }
  // The game tables, read-only, once started.
  const data::GameTables& Tables() const { return *tables_; }
  // The TCP servers, once started.
  TcpServers& Tcp() { return *tcp_; }

 private:
  std::uint16_t PlannedPort(int offset) const;
  void OpenDatabase();
  TcpServersConfig TcpConfig() const;
  void StartWeb(std::uint16_t relayPort, std::uint16_t loginPort, std::uint16_t gamePort,
                std::uint16_t gardenPort);
  void Housekeeping();
  void SaveClock();

  const ServicesOptions options_;
  std::filesystem::path resources_;
  std::shared_ptr<const data::GameTables> tables_;
  const net::CipherKeys* keys_ = nullptr;
  std::unique_ptr<Store> store_;
  std::unique_ptr<GardenClock> clock_;
  std::unique_ptr<RelayGate> relay_;
  std::unique_ptr<TcpServers> tcp_;
  struct Web;
  std::unique_ptr<Web> web_;
  ClientConfigFile clientConfig_;
  std::filesystem::path clientConfigPath_;
  std::optional<DemoCredentials> demo_;

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread housekeeper_;
};

}  // namespace bloomlet::services
