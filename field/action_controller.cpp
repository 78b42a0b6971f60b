/*
 * Runs one button of an action bar. A press either starts an action through ActionManager and
 * reports it to the server, or closes the running action and opens the shop, depending on
 * actionMode. ActionLoadImage switches between the idle and running looks, and isAction blocks
 * further presses until ActionManager::ResetAction clears it. The one-touch icons belong to the
 * Water, Fertilize and Dust buttons alone.
 */
#include "field/action_controller.h"

#include "base/log.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "field/action_manager.h"
#include "field/field_context.h"
#include "garden_protocol/garden_actions.h"
#include "garden_protocol/i_garden_requests.h"
#include "ui/animator_refresh.h"
#include "ui/market_openers.h"

namespace bloomlet::field {

namespace {

constexpr int kSeedTab = 1;
constexpr int kAccessoryTab = 2;

// The secret garden numbers its actions differently: Harvest, Water and Fertilize go out one lower
// than their ActionState, so a state of value 3 would be sent as 2. Revival has its own constant,
// and other states keep their value.
std::uint8_t SecretActionId(ActionState state) {
  switch (state) {
    case ActionState::Harvest:
    case ActionState::Water:
    case ActionState::Fertilize:
      return static_cast<std::uint8_t>(static_cast<int>(state) - 1);
    case ActionState::Revival:
      return garden::SECRET_ACTION_REVIVAL;
    default:
      return static_cast<std::uint8_t>(state);
  }
}

bool IsCare(ActionState state) {
  return state == ActionState::Water || state == ActionState::Fertilize ||
         state == ActionState::Dust;
}

}  // namespace

void ActionController::Start() {
  // A button set in the authoring data wins; the node's own is the fallback.
  if (!btnAction) {
    btnAction = node().GetComponent<engine::Button>();
  }
  if (!btnAction) {
    Log::Warning("[Action Controller] Action Button is invalid!");
  } else {
    clickToken_ = btnAction->onClick.Add([this] { OnActionPressed(); });
  }
  if (helper) {
    helper->SetActive(false);
  }
  if (animator) {
    animator->AddStateBehaviour("*",
                                std::make_shared<ui::AnimatorRefresh>(ui::RefreshItem::OneTouchUI));
  }
  ActionLoadImage(false);
}

void ActionController::OnDestroy() {
  // The handler captures this controller, so it must not stay on a button that outlives it. Token
  // 0 means that none was added.
  if (btnAction && clickToken_ != 0) {
    btnAction->onClick.Remove(clickToken_);
  }
}

void ActionController::OnActionPressed() {
  if (isAction) {
    return;
  }
  if (actionMode == ActionMode::Action) {
    ChooseAction();
  } else {
    OpenItems();
  }
}

// Refuses Sow and Settings, which go through OpenItems, and does nothing without an ActionManager,
// so the server hears of no action that was not started here.
void ActionController::ChooseAction() {
  if (actionState == ActionState::Sow || actionState == ActionState::Settings) {
    Log::Warning(std::string("[Action Controller] Action State (") + ActionStateName(actionState) +
                 ") not configured for ActionMode.Action");
    return;
  }
  ActionManager* actions = ActionManager::Instance(scene());
  if (actions == nullptr) {
    return;
  }
  actions->SetActionState(actionState, actionText, actionAnimator);
  ActionLoadImage(true);
  // Must follow ActionLoadImage(true), whose ResetAction clears isAction on the listed
  // controllers, this one included.
  isAction = true;
  const bool couple = CurrentGardenMode(scene()) == GardenMode::Garden;
  // Copied so that the request below carries the state by value, without reaching back into the
  // controller.
  const ActionState state = actionState;
  scene().Use<garden::IGardenRequests>([couple, state](garden::IGardenRequests& r) {
    if (couple) {
      r.SendUserAction(true, garden::USERACTION_ACTION, static_cast<std::uint8_t>(state));
    } else {
      r.SendSecretUserAction(true, SecretActionId(state));
    }
  });
}

void ActionController::OpenItems() {
  if (actionState != ActionState::Settings && actionState != ActionState::Sow) {
    Log::Warning(std::string("[Action Controller] Action State (") + ActionStateName(actionState) +
                 ") not configured for ActionMode.Items");
    return;
  }
  // Ends the running action and tells the server before the shop opens.
  if (ActionManager* actions = ActionManager::Instance(scene())) {
    actions->ResetActionState2(true);
  }
  engine::Scene& s = scene();
  // Settings opens the accessory tab of the couple market in either garden; Sow opens the seed tab
  // of the market that belongs to the current garden.
  if (actionState == ActionState::Settings) {
    s.Use<ui::ICoupleMarketOpener>(
        [](ui::ICoupleMarketOpener& m) { m.ShowOwnItems(kAccessoryTab); });
  } else if (CurrentGardenMode(s) == GardenMode::Garden) {
    s.Use<ui::ICoupleMarketOpener>([](ui::ICoupleMarketOpener& m) { m.ShowOwnItems(kSeedTab); });
  } else {
    s.Use<ui::ISecretMarketOpener>([](ui::ISecretMarketOpener& m) { m.ShowOwnItems(kSeedTab); });
  }
}

void ActionController::ActionLoadImage(bool isShow) {
  ActionManager* actions = ActionManager::Instance(scene());
  // Puts the other buttons back to idle first. ResetAction calls this method again with false,
  // which skips this branch, so the two do not loop. Done later, it would undo the running look
  // set below.
  if (isShow && actions != nullptr) {
    actions->ResetAction();
  }
  if (imgActionText) {
    imgActionText->SetActive(isShow);
  }
  if (btnAction) {
    btnAction->SetInteractable(!isShow);
  }
  // The one-touch icon gives way while the action runs and returns with the idle look.
  if (actions != nullptr && actions->IsOneTouchItem && IsCare(actionState)) {
    ShowOneTouchIcon(!isShow);
  }
}

// Shown with the flag on gives the On icon and a running animator; shown with it off gives the Off
// icon and the plain sprite; hidden gives neither icon and the plain sprite.
void ActionController::ShowOneTouchIcon(bool isShow) {
  if (!IsCare(actionState)) {
    return;
  }
  const ActionManager* actions = ActionManager::Instance(scene());
  const bool flag = actions != nullptr && actions->OneTouchFlag(actionState);
  if (btnOneTouchOn) {
    btnOneTouchOn->SetActive(isShow && flag);
  }
  if (btnOneTouchOff) {
    btnOneTouchOff->SetActive(isShow && !flag);
  }
  if (animator) {
    animator->SetEnabled(isShow && flag);
  }
  if (image && (!isShow || !flag)) {
    image->SetSprite(spriteAction);
  }
}

}  // namespace bloomlet::field
