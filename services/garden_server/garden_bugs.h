#pragma once

#include <cstdint>
#include <optional>
#include <random>

#include "services/garden_server/garden_rules.h"
#include "services/store/garden_state.h"

namespace bloomlet::services {

// The bug a care cycle mark spawns on `page`, if any: only on an open page
// with fewer than the rules' bugs, with the rules' odds, on a lane no bug of
// the page walks, with the rules' hit points.
std::optional<GardenBug> PlanBug(const GardenState& garden, std::uint8_t page,
                                 const GardenRules& rules, std::mt19937& random);

}  // namespace bloomlet::services
