#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "access/i_message_box.h"
#include "base/dispatcher.h"
#include "base/log.h"
#include "base/owner_token.h"
#include "engine/scene.h"
#include "engine/singleton.h"

namespace bloomlet::access {

// Base of the access components: a per-scene singleton with a guarded path to
// the main thread and the scene's message box.
template <typename T>
class ClientComponent : public engine::Singleton<T> {
 protected:
  // Queues `fn` on the scene's main-thread queue; any thread. It is dropped
  // if this component is gone by the time the queue runs.
  void Post(std::function<void()> fn) const {
    owner_.InvokeUnlessGone(this->dispatcher(), std::move(fn));
  }

  // Main thread. Logged when the scene has no message box.
  void ShowMessage(const std::string& text, bool bConfirm) const {
    if (IMessageBox* box = this->scene().template Find<IMessageBox>()) {
      box->ShowMessage(text, bConfirm);
    } else {
      Log::Warning("[Message Box] " + text);
    }
  }
  void ShowErrorMessage(const std::string& text, bool bConfirm) const {
    if (IMessageBox* box = this->scene().template Find<IMessageBox>()) {
      box->ShowErrorMessage(text, bConfirm);
    } else {
      Log::Warning("[Message Box] " + text);
    }
  }
  // Any thread: queues the message.
  void PostMessage(std::string text, bool bConfirm) const {
    Post([this, text = std::move(text), bConfirm] { ShowMessage(text, bConfirm); });
  }

 public:
  void OnDestroy() override {
    owner_.Release();
    engine::Singleton<T>::OnDestroy();
  }

 private:
  OwnerToken owner_;
};

}  // namespace bloomlet::access
