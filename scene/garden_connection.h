#pragma once

// The garden server client as the login chains reach it.

#include "access/garden_connector.h"
#include "engine/ref.h"

namespace bloomlet::access {
class DZServerInfo;
}
namespace bloomlet::garden {
class GardenServerManager;
}

namespace bloomlet::scene {

class GardenConnection final : public access::IGardenConnector {
 public:
  GardenConnection(garden::GardenServerManager& manager, access::DZServerInfo& profile);

  // Any thread (see IGardenConnector).
  void ConnectToGardenServer() override;
  void DisconnectFromGardenServer() override;

 private:
  engine::Ref<garden::GardenServerManager> manager_;
  engine::Ref<access::DZServerInfo> profile_;
};

}  // namespace bloomlet::scene
