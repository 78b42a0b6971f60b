#pragma once

#include <cstdint>

#include "services/garden_server/garden_rules.h"
#include "services/store/garden_state.h"

namespace bloomlet::services {

// How plants live: what care, sowing and revival do to a plant, and what one
// mark of the care cycle does. All of it is on the plant record alone.

inline constexpr std::uint8_t kFullState = 5;
inline constexpr std::uint8_t kFullGrowth = 5;

// The number of the last cycle mark at or before `at`.
std::int64_t CycleAt(GardenSeconds at, const GardenRules& rules);

bool IsDead(const GardenFlower& flower);
// The growth points the plant has at mark `cycle`, counted or not.
std::uint8_t GrowthPointsAt(const GardenFlower& flower, std::int64_t cycle,
                            const GardenRules& rules);

// A new plant sown at `now`: full states, growth level 1.
GardenFlower SownFlower(std::uint8_t id, std::uint32_t seedSN, std::uint8_t page, std::uint8_t x,
                        std::uint8_t y, GardenSeconds now, const GardenRules& rules);

// Gives a plant that has no care schedule yet (one made elsewhere) the
// schedule of a plant cared for at `now`. True when it changed.
bool ScheduleIfUnscheduled(GardenFlower& flower, GardenSeconds now, const GardenRules& rules);

enum class Care { kWater, kClean, kFertilizer };
// Fills one state at `now`; a plant with a level's worth of points grows a
// level first.
void GiveCare(GardenFlower& flower, Care care, GardenSeconds now, const GardenRules& rules);
// Back from the dead with all three states at 1 and no nutrients.
void Revive(GardenFlower& flower, GardenSeconds now, const GardenRules& rules);
// Counts the growth points earned up to mark `cycle` with the states as they
// are; called before the states change.
void CountGrowth(GardenFlower& flower, std::int64_t cycle, const GardenRules& rules);

// Raises the growth level by `levels`, to full growth at most, with the
// points earned up to `now` counted first.
void Grow(GardenFlower& flower, int levels, GardenSeconds now, const GardenRules& rules);
// Gives nutrients of `level` (1 to 3), with the points counted first.
void GiveNutrients(GardenFlower& flower, std::uint8_t level, GardenSeconds now,
                   const GardenRules& rules);

// What mark `cycle` does to a plant: states that fall, neglect, death.
// True when the record changed; `visible` tells whether its states or
// nutrients changed (what FlowerStateUpdate carries).
bool ApplyCycle(GardenFlower& flower, std::int64_t cycle, const GardenRules& rules, bool* visible);
// Whether mark `cycle` changes the plant at all (cheap; no copy).
bool CycleChanges(const GardenFlower& flower, std::int64_t cycle, const GardenRules& rules);

}  // namespace bloomlet::services
