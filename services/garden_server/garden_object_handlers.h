#pragma once

#include "services/garden_server/garden_request.h"

namespace bloomlet::services {

// The accessory messages and the partners' live actions. Changes are
// committed and then answered to both partners in the garden; refusals
// change nothing.

// AddAccessory (17): accessory SN, page, x, stored y.
void HandleAddAccessory(GardenRequest& request);
// MoveAccessory (18): field id, page, x, stored y.
void HandleMoveAccessory(GardenRequest& request);
// DeleteAccessory (19): field id as a dword, page, two zero bytes.
void HandleDeleteAccessory(GardenRequest& request);
// UserAction (29): kind, gender, show (1) or hide (2), id. Relayed to both
// partners; picking up a plant or accessory marks it as carried by this
// partner until it is put down (or the partner leaves).
void HandleUserAction(GardenRequest& request);

}  // namespace bloomlet::services
