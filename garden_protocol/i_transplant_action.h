#pragma once

#include <cstdint>

namespace bloomlet::garden {

// What a confirmed drop of this user's carried object needs from the care
// action manager. Main thread.
class ITransplantAction {
 public:
  virtual ~ITransplantAction() = default;
  // The current ActionState as its number (ACTION_TRANSPLANT while moving).
  virtual std::uint8_t GetActionState() const = 0;
  // Nothing is carried by the pointer any more.
  virtual void ClearTransplantObj() = 0;
};

}  // namespace bloomlet::garden
