#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/cipher_keys.h"
#include "services/game_server/game_server.h"
#include "services/garden_server/garden_rules.h"
#include "services/garden_server/garden_server.h"
#include "services/login_server/login_server.h"
#include "services/relay_server/relay_server.h"
#include "services/store/store.h"

namespace bloomlet::services {

struct TcpServersConfig {
  // Where the four servers listen; numeric IPv4.
  std::string bindAddress = "127.0.0.1";
  // The address the login reply hands to clients for the game and garden
  // servers; numeric, as the client connects to it without a lookup.
  std::string advertisedAddress = "127.0.0.1";
  // 0: any free port (see the handle for the ones taken).
  std::uint16_t loginPort = 0;
  std::uint16_t gamePort = 0;
  std::uint16_t relayPort = 0;
  std::uint16_t gardenPort = 0;
  // The client version the login server takes; the directory's
  // GM_LS_SERVER_VERSION must be the same text.
  std::string clientVersion = "1";
  std::vector<GameServerEntry> gameServers{GameServerEntry{}};
  std::uint8_t channelCount = 10;
  // Includes the garden clock's speed factor.
  GardenRules garden;
  // The program's garden clock, shared with the web services; it must
  // outlive the servers. None: the garden server keeps its own at
  // garden.clockSpeed (see GardenServerOptions::clock).
  const GardenClock* gardenClock = nullptr;
  // The shipped game tables for the garden server; they must outlive the
  // servers (see GardenServerOptions::tables).
  const data::GameTables* tables = nullptr;
  // Key material of the garden cipher; must outlive the servers. None:
  // net::CipherKeys::Default().
  const net::CipherKeys* keys = nullptr;
};

// The four running servers. Stopping (or destroying the handle) closes every
// connection and joins the servers' threads.
class TcpServers {
 public:
  TcpServers(const TcpServersConfig& config, Store& store);
  ~TcpServers();
  TcpServers(const TcpServers&) = delete;
  TcpServers& operator=(const TcpServers&) = delete;

  std::uint16_t LoginPort() const { return login_->Port(); }
  std::uint16_t GamePort() const { return game_->Port(); }
  std::uint16_t RelayPort() const { return relay_->Port(); }
  std::uint16_t GardenPort() const { return garden_->Port(); }

  LoginServer& Login() { return *login_; }
  GameServer& Game() { return *game_; }
  RelayServer& Relay() { return *relay_; }
  GardenServer& Garden() { return *garden_; }

  void Stop();

 private:
  std::unique_ptr<GardenServer> garden_;
  std::unique_ptr<GameServer> game_;
  std::unique_ptr<RelayServer> relay_;
  std::unique_ptr<LoginServer> login_;
};

// Starts the login, game, relay and garden servers on `store`, which must
// outlive them. Throws std::runtime_error when a port cannot be bound
// (nothing is left running then).
std::unique_ptr<TcpServers> StartTcpServers(const TcpServersConfig& config, Store& store);

}  // namespace bloomlet::services
