/*
 * Passes each message to the attached box, or to the warning log while none is set, and then
 * raises OnShown in both cases; closing without a box does nothing and raises no event.
 */
#include "scene/message_box_relay.h"

#include "base/log.h"
#include "shell/message_box_manager.h"

namespace bloomlet::scene {

void MessageBoxRelay::SetBox(shell::MessageBoxManager* box) {
  box_ = box;
}

void MessageBoxRelay::ShowMessage(const std::string& szMsg, bool bConfirm) {
  if (box_) {
    box_->ShowMessage(szMsg, bConfirm);
  } else {
    Log::Warning("[Message Box] " + szMsg);
  }
  OnShown(ShownMessage{szMsg, bConfirm, false});
}

void MessageBoxRelay::ShowErrorMessage(const std::string& szMsg, bool bConfirm) {
  if (box_) {
    box_->ShowErrorMessage(szMsg, bConfirm);
  } else {
    Log::Warning("[Message Box] " + szMsg);
  }
  OnShown(ShownMessage{szMsg, bConfirm, true});
}

void MessageBoxRelay::CloseMessage() {
  if (box_) {
    box_->CloseMessage();
  }
}

}  // namespace bloomlet::scene
