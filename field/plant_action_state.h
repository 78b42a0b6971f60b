#pragma once

namespace bloomlet::field {

// The care a plant needs next, shown in its condition box.
enum class PlantActionState { Null = 0, Water = 1, Dust = 2, Fertilize = 3 };

// The mark a plant shows while harvesting.
enum class HarvestCondition { Null = 0, Harvest = 1, Dead = 2 };

}  // namespace bloomlet::field
