/*
 * Keeps a plant's states, growth and neglect in step with numbered marks of the care cycle. Growth
 * is counted lazily: points come from the marks passed since growthCountedTo, at the rate the
 * present states and nutrients give. Whatever changes that rate must therefore count growth first.
 * Care, growth and nutrients arrive through their own functions, while ApplyCycle lets states fall
 * and plants die at a mark. In the schedule fields and neglectedSince, 0 means that nothing is
 * set.
 */
#include "services/garden_server/garden_care.h"

#include <algorithm>

namespace bloomlet::services {
namespace {

constexpr int kMaxStoredLevels = 4;

std::uint8_t LowestState(const GardenFlower& flower) {
  return std::min({flower.byWaterState, flower.byCleanState, flower.byFertilizerState});
}

// Points per mark. The lowest state decides, so one poorly kept state stops growth; nutrients of
// 0, 1, 2 and 3 give 1, 2, 2 and 3 points, and higher levels count as 3.
int GrowthRate(const GardenFlower& flower, const GardenRules& rules) {
  if (IsDead(flower) || flower.byGrowthLevel >= kFullGrowth ||
      LowestState(flower) < rules.wellKeptState) {
    return 0;
  }
  constexpr int kRateByVitamin[] = {1, 2, 2, 3};
  return kRateByVitamin[std::min<int>(flower.byVitamin, 3)];
}

// The first mark more than `delay` after `now`.
std::int64_t FirstDrop(GardenSeconds now, GardenSeconds delay, const GardenRules& rules) {
  // With marks every 3600 seconds, a plant cared for at 7200 with a delay of 3600 reaches mark 3
  // exactly and first drops at mark 4.
  return CycleAt(now + delay, rules) + 1;
}

// Only water and cleanliness count as neglect, not fertilizer. The first neglected mark is kept,
// since moving it on later calls would put off death.
void UpdateNeglect(GardenFlower& flower, std::int64_t cycle) {
  const bool neglected = flower.byWaterState == 0 || flower.byCleanState == 0;
  if (!neglected) {
    flower.neglectedSince = 0;
  } else if (flower.neglectedSince == 0) {
    flower.neglectedSince = cycle;
  }
}

bool Falls(std::uint8_t state, std::int64_t next, std::int64_t cycle) {
  return state > 0 && next != 0 && cycle >= next;
}

}  // namespace

std::int64_t CycleAt(GardenSeconds at, const GardenRules& rules) {
  const GardenSeconds length = std::max<GardenSeconds>(1, rules.cycleSeconds);
  // Division in C++ rounds towards zero, so times before 0 are shifted to round down: with a
  // length of 10, -1 falls in mark -1, not 0.
  return at >= 0 ? at / length : (at - length + 1) / length;
}

bool IsDead(const GardenFlower& flower) {
  return flower.byWaterState == 0 && flower.byCleanState == 0 && flower.byFertilizerState == 0;
}

// Stored points stop at four levels' worth and at what a byte holds: with 10 per level, 35 points
// and 4 marks at rate 2 make 43, cut to 40. A mark before growthCountedTo earns nothing.
std::uint8_t GrowthPointsAt(const GardenFlower& flower, std::int64_t cycle,
                            const GardenRules& rules) {
  const std::int64_t cap = static_cast<std::int64_t>(rules.growthPointsPerLevel) * kMaxStoredLevels;
  const std::int64_t earned =
      std::max<std::int64_t>(0, cycle - flower.growthCountedTo) * GrowthRate(flower, rules);
  return static_cast<std::uint8_t>(
      std::min<std::int64_t>({flower.byGrowthPoint + earned, cap, 255}));
}

void CountGrowth(GardenFlower& flower, std::int64_t cycle, const GardenRules& rules) {
  flower.byGrowthPoint = GrowthPointsAt(flower, cycle, rules);
  // The counted mark only moves forward, so no mark is paid twice.
  flower.growthCountedTo = std::max(flower.growthCountedTo, cycle);
}

GardenFlower SownFlower(std::uint8_t id, std::uint32_t seedSN, std::uint8_t page, std::uint8_t x,
                        std::uint8_t y, GardenSeconds now, const GardenRules& rules) {
  GardenFlower flower;
  flower.byFlowerID = id;
  flower.dwSeedSN = seedSN;
  flower.byGardenPage = page;
  flower.byXPos = x;
  flower.byYPos = y;
  flower.byWaterState = kFullState;
  flower.byCleanState = kFullState;
  flower.byFertilizerState = kFullState;
  flower.byGrowthLevel = 1;
  flower.plantedAt = now;
  flower.nextWaterDrop = FirstDrop(now, rules.waterFirstDrop, rules);
  flower.nextCleanDrop = FirstDrop(now, rules.cleanFirstDrop, rules);
  flower.nextFertilizerDrop = FirstDrop(now, rules.fertilizerFirstDrop, rules);
  flower.growthCountedTo = CycleAt(now, rules);
  return flower;
}

// A growthCountedTo of 0 marks a plant without a schedule; counted as it stands, it would earn
// points for marks since 0. Drops already set are kept, and a state at 0 gets none.
bool ScheduleIfUnscheduled(GardenFlower& flower, GardenSeconds now, const GardenRules& rules) {
  if (flower.growthCountedTo != 0 || IsDead(flower)) {
    return false;
  }
  const auto schedule = [&](std::uint8_t state, std::int64_t& next, GardenSeconds delay) {
    if (state > 0 && next == 0) {
      next = FirstDrop(now, delay, rules);
    }
  };
  schedule(flower.byWaterState, flower.nextWaterDrop, rules.waterFirstDrop);
  schedule(flower.byCleanState, flower.nextCleanDrop, rules.cleanFirstDrop);
  schedule(flower.byFertilizerState, flower.nextFertilizerDrop, rules.fertilizerFirstDrop);
  // At least 1, or the plant would look unscheduled again on the next call.
  flower.growthCountedTo = std::max<std::int64_t>(1, CycleAt(now, rules));
  UpdateNeglect(flower, flower.growthCountedTo);
  return true;
}

void GiveCare(GardenFlower& flower, Care care, GardenSeconds now, const GardenRules& rules) {
  const std::int64_t cycle = CycleAt(now, rules);
  // Growth comes before the refill, which could otherwise raise the rate for marks already passed.
  CountGrowth(flower, cycle, rules);
  // One care gives one level at most: 25 points at 10 per level leave 15 for the next care.
  // Reaching full growth drops the rest.
  if (flower.byGrowthLevel < kFullGrowth && rules.growthPointsPerLevel > 0 &&
      flower.byGrowthPoint >= rules.growthPointsPerLevel) {
    ++flower.byGrowthLevel;
    flower.byGrowthPoint = static_cast<std::uint8_t>(
        flower.byGrowthLevel < kFullGrowth ? flower.byGrowthPoint - rules.growthPointsPerLevel : 0);
  }
  switch (care) {
    case Care::kWater:
      flower.byWaterState = kFullState;
      flower.nextWaterDrop = FirstDrop(now, rules.waterFirstDrop, rules);
      break;
    case Care::kClean:
      flower.byCleanState = kFullState;
      flower.nextCleanDrop = FirstDrop(now, rules.cleanFirstDrop, rules);
      break;
    case Care::kFertilizer:
      flower.byFertilizerState = kFullState;
      flower.nextFertilizerDrop = FirstDrop(now, rules.fertilizerFirstDrop, rules);
      break;
  }
  UpdateNeglect(flower, cycle);
}

void Revive(GardenFlower& flower, GardenSeconds now, const GardenRules& rules) {
  const std::int64_t cycle = CycleAt(now, rules);
  flower.byWaterState = 1;
  flower.byCleanState = 1;
  flower.byFertilizerState = 1;
  flower.byVitamin = 0;
  flower.nextWaterDrop = FirstDrop(now, rules.waterFirstDrop, rules);
  flower.nextCleanDrop = FirstDrop(now, rules.cleanFirstDrop, rules);
  flower.nextFertilizerDrop = FirstDrop(now, rules.fertilizerFirstDrop, rules);
  // Marks spent dead earn nothing, while growth level and stored points are kept.
  flower.growthCountedTo = cycle;
  flower.neglectedSince = 0;
}

void Grow(GardenFlower& flower, int levels, GardenSeconds now, const GardenRules& rules) {
  CountGrowth(flower, CycleAt(now, rules), rules);
  flower.byGrowthLevel =
      static_cast<std::uint8_t>(std::min<int>(kFullGrowth, flower.byGrowthLevel + levels));
  if (flower.byGrowthLevel >= kFullGrowth) {
    flower.byGrowthPoint = 0;
  }
}

void GiveNutrients(GardenFlower& flower, std::uint8_t level, GardenSeconds now,
                   const GardenRules& rules) {
  // Counted first so that the new nutrients do not speed up earlier marks.
  CountGrowth(flower, CycleAt(now, rules), rules);
  flower.byVitamin = level;
}

// ApplyCycle stops when this is false, so its conditions must cover whatever that function
// changes. Growth alone is no reason, as it can be counted later.
bool CycleChanges(const GardenFlower& flower, std::int64_t cycle, const GardenRules& rules) {
  if (IsDead(flower)) {
    return false;
  }
  return Falls(flower.byWaterState, flower.nextWaterDrop, cycle) ||
         Falls(flower.byCleanState, flower.nextCleanDrop, cycle) ||
         Falls(flower.byFertilizerState, flower.nextFertilizerDrop, cycle) ||
         (flower.neglectedSince != 0 &&
          cycle >= flower.neglectedSince + rules.neglectCyclesToDeath);
}

bool ApplyCycle(GardenFlower& flower, std::int64_t cycle, const GardenRules& rules, bool* visible) {
  *visible = false;
  if (!CycleChanges(flower, cycle, rules)) {
    return false;
  }
  // Growth is earned for this mark with the states the plant had before it.
  CountGrowth(flower, cycle, rules);
  const auto fall = [&](std::uint8_t& state, std::int64_t& next, std::int64_t every) {
    if (Falls(state, next, cycle)) {
      --state;
      // The next drop counts from this mark, not from the one that was due: a fall at mark 50 with
      // 3 cycles between drops sets 53. However late the mark, a state falls by one.
      next = state > 0 ? cycle + std::max<std::int64_t>(1, every) : 0;
      *visible = true;
    }
  };
  fall(flower.byWaterState, flower.nextWaterDrop, rules.waterDropCycles);
  fall(flower.byCleanState, flower.nextCleanDrop, rules.cleanDropCycles);
  fall(flower.byFertilizerState, flower.nextFertilizerDrop, rules.fertilizerDropCycles);
  UpdateNeglect(flower, cycle);
  // A plant neglected since mark 100 with 24 cycles to death dies at mark 124; all three states
  // must go to 0, as IsDead looks at nothing else.
  if (flower.neglectedSince != 0 && cycle >= flower.neglectedSince + rules.neglectCyclesToDeath) {
    flower.byWaterState = 0;
    flower.byCleanState = 0;
    flower.byFertilizerState = 0;
    flower.byVitamin = 0;
    flower.nextWaterDrop = 0;
    flower.nextCleanDrop = 0;
    flower.nextFertilizerDrop = 0;
    flower.neglectedSince = 0;
    *visible = true;
  }
  return true;
}

}  // namespace bloomlet::services
