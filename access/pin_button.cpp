/*
 * Passes the key's digit to the scene's PinManager. Awake subscribes to the node's Button if there
 * is one, and OnPointerClick acts only when there is none, so one press is not registered twice.
 */
#include "access/pin_button.h"

#include "access/pin_manager.h"
#include "engine/button.h"
#include "engine/node.h"

namespace bloomlet::access {

void PinButton::Awake() {
  button_ = node().GetComponent<engine::Button>();
  if (button_ != nullptr) {
    token_ = button_->onClick.Add([this] { Register(); });
  }
}

void PinButton::OnDestroy() {
  if (button_ != nullptr) {
    button_->onClick.Remove(token_);
    button_ = nullptr;
  }
}

void PinButton::OnPointerClick() {
  if (button_ == nullptr) {
    Register();
  }
}

void PinButton::Register() const {
  if (auto* manager = PinManager::Instance(scene())) {
    manager->RegisterSecondPin(value);
  }
}

}  // namespace bloomlet::access
