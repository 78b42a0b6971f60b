#pragma once

// The handlers of the slot machine's messages.

namespace bloomlet::garden {

class GardenServerManager;
struct GardenMessage;

void GardenPacket106_GachaKingWormInfo(GardenServerManager& garden, GardenMessage& message);

}  // namespace bloomlet::garden
