/*
 * Declares one free function per slot machine message, each taking the manager whose garden it
 * changes and the message it reads; forward declarations suffice for the references.
 */
#pragma once

// The handlers of the slot machine's messages.

namespace bloomlet::garden {

class GardenServerManager;
struct GardenMessage;

void GardenPacket106_GachaKingWormInfo(GardenServerManager& garden, GardenMessage& message);
void GardenPacket107_GachaReward(GardenServerManager& garden, GardenMessage& message);
void GardenPacket116_GachaGoldenReward(GardenServerManager& garden, GardenMessage& message);
void GardenPacket117_RefilGacha(GardenServerManager& garden, GardenMessage& message);

}  // namespace bloomlet::garden
