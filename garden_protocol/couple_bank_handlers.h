#pragma once

// The handlers of the couple bank book's messages (102 to 105).

namespace bloomlet::garden {

class GardenServerManager;
struct GardenMessage;

void GardenPacket102_CoupleBankInfo(GardenServerManager& garden, GardenMessage& message);
void GardenPacket103_CoupleBankDeposit(GardenServerManager& garden, GardenMessage& message);
void GardenPacket104_CoupleBankWithdraw(GardenServerManager& garden, GardenMessage& message);
void GardenPacket105_CoupleBankReward(GardenServerManager& garden, GardenMessage& message);

}  // namespace bloomlet::garden
