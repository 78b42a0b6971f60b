/*
 * Maps an ActionState value to its enumerator's name as a string literal, so the pointer stays
 * valid for the whole run and is not freed.
 */
#include "field/action_state.h"

namespace bloomlet::field {

const char* ActionStateName(ActionState state) {
  switch (state) {
    case ActionState::Null:
      return "Null";
    case ActionState::Sow:
      return "Sow";
    case ActionState::Transplant:
      return "Transplant";
    case ActionState::Harvest:
      return "Harvest";
    case ActionState::Water:
      return "Water";
    case ActionState::Fertilize:
      return "Fertilize";
    case ActionState::Bug:
      return "Bug";
    case ActionState::Dust:
      return "Dust";
    case ActionState::Nutrients:
      return "Nutrients";
    case ActionState::Revival:
      return "Revival";
    case ActionState::Settings:
      return "Settings";
    case ActionState::Delete:
      return "Delete";
    case ActionState::Expansion:
      return "Expansion";
  }
  // Reached when the value matches no enumerator, as a cast from an integer can give:
  // static_cast<ActionState>(13) yields "Unknown".
  return "Unknown";
}

}  // namespace bloomlet::field
