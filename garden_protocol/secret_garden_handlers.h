#pragma once

// The handlers of the secret garden's messages: entering and leaving, the
// terms, the expansion, the herbs and their care, the partner's tool and the
// herb pick-ups.

namespace bloomlet::garden {

class GardenServerManager;
struct GardenMessage;

void GardenPacket44_LoadSecretGarden(GardenServerManager& garden, GardenMessage& message);
void GardenPacket46_ExitSecretGarden(GardenServerManager& garden, GardenMessage& message);
void GardenPacket47_AcceptUseSecretGarden(GardenServerManager& garden, GardenMessage& message);
void GardenPacket48_SecretGardenExpansion(GardenServerManager& garden, GardenMessage& message);
void GardenPacket50_SecretPlantSeed(GardenServerManager& garden, GardenMessage& message);
void GardenPacket51_SecretWater(GardenServerManager& garden, GardenMessage& message);
void GardenPacket53_SecretFlowerStateChange(GardenServerManager& garden, GardenMessage& message);
void GardenPacket54_SecretFertilizer(GardenServerManager& garden, GardenMessage& message);
void GardenPacket55_SecretRevival(GardenServerManager& garden, GardenMessage& message);
void GardenPacket56_SecretHarvest(GardenServerManager& garden, GardenMessage& message);
void GardenPacket57_SecretUserAction(GardenServerManager& garden, GardenMessage& message);
void GardenPacket58_SecretItemDrop(GardenServerManager& garden, GardenMessage& message);
void GardenPacket59_SecretOpenCoupon(GardenServerManager& garden, GardenMessage& message);

}  // namespace bloomlet::garden
