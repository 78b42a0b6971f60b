#pragma once

// The profile store and the garden records as JSON, with the wire names of
// their fields. The CCU key is never included.

#include "apps/bloomlet-cli/event_stream.h"

namespace bloomlet::access {
class DZServerInfo;
}
namespace bloomlet::garden {
class GardenServerManager;
}
namespace bloomlet::engine {
class Scene;
}
namespace bloomlet::scene {
class ClientScene;
}

namespace bloomlet::cli {

// Main thread (the profile is read under its lock).
Json ProfileSnapshot(const access::DZServerInfo& profile);
// Main thread: the records belong to it.
Json GardenSnapshot(const garden::GardenServerManager& garden);
// Main thread: what the garden screen shows (mode, page, bags, counters).
Json ScreenSnapshot(scene::ClientScene& client);
// The reminders scheduled on the phone: id, text, fireUnix.
Json RemindersSnapshot(engine::Scene& scene);
// The cauldron's panels: the mixing panel (tab, target, quantity, amounts
// and shortages, running sequence), auto mixing and the secret reward panel.
Json MixingSnapshot(const engine::Scene& scene);

}  // namespace bloomlet::cli
