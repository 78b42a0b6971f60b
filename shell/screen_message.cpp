#include "shell/screen_message.h"

#include "access/i_message_box.h"
#include "base/log.h"
#include "engine/scene.h"

namespace bloomlet::shell {

void ShowScreenMessage(const engine::Scene& scene, const std::string& text, bool confirm) {
  if (access::IMessageBox* box = scene.Find<access::IMessageBox>()) {
    box->ShowMessage(text, confirm);
  } else {
    Log::Warning("[Message Box] " + text);
  }
}

void ShowErrorScreenMessage(const engine::Scene& scene, const std::string& text, bool confirm) {
  if (access::IMessageBox* box = scene.Find<access::IMessageBox>()) {
    box->ShowErrorMessage(text, confirm);
  } else {
    Log::Warning("[Message Box] " + text);
  }
}

void CloseScreenMessage(const engine::Scene& scene) {
  if (access::IMessageBox* box = scene.Find<access::IMessageBox>()) {
    box->CloseMessage();
  }
}

}  // namespace bloomlet::shell
