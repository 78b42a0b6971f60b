#pragma once

// The handlers of the field objects this client moves messages.

namespace bloomlet::garden {

class GardenServerManager;
struct GardenMessage;

void GardenPacket17_AddAccessory(GardenServerManager& garden, GardenMessage& message);
void GardenPacket18_MoveAccessory(GardenServerManager& garden, GardenMessage& message);
void GardenPacket19_DeleteAccessory(GardenServerManager& garden, GardenMessage& message);
void GardenPacket29_UserAction(GardenServerManager& garden, GardenMessage& message);

}  // namespace bloomlet::garden
