#pragma once

// The handlers of what the server puts on the field and takes from it: bugs,
// the king worm, coupons, the item collector and the background.

namespace bloomlet::garden {

class GardenServerManager;
struct GardenMessage;

void GardenPacket14_HitBug(GardenServerManager& garden, GardenMessage& message);
void GardenPacket20_ItemDrop(GardenServerManager& garden, GardenMessage& message);
void GardenPacket21_OpenCoupon(GardenServerManager& garden, GardenMessage& message);
void GardenPacket22_BugSpawn(GardenServerManager& garden, GardenMessage& message);
void GardenPacket25_BroadcastCoupleAvatar(GardenServerManager& garden, GardenMessage& message);
void GardenPacket35_ItemFull(GardenServerManager& garden, GardenMessage& message);
void GardenPacket94_UpgradeCollector(GardenServerManager& garden, GardenMessage& message);
void GardenPacket100_BackgroundChange(GardenServerManager& garden, GardenMessage& message);
void GardenPacket109_KingWorm(GardenServerManager& garden, GardenMessage& message);

}  // namespace bloomlet::garden
