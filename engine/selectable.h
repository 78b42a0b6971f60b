#pragma once

#include "engine/component.h"

namespace bloomlet::engine {

// Base of the widgets the user works: they react only while interactable,
// enabled and active in the hierarchy.
class Selectable : public Component {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

 private:
  bool interactable_ = true;
};

}  // namespace bloomlet::engine
