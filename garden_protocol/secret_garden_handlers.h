#pragma once

// The handlers of entering and leaving the secret garden.

namespace bloomlet::garden {

class GardenServerManager;
struct GardenMessage;

void GardenPacket44_LoadSecretGarden(GardenServerManager& garden, GardenMessage& message);
void GardenPacket46_ExitSecretGarden(GardenServerManager& garden, GardenMessage& message);

}  // namespace bloomlet::garden
