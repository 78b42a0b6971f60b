#pragma once

#include "services/garden_server/garden_request.h"

namespace bloomlet::services {

// The secret garden's requests (rules in services/servers.md). Every one but
// LoadSecretGarden needs the connection in the secret garden (16 otherwise),
// and every one but the two entry messages needs the user's own acceptance
// of its terms (17 otherwise). Successes go to both partners in the garden,
// refusals only to the requester.

// LoadSecretGarden (44): the couple's secret garden, opened for it on the
// first entry. 1 when already in it; 3 another couple's wedding SN.
void HandleLoadSecretGarden(GardenRequest& request);
// ExitSecretGarden (46).
void HandleExitSecretGarden(GardenRequest& request);
// AcceptUseSecretGarden (47): the user's own acceptance; 12 another gender.
// Answered to the user alone: the partner accepts for themselves.
void HandleAcceptUseSecretGarden(GardenRequest& request);
// SecretGardenExpansion (48): opens a locked tile beside an open one for
// one plot deed.
void HandleSecretGardenExpansion(GardenRequest& request);
// SecretPlantSeed (50): a herb seed from the secret seed bag on a free open
// tile.
void HandleSecretPlantSeed(GardenRequest& request);
// SecretWater (51), SecretFertilizer (54): from the couple garden's water
// and fertiliser counters.
void HandleSecretWater(GardenRequest& request);
void HandleSecretFertilizer(GardenRequest& request);
// SecretRevival (55): a dead herb for one revival good.
void HandleSecretRevival(GardenRequest& request);
// SecretHarvest (56): a ripe herb's pick-ups, pushed as SecretItemDrop (58).
void HandleSecretHarvest(GardenRequest& request);
// SecretUserAction (57): the tool in hand, relayed to both partners.
void HandleSecretUserAction(GardenRequest& request);
// SecretOpenCoupon (59): a pick-up's secret item, once.
void HandleSecretOpenCoupon(GardenRequest& request);

}  // namespace bloomlet::services
