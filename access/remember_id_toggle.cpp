#include "access/remember_id_toggle.h"

#include "base/log.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/stored_settings.h"

namespace bloomlet::access {

void RememberIDToggle::Start() {
  btnImage = node().GetComponent<engine::Image>();
  if (btnImage == nullptr) {
    Log::Error("[Remember ID] Image component not found!");
    return;
  }
  rememberID = scene().settings().GetInt("remember_id") > 0;
  ShowState();
}

void RememberIDToggle::OnPointerClick() {
  rememberID = !rememberID;
  scene().settings().SetInt("remember_id", rememberID ? 1 : 0);
  ShowState();
}

void RememberIDToggle::ShowState() {
  if (btnImage != nullptr) {
    btnImage->SetColor({1, 1, 1, rememberID ? 1.0f : 0.0f});
  }
}

}  // namespace bloomlet::access
