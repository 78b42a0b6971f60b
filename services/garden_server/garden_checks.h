#pragma once

#include <cstdint>

#include "base/bytes.h"
#include "services/garden_server/garden_field.h"

namespace bloomlet::services {

struct CoupleGarden;
class GardenChange;
struct GardenRequest;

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

}  // namespace bloomlet::services
