#pragma once

#include "base/event.h"
#include "engine/selectable.h"

namespace bloomlet::engine {

// A push button: a tap raises onClick while it is interactable.
class Button : public Selectable {
 public:
  bloomlet::Event<> onClick;

  // Raises onClick; false (nothing raised) when not interactable.
  bool Press();
  void OnPointerClick() override { Press(); }
};

inline bool Button::Press() {
  if (!IsInteractable()) {
    return false;
  }
  onClick();
  return true;
}

}  // namespace bloomlet::engine
