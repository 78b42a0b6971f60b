#include "services/garden_server/garden_harvest.h"

namespace bloomlet::services {

void AddHarvestDrops(const GardenFlower& /*harvested*/, GardenChange& /*change*/) {}

}  // namespace bloomlet::services
