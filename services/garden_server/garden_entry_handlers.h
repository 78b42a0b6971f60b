#pragma once

#include "services/garden_server/garden_request.h"

namespace bloomlet::services {

// The garden entry chain.

// Login (0): user SN, CCU key, premium flag. Results: 0 with the wallet;
// 1 already logged in; 2 unknown user; 6 banned; 8 key not live (expired or
// replaced); 9 no VIP membership. A refused login closes the connection.
void HandleLogin(GardenRequest& request);
// RequestCoupleInfo (6): the user's name. Results: 0 with the wedding SN and
// the partners' SNs; 3 the name is not the logged-in user's; 7 no couple.
void HandleRequestCoupleInfo(GardenRequest& request);
// LoadGarden (2): wedding SN, two dwords 0, field index. Results: 0 with the
// garden, then the entry pushes; 1 already loaded; 3 not the user's couple
// (or RequestCoupleInfo not done); 4 unknown field index; 5 the garden could
// not be saved.
void HandleLoadGarden(GardenRequest& request);
// ServerTime (69): the garden clock's time of day.
void HandleServerTime(GardenRequest& request);
// GachaKingWormInfo (106): the slot machine counters, refreshed for the day;
// 5 when they could not be saved.
void HandleGachaKingWormInfo(GardenRequest& request);

}  // namespace bloomlet::services
