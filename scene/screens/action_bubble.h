#pragma once

// The action bubble over the care buttons: which tool is in hand and the
// button that puts it down. Node names, unique in the scene:
//
//   ActionBubble              Animator ("Action"), ActionBubbleView
//     BubbleBody              shown while "Action" is on
//       TxtActionInHand       "<action> in hand"
//       TxtActionHint         how else to put it down
//       BtnActionClose        ends the action (ActionManager.btnClose)

#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace bloomlet::engine {
class Animator;
class Node;
class Text;
}  // namespace bloomlet::engine
namespace bloomlet::field {
class ActionManager;
}

namespace bloomlet::scene {

// Shows the bubble's body while its animator's "Action" is on, naming the
// chosen action.
class ActionBubbleView : public engine::Component {
 public:
  engine::Ref<engine::Animator> bubble;
  engine::Ref<engine::Node> body;
  engine::Ref<engine::Text> txtInHand;
  engine::Ref<field::ActionManager> actions;

  void Update() override;
};

// The chosen action's words: its button's text, or its state's name.
std::string ActionInHandText(const field::ActionManager& actions);

void BuildActionBubble(engine::Node& hud, field::ActionManager& actions);

}  // namespace bloomlet::scene
