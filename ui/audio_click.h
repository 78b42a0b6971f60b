#pragma once

#include "engine/component.h"

namespace bloomlet::ui {

// Plays the button click when its node is tapped: always on a node without
// a button, else only while the button is enabled and interactable.
class AudioClick : public engine::Component {
 public:
  void OnPointerClick() override;
};

}  // namespace bloomlet::ui
