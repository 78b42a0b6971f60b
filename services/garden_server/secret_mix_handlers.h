#pragma once

#include "services/garden_server/garden_request.h"

namespace bloomlet::services {

// SecretCombine (60): mixes secret items by the mixing table (rules in
// services/servers.md). Needs the connection in the secret garden (30) and
// the user's acceptance of its terms (32). A couple's potion and booster
// mixes keep the server's pace: one asked sooner is held, not refused, and
// served when its time comes, before the connection's later messages. The
// mixer's answer has the complete flag 1; the partner's copy 0, so that the
// partner's screen takes the stock change and recomputes its shortages
// without showing the rewards or counting it in a sequence of its own.
void HandleSecretCombine(GardenRequest& request);

}  // namespace bloomlet::services
