#pragma once

// The handler of the cauldron's mix answer.

namespace bloomlet::garden {

class GardenServerManager;
struct GardenMessage;

void GardenPacket60_SecretCombine(GardenServerManager& garden, GardenMessage& message);

}  // namespace bloomlet::garden
