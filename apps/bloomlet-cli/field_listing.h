#pragma once

// What stands on the couple field of the page on screen, as JSON: each
// occupied tile, each plant with its growth and condition look, each
// accessory, and what is carried (by this partner or the other).

#include "apps/bloomlet-cli/event_stream.h"

namespace bloomlet::engine {
class Scene;
}

namespace bloomlet::cli {

// Main thread.
Json FieldListing(engine::Scene& scene);

}  // namespace bloomlet::cli
