#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "services/game_server/game_server.h"
#include "services/garden_server/garden_server.h"
#include "services/login_server/login_server.h"
#include "services/relay_server/relay_server.h"
#include "services/store/store.h"

namespace bloomlet::services {

// Each server's own options, filled in once by whoever starts them. The
// login server's garden port is the garden server's real one.
struct TcpServersConfig {
  // The address the login reply hands to clients for the game and garden
  // servers; numeric, as the client connects to it without a lookup.
  std::string advertisedAddress = "127.0.0.1";
  // The garden port the login reply hands out, when a proxy stands in front
  // of the garden server; 0: the garden server's own.
  std::uint16_t advertisedGardenPort = 0;
  LoginServerOptions login;
  GameServerOptions game;
  RelayServerOptions relay;
  GardenServerOptions garden = WithConnections(GardenServerOptions{}, kGardenConnections);

  // Garden sessions the program holds: 10,000 phones in their gardens.
  static constexpr std::size_t kGardenConnections = 10000;

 private:
  template <typename Options>
  static Options WithConnections(Options options, std::size_t connections) {
    options.maxConnections = connections;
    return options;
  }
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
