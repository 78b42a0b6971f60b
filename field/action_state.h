#pragma once

namespace bloomlet::field {

// The current care action.
enum class ActionState {
  Null = 0,
  Sow = 1,
  Transplant = 2,
  Harvest = 3,
  Water = 4,
  Fertilize = 5,
  Bug = 6,
  Dust = 7,
  Nutrients = 8,
  Revival = 9,
  Settings = 10,
  Delete = 11,
  Expansion = 12,
};

// "Sow", "Transplant", …
const char* ActionStateName(ActionState state);

}  // namespace bloomlet::field
