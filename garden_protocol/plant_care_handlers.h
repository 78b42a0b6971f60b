/*
 * Declares one handler per plant care message, with the message's number in the function name.
 * They share one signature: the garden manager to change and the message to read, both by
 * non-const reference. Forward declarations are enough for that, so a source file that uses
 * members of either type needs its full header.
 */
#pragma once

// The handlers of the plant care messages.

namespace bloomlet::garden {

class GardenServerManager;
struct GardenMessage;

void GardenPacket8_PlantSeed(GardenServerManager& garden, GardenMessage& message);
void GardenPacket9_MovePlant(GardenServerManager& garden, GardenMessage& message);
void GardenPacket10_HarvestPlant(GardenServerManager& garden, GardenMessage& message);
void GardenPacket11_Water(GardenServerManager& garden, GardenMessage& message);
void GardenPacket13_Fertilize(GardenServerManager& garden, GardenMessage& message);
void GardenPacket15_Dust(GardenServerManager& garden, GardenMessage& message);
void GardenPacket16_Revival(GardenServerManager& garden, GardenMessage& message);
void GardenPacket26_FlowerStateUpdate(GardenServerManager& garden, GardenMessage& message);
void GardenPacket30_Nutrients(GardenServerManager& garden, GardenMessage& message);
void GardenPacket61_UseBoosterGrowth(GardenServerManager& garden, GardenMessage& message);
void GardenPacket111_UseSpecialBooster(GardenServerManager& garden, GardenMessage& message);

}  // namespace bloomlet::garden
