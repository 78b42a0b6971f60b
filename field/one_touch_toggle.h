#pragma once

#include "engine/component.h"
#include "engine/ref.h"
#include "field/action_state.h"

namespace bloomlet::engine {
class Button;
class Node;
}  // namespace bloomlet::engine

namespace bloomlet::field {

// One of the two buttons (on, off) that switch one-touch care for one care.
class OneTouchToggle : public engine::Component {
 public:
  ActionState actionState = ActionState::Water;
  engine::Ref<engine::Node> btnOther;

  void OnTogglePressed();

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Button> button_;
  std::uint64_t clickToken_ = 0;
};

}  // namespace bloomlet::field
