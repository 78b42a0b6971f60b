/*
 * Shows which tool is in hand and offers a button to put it down. BuildActionBubble gives the same
 * Animator to the view and to the ActionManager; ActionBubbleView reads its "Action" flag in each
 * Update, shows or hides the body to match, and takes the words from ActionInHandText.
 */
#include "scene/screens/action_bubble.h"

#include "engine/animator.h"
#include "engine/button.h"
#include "engine/node.h"
#include "engine/text.h"
#include "field/action_controller.h"
#include "field/action_manager.h"
#include "scene/screens/canvas_style.h"

namespace bloomlet::scene {

// Bug has fixed words and is tested before the list. Otherwise the first controller with isAction
// set wins, null entries are skipped, and the state's name is the last resort.
std::string ActionInHandText(const field::ActionManager& actions) {
  if (actions.actionState == field::ActionState::Bug) {
    return "Bug hammer in hand";
  }
  for (const auto& controller : actions.actionList) {
    if (controller && controller->isAction) {
      return controller->actionText + " in hand";
    }
  }
  return std::string(field::ActionStateName(actions.actionState)) + " in hand";
}

void ActionBubbleView::Update() {
  if (!bubble || !body) {
    return;
  }
  const bool shown = bubble->GetBool("Action");
  if (body->activeSelf() != shown) {
    body->SetActive(shown);
  }
  // Set on each update while shown, so a change of tool appears without the bubble closing first.
  if (shown && txtInHand && actions) {
    txtInHand->SetText(ActionInHandText(*actions));
  }
}

// Above the care buttons, in the middle, clear of the counters.
void BuildActionBubble(engine::Node& hud, field::ActionManager& actions) {
  engine::Node& root = AddNode(hud, "ActionBubble", {640, 118});
  auto& animator = root.AddComponent<engine::Animator>();
  auto& view = root.AddComponent<ActionBubbleView>();
  // The body starts hidden, while the view sits on the root above it and can switch it on.
  engine::Node& body = AddNode(root, "BubbleBody", {}, false);
  AddBackdrop(body, "Back", {0, 0}, {430, 56}, "Sprites/UI/bubble");
  view.txtInHand = &AddText(body, "TxtActionInHand", {-80, 9}, {20, kInk});
  AddText(body, "TxtActionHint", {-80, -14}, {13, kSoftInk}, "or press Esc / right-click");
  engine::Button& close =
      AddButton(body, "BtnActionClose", {140, 0}, Fitted({120, 38}, Look::Primary, 17), "Put down");
  // Starts hidden by itself, apart from the body; the manager receives this node as btnClose
  // below.
  close.node().SetActive(false);
  close.onClick.Add([&actions] { actions.ResetActionState(); });
  AddTooltip(close.node(), "Put the tool down to tap coupons again");
  view.bubble = &animator;
  view.body = &body;
  view.actions = &actions;
  actions.bubbleAnimator = &animator;
  actions.btnClose = &close.node();
}

}  // namespace bloomlet::scene
