/*
 * Decides whether a page gets a new bug and on which lane; the garden is only read, so the caller
 * has to store the bug.
 */
#include "services/garden_server/garden_bugs.h"

#include <vector>

#include "services/garden_server/garden_coupons.h"
#include "services/garden_server/garden_field.h"

namespace bloomlet::services {

std::optional<GardenBug> PlanBug(const GardenState& garden, std::uint8_t page,
                                 const GardenRules& rules, std::mt19937& random) {
  if (!GardenField::PageOpen(garden, page)) {
    return std::nullopt;
  }
  std::vector<bool> taken(rules.bugLanes, false);
  std::size_t onPage = 0;
  for (const GardenBug& bug : garden.myBugData) {
    if (bug.byGardenPage == page) {
      ++onPage;
      // A bug beyond the lane count still counts towards the page's limit but blocks no lane.
      if (bug.BugIndex < taken.size()) {
        taken[bug.BugIndex] = true;
      }
    }
  }
  std::vector<std::uint8_t> free;
  for (std::uint8_t lane = 0; lane < rules.bugLanes; ++lane) {
    if (!taken[lane]) {
      free.push_back(lane);
    }
  }
  // The empty test must come before the pick, where size() - 1 would wrap; the odds are rolled
  // last, only when a bug could spawn.
  if (onPage >= rules.bugsPerPage || free.empty() || !Chance(rules.bugSpawnPercent, random)) {
    return std::nullopt;
  }
  const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, free.size() - 1)(random);
  return GardenBug{free[pick], rules.bugHitPoints, page};
}

}  // namespace bloomlet::services
