#pragma once

#include <span>

#include "services/garden_server/garden_request.h"

namespace bloomlet::services {

// Every opcode the garden server serves, with its handler: adding a message
// is one line in garden_routes.cpp and its handler function.
std::span<const GardenRoute> GardenRoutes();

}  // namespace bloomlet::services
