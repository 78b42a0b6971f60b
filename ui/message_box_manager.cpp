/*
 * Shows and hides one panel for messages from the whole scene. Plain and error messages meet in
 * Show, which sets the text and button, activates the panel and then raises OnShown. Box finds the
 * panel and Bind keeps the confirm handler on the current button; both run again on later calls,
 * so references may be set late.
 */
#include "ui/message_box_manager.h"

#include "base/log.h"
#include "engine/button.h"
#include "engine/node.h"
#include "engine/text.h"
#include "engine/text_fit.h"
#include "ui/audio_manager.h"
#include "ui/sound_effect.h"

namespace bloomlet::ui {

namespace {
constexpr const char* kTag = "[Message Box Manager] ";
}

engine::Node* MessageBoxManager::Box() {
  if (!messageBox && node().childCount() > 0) {
    messageBox = &node().GetChild(0);
  }
  return messageBox.get();
}

// Keeps at most one click handler. confirmToken_ belongs to boundButton_, so the old handler is
// removed before the new button is recorded. A node without a Button leaves boundButton_ null, and
// the next call tries again.
void MessageBoxManager::Bind() {
  engine::Node* button = btnConfirm.get();
  if (button == boundButton_.get()) {
    return;
  }
  if (engine::Node* old = boundButton_.get()) {
    if (auto* b = old->GetComponent<engine::Button>()) {
      b->onClick.Remove(confirmToken_);
    }
  }
  boundButton_ = nullptr;
  if (button == nullptr) {
    return;
  }
  if (auto* b = button->GetComponent<engine::Button>()) {
    confirmToken_ = b->onClick.Add([this] { CloseMessage(); });
    boundButton_ = button;
  }
}

void MessageBoxManager::OnAwake() {
  scene().Provide<access::IMessageBox>(this);
  if (engine::Node* box = Box()) {
    box->SetActive(false);
  }
  Bind();
}

void MessageBoxManager::Start() {
  if (!txtMessage) {
    Log::Warning(std::string(kTag) + "Message Text is not setup!");
  }
  if (!btnConfirm) {
    Log::Warning(std::string(kTag) + "Confirm Button is not setup!");
  }
  if (Box() == nullptr) {
    Log::Warning(std::string(kTag) + "Message Box is not setup!");
  }
  Bind();
}

void MessageBoxManager::OnDestroyed() {
  scene().Withdraw<access::IMessageBox>(this);
  // Clearing the button first makes Bind remove the handler, which captures this object.
  btnConfirm = nullptr;
  Bind();
}

void MessageBoxManager::ShowMessage(const std::string& szMsg, bool bConfirm) {
  Show(ShownMessage{szMsg, bConfirm, false});
}

void MessageBoxManager::Show(const ShownMessage& message) {
  Bind();
  if (txtMessage) {
    txtMessage->SetText(message.text);
  }
  if (btnConfirm) {
    btnConfirm->SetActive(message.confirm);
  }
  if (engine::Node* box = Box()) {
    box->SetActive(true);
    // Fitted only after the new text is set, since the size depends on it.
    if (auto* fit = box->GetComponent<engine::TextFit>()) {
      fit->Fit();
    }
  }
  OnShown(message);
}

void MessageBoxManager::ShowErrorMessage(const std::string& szMsg, bool bConfirm) {
  if (AudioManager* audio = AudioManager::Instance(scene())) {
    audio->PlaySound(SoundEffect::GardenError);
  }
  Show(ShownMessage{szMsg, bConfirm, true});
}

void MessageBoxManager::CloseMessage() {
  if (engine::Node* box = Box()) {
    box->SetActive(false);
  }
}

bool MessageBoxManager::isShown() const {
  return messageBox && messageBox->activeSelf();
}

std::string MessageBoxManager::message() const {
  return txtMessage ? txtMessage->text() : std::string();
}

}  // namespace bloomlet::ui
