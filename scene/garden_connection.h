#pragma once

// The garden server client as the login chains reach it. A route, when set,
// may send the connection somewhere else than the address the profile names
// (a recording relay in front of the garden server, for instance); the
// profile then names the route's address.

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "access/garden_connector.h"
#include "engine/ref.h"

namespace bloomlet::access {
class DZServerInfo;
}
namespace bloomlet::garden {
class GardenServerManager;
}

namespace bloomlet::scene {

struct Endpoint {
  std::string ip;
  std::uint16_t port = 0;

  bool operator==(const Endpoint&) const = default;
};

class GardenConnection final : public access::IGardenConnector {
 public:
  // Gets the profile's garden address; returns the address to connect to
  // instead, or none to connect as named. Runs on the thread that connects.
  using Route = std::function<std::optional<Endpoint>(const Endpoint& named)>;

  GardenConnection(garden::GardenServerManager& manager, access::DZServerInfo& profile);

  // Any thread (see IGardenConnector).
  void ConnectToGardenServer() override;
  void DisconnectFromGardenServer() override;

  void SetRoute(Route route);

 private:
  engine::Ref<garden::GardenServerManager> manager_;
  engine::Ref<access::DZServerInfo> profile_;
  std::mutex mutex_;
  Route route_;
};

}  // namespace bloomlet::scene
