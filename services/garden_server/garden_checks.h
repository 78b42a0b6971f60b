#pragma once

#include <cstdint>

#include "base/bytes.h"
#include "services/garden_server/garden_field.h"
#include "services/garden_server/garden_request.h"

namespace bloomlet::services {

struct CoupleGarden;
class GardenChange;

// Steps the garden handlers share. Each check is true when the request may go
// on; otherwise the request is refused, the reason logged.

// `page` of `garden` is open (PageClosed otherwise).
bool RequireOpenPage(GardenRequest& request, const GardenState& garden, std::uint32_t page);
// A footprint anchored at (x, y) found room (Covered or OffTheField otherwise).
bool RequireRoom(GardenRequest& request, GardenField::Room room, int x, int y);

// Commits `change`; false, refused with NotSaved, when the store failed.
bool CommitChange(GardenRequest& request, CoupleGarden& garden, GardenChange& change);
// Commits `change` and answers both partners with `answer`; false as above.
bool CommitAndAnswer(GardenRequest& request, CoupleGarden& garden, GardenChange& change,
                     const Bytes& answer);
// The same with the answer's layout; an answer that cannot be written is
// refused (NotWritten, logged) before anything is committed.
template <typename Msg>
bool CommitAndAnswer(GardenRequest& request, CoupleGarden& garden, GardenChange& change,
                     const Msg& answer) {
  std::string error;
  const Bytes bytes = Encode(answer, &error);
  if (bytes.empty()) {
    request.ReplyOrRefuse(bytes, error);
    return false;
  }
  return CommitAndAnswer(request, garden, change, bytes);
}

}  // namespace bloomlet::services
