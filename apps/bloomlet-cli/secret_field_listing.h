#pragma once

// What stands on the secret field, as JSON: its tiles (open or locked, and
// what stands there), each herb with its growth, care and look, and each
// herb pick-up.

#include "apps/bloomlet-cli/event_stream.h"

namespace bloomlet::engine {
class Scene;
}

namespace bloomlet::cli {

// Main thread.
Json SecretFieldListing(engine::Scene& scene);

}  // namespace bloomlet::cli
