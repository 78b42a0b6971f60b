/*
 * Starts the garden, game, relay and login servers on one store and stops them together. The login
 * server comes last, because its options carry the garden server's port, which is known only once
 * that server is listening.
 */
#include "services/tcp/tcp_servers.h"

namespace bloomlet::services {

// When a Start throws, this class's destructor does not run; the language destroys the members
// built so far, and with them the servers already started.
TcpServers::TcpServers(const TcpServersConfig& config, Store& store) {
  GardenServerOptions gardenOptions;
  gardenOptions.bindAddress = config.bindAddress;
  gardenOptions.port = config.gardenPort;
  gardenOptions.keys = config.keys;
  gardenOptions.rules = config.garden;
  gardenOptions.clock = config.gardenClock;
  gardenOptions.tables = config.tables;
  garden_ = std::make_unique<GardenServer>(gardenOptions, store);
  garden_->Start();

  GameServerOptions gameOptions;
  gameOptions.bindAddress = config.bindAddress;
  gameOptions.port = config.gamePort;
  gameOptions.channelCount = config.channelCount;
  game_ = std::make_unique<GameServer>(gameOptions, store);
  game_->Start();

  RelayServerOptions relayOptions;
  relayOptions.bindAddress = config.bindAddress;
  relayOptions.port = config.relayPort;
  relay_ = std::make_unique<RelayServer>(relayOptions, store);
  relay_->Start();

  LoginServerOptions loginOptions;
  loginOptions.bindAddress = config.bindAddress;
  loginOptions.port = config.loginPort;
  loginOptions.clientVersion = config.clientVersion;
  loginOptions.gameServers = config.gameServers;
  // The first listed game server is the main one; an empty list falls back to id 1.
  loginOptions.mainGameServerId =
      config.gameServers.empty() ? 1 : config.gameServers.front().byServerID;
  loginOptions.mainGameServerAddress = config.advertisedAddress;
  loginOptions.communityAddress = config.advertisedAddress;
  loginOptions.diaryAddress = config.advertisedAddress;
  loginOptions.gardenAddresses = {config.advertisedAddress};
  // The bound port, not config.gardenPort, which may be 0 for any free port.
  loginOptions.gardenPort = garden_->Port();
  login_ = std::make_unique<LoginServer>(loginOptions, store);
  login_->Start();
}

TcpServers::~TcpServers() {
  Stop();
}

void TcpServers::Stop() {
  // Each server's Stop is idempotent; the order is the reverse of the start.
  if (login_)
    login_->Stop();
  if (relay_)
    relay_->Stop();
  if (game_)
    game_->Stop();
  if (garden_)
    garden_->Stop();
}

std::unique_ptr<TcpServers> StartTcpServers(const TcpServersConfig& config, Store& store) {
  return std::make_unique<TcpServers>(config, store);
}

}  // namespace bloomlet::services
