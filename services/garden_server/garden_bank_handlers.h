#pragma once

#include "services/garden_server/garden_request.h"

namespace bloomlet::services {

// The couple bank book: CoupleBankInfo (102), CoupleBankDeposit (103),
// CoupleBankWithdraw (104), CoupleBankReward (105).
void HandleCoupleBankInfo(GardenRequest& request);
void HandleCoupleBankDeposit(GardenRequest& request);
void HandleCoupleBankWithdraw(GardenRequest& request);
void HandleCoupleBankReward(GardenRequest& request);

}  // namespace bloomlet::services
