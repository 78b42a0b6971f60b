#pragma once

// The handler of the shop message.

namespace bloomlet::garden {

class GardenServerManager;
struct GardenMessage;

void GardenPacket7_BuyCountableItem(GardenServerManager& garden, GardenMessage& message);

}  // namespace bloomlet::garden
