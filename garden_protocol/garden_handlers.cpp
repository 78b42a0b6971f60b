#include "garden_protocol/garden_handlers.h"

#include <cstdint>

#include "garden_protocol/garden_entry_handlers.h"
#include "garden_protocol/garden_opcodes.h"

namespace bloomlet::garden {

const std::array<GardenHandler, 256>& GardenHandlers() {
  static const std::array<GardenHandler, 256> table = [] {
    std::array<GardenHandler, 256> handlers{};
    const auto set = [&handlers](GardenOpcode opcode, GardenHandler handler) {
      handlers[static_cast<std::uint8_t>(opcode)] = handler;
    };
    // Entry and session.
    set(GardenOpcode::Login, &GardenPacket0_Login);
    set(GardenOpcode::LoadGarden, &GardenPacket2_LoadGarden);
    set(GardenOpcode::LoadObserver, &GardenPacket3_LoadObserver);
    set(GardenOpcode::RequestCoupleInfo, &GardenPacket6_RequestCoupleInfo);
    set(GardenOpcode::UpdateGardenPoint, &GardenPacket36_UpdateGardenPoint);
    set(GardenOpcode::ServerItemList, &GardenPacket42_ServerItemList);
    set(GardenOpcode::SpecialItem, &GardenPacket43_SpecialItem);
    set(GardenOpcode::ServerTime, &GardenPacket69_ServerTime);
    return handlers;
  }();
  return table;
}

}  // namespace bloomlet::garden
