#include "scene/garden_connection.h"

#include <utility>

#include "access/dz_server_info.h"
#include "garden_protocol/garden_server_manager.h"

namespace bloomlet::scene {

GardenConnection::GardenConnection(garden::GardenServerManager& manager,
                                   access::DZServerInfo& profile)
    : manager_(manager), profile_(profile) {}

void GardenConnection::SetRoute(Route route) {
  const std::lock_guard lock(mutex_);
  route_ = std::move(route);
}

void GardenConnection::ConnectToGardenServer() {
  Route route;
  {
    const std::lock_guard lock(mutex_);
    route = route_;
  }
  access::DZServerInfo* profile = profile_.get();
  if (route && profile != nullptr) {
    Endpoint named;
    {
      const auto lock = profile->Lock();
      named = Endpoint{profile->szGardenIP, profile->wGardenPort};
    }
    if (const std::optional<Endpoint> routed = route(named)) {
      const auto lock = profile->Lock();
      profile->szGardenIP = routed->ip;
      profile->wGardenPort = routed->port;
    }
  }
  if (garden::GardenServerManager* manager = manager_.get()) {
    manager->ConnectToGardenServer();
  }
}

void GardenConnection::DisconnectFromGardenServer() {
  if (garden::GardenServerManager* manager = manager_.get()) {
    manager->DisconnectFromGardenServer();
  }
}

}  // namespace bloomlet::scene
