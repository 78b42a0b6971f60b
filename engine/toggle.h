#pragma once

#include "base/event.h"
#include "engine/selectable.h"

namespace bloomlet::engine {

class Node;

// An on/off switch. `graphic` (optional) is shown exactly while it is on.
class Toggle : public Selectable {
 public:
  bloomlet::Event<bool> onValueChanged;
  Node* graphic = nullptr;

  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  // A tap flips it while interactable.
  void OnPointerClick() override;
  void Awake() override { ShowGraphic(); }

 private:
  void ShowGraphic();
  bool isOn_ = false;
};

}  // namespace bloomlet::engine
