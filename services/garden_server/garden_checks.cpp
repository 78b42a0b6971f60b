/*
 * Turns failed checks in the garden handlers into refusals on the request, so a handler only has
 * to return when a step yields false. Commits share one path that refuses with NotSaved when the
 * server's commit fails, and the couple is answered only after a commit that succeeded.
 */
#include "services/garden_server/garden_checks.h"

#include <string>

#include "services/garden_server/garden_results.h"
#include "services/garden_server/garden_server.h"

namespace bloomlet::services {

bool RequireOpenPage(GardenRequest& request, const GardenState& garden, std::uint32_t page) {
  if (GardenField::PageOpen(garden, page)) {
    return true;
  }
  request.Refuse(GardenResult::PageClosed, "page " + std::to_string(page) + " is not open");
  return false;
}

bool RequireRoom(GardenRequest& request, GardenField::Room room, int x, int y) {
  if (room == GardenField::Room::kFree) {
    return true;
  }
  request.Refuse(
      room == GardenField::Room::kCovered ? GardenResult::Covered : GardenResult::OffTheField,
      "no room at " + std::to_string(x) + ", " + std::to_string(y));
  return false;
}

bool CommitChange(GardenRequest& request, CoupleGarden& garden, GardenChange& change) {
  if (request.server.Commit(garden, change)) {
    return true;
  }
  request.Refuse(GardenResult::NotSaved);
  return false;
}

bool CommitAndAnswer(GardenRequest& request, CoupleGarden& garden, GardenChange& change,
                     const Bytes& answer) {
  // CommitChange has already refused the request here, so a caller that gets false must return
  // without refusing it again.
  if (!CommitChange(request, garden, change)) {
    return false;
  }
  request.server.AnswerCouple(request, answer);
  return true;
}

}  // namespace bloomlet::services
