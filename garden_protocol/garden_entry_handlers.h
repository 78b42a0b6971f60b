/*
 * Declares the handlers that take a client from login through the couple lookup to the loaded
 * garden, and that keep its points, items, observer count and clock offset current. Manager and
 * message are passed by reference, so forward declarations are enough here.
 */
#pragma once

// The handlers of the garden entry and session messages.

namespace bloomlet::garden {

class GardenServerManager;
struct GardenMessage;

void GardenPacket0_Login(GardenServerManager& garden, GardenMessage& message);
void GardenPacket2_LoadGarden(GardenServerManager& garden, GardenMessage& message);
void GardenPacket3_LoadObserver(GardenServerManager& garden, GardenMessage& message);
void GardenPacket6_RequestCoupleInfo(GardenServerManager& garden, GardenMessage& message);
void GardenPacket36_UpdateGardenPoint(GardenServerManager& garden, GardenMessage& message);
void GardenPacket42_ServerItemList(GardenServerManager& garden, GardenMessage& message);
void GardenPacket43_SpecialItem(GardenServerManager& garden, GardenMessage& message);
void GardenPacket69_ServerTime(GardenServerManager& garden, GardenMessage& message);

}  // namespace bloomlet::garden
