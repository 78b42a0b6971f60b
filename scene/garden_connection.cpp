/*
 * Forwards connect and disconnect requests to the garden server manager. The reference is resolved
 * anew on every call, and when it yields null the request is dropped without an error.
 */
#include "scene/garden_connection.h"

#include "access/dz_server_info.h"
#include "garden_protocol/garden_server_manager.h"

namespace bloomlet::scene {

GardenConnection::GardenConnection(garden::GardenServerManager& manager,
                                   access::DZServerInfo& profile)
    : manager_(manager), profile_(profile) {}

void GardenConnection::ConnectToGardenServer() {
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
