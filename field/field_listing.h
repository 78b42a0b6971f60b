#pragma once

// What stands on the page on screen, one line per object in layout order,
// then the object this user carries, for the command line client:
//
//   plant 7 seed 501 at 5,6 size 2x2 growth 3 water 4 clean 5 fertilizer 5 vitamin 0
//     look fair need water ring 0 moved-by-partner no
//   accessory 3 item 311 at 4,6 size 1x2 moved-by-partner yes
//   carried plant 7

#include <string>
#include <vector>

namespace bloomlet::engine {
class Scene;
}

namespace bloomlet::field {

class Plant;

// "dead", "thriving" (all 5), "good" (none below 4), "fair" (3), "poor" (2)
// or "suffering" (1 or 0).
const char* PlantLookName(const Plant& plant);

std::vector<std::string> DescribeFieldPage(engine::Scene& scene);

}  // namespace bloomlet::field
