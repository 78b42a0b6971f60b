#pragma once

// The handlers of the daily love check's messages (73 to 76).

namespace bloomlet::garden {

class GardenServerManager;
struct GardenMessage;

void GardenPacket73_ReceiveMarkInfo(GardenServerManager& garden, GardenMessage& message);
void GardenPacket74_MarkAddHeart(GardenServerManager& garden, GardenMessage& message);
void GardenPacket75_MarkReward(GardenServerManager& garden, GardenMessage& message);
void GardenPacket76_EditDailyMarkMessage(GardenServerManager& garden, GardenMessage& message);

}  // namespace bloomlet::garden
