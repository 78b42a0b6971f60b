/*
 * Swaps a pair of buttons on a press and tells the action manager to toggle one-touch care for
 * this button's action. Start hooks the click, and OnDestroy unhooks it with the saved token.
 */
#include "field/one_touch_toggle.h"

#include "base/log.h"
#include "engine/button.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "field/action_manager.h"

namespace bloomlet::field {

void OneTouchToggle::Start() {
  if (!btnOther) {
    Log::Warning("[One Touch Toggle] Button is not setup!");
  }
  button_ = node().GetComponent<engine::Button>();
  if (button_) {
    clickToken_ = button_->onClick.Add([this] { OnTogglePressed(); });
  }
}

void OneTouchToggle::OnDestroy() {
  // The handler captures this, so it must not outlive the component. Token 0 means that no handler
  // was added.
  if (button_ && clickToken_ != 0) {
    button_->onClick.Remove(clickToken_);
  }
}

void OneTouchToggle::OnTogglePressed() {
  node().SetActive(false);
  if (btnOther) {
    btnOther->SetActive(true);
  }
  if (ActionManager* actions = ActionManager::Instance(scene())) {
    actions->ToggleOneTouch(actionState);
  }
}

}  // namespace bloomlet::field
