#include "services/tcp/tcp_servers.h"

namespace bloomlet::services {
namespace {

LoginServerOptions LoginOptions(const TcpServersConfig& config, std::uint16_t gardenPort) {
  LoginServerOptions login = config.login;
  if (!login.gameServers.empty()) {
    login.mainGameServerId = login.gameServers.front().byServerID;
  }
  login.mainGameServerAddress = config.advertisedAddress;
  login.communityAddress = config.advertisedAddress;
  login.diaryAddress = config.advertisedAddress;
  login.gardenAddresses = {config.advertisedAddress};
  login.gardenPort = gardenPort;
  return login;
}

}  // namespace

TcpServers::TcpServers(const TcpServersConfig& config, Store& store) {
  garden_ = std::make_unique<GardenServer>(config.garden, store);
  garden_->Start();
  game_ = std::make_unique<GameServer>(config.game, store);
  game_->Start();
  relay_ = std::make_unique<RelayServer>(config.relay, store);
  relay_->Start();
  const std::uint16_t gardenPort =
      config.advertisedGardenPort != 0 ? config.advertisedGardenPort : garden_->Port();
  login_ = std::make_unique<LoginServer>(LoginOptions(config, gardenPort), store);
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
