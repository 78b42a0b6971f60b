/*
 * Keeps the graphic in step with isOn_. Changes go through SetIsOnWithoutNotify, and SetIsOn
 * raises the event afterwards, so handlers see the new state.
 */
#include "engine/toggle.h"

#include "engine/node.h"

namespace bloomlet::engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) {
    return;
  }
  SetIsOnWithoutNotify(on);
  onValueChanged(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::OnPointerClick() {
  if (IsInteractable()) {
    SetIsOn(!isOn_);
  }
}

void Toggle::ShowGraphic() {
  if (graphic != nullptr && !graphic->destroyed()) {
    graphic->SetActive(isOn_);
  }
}

}  // namespace bloomlet::engine
