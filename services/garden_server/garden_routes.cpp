/*
 * Binds each served opcode to its handler and to the earliest session stage that may send it;
 * GardenServer stores the entries' addresses in its own lookup array at construction.
 */
#include "services/garden_server/garden_routes.h"

#include "services/garden_server/garden_entry_handlers.h"
#include "services/garden_server/garden_opcodes.h"

namespace bloomlet::services {
namespace {

constexpr GardenRoute kRoutes[] = {
    {GardenOpcode::Login, GardenStage::kConnected, &HandleLogin, "Login"},
    {GardenOpcode::RequestCoupleInfo, GardenStage::kLoggedIn, &HandleRequestCoupleInfo,
     "RequestCoupleInfo"},
    {GardenOpcode::LoadGarden, GardenStage::kLoggedIn, &HandleLoadGarden, "LoadGarden"},
    {GardenOpcode::ServerTime, GardenStage::kLoggedIn, &HandleServerTime, "ServerTime"},
    {GardenOpcode::GachaKingWormInfo, GardenStage::kInGarden, &HandleGachaKingWormInfo,
     "GachaKingWormInfo"},
};

}  // namespace

// The table has static storage, so pointers into the span stay valid after the call.
std::span<const GardenRoute> GardenRoutes() {
  return kRoutes;
}

}  // namespace bloomlet::services
