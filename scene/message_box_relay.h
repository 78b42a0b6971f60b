#pragma once

// The one message box as the access clients and the garden protocol see it.
// Every message goes to the scene's MessageBoxManager and is also raised on
// OnShown, so that a front end or a script can follow what the user is told.

#include <string>

#include "access/message_box.h"
#include "base/event.h"
#include "engine/ref.h"

namespace bloomlet::shell {
class MessageBoxManager;
}

namespace bloomlet::scene {

struct ShownMessage {
  std::string text;
  bool confirm = false;
  // Shown as an error (the error sound played first).
  bool error = false;
};

// Main thread only, like the box itself.
class MessageBoxRelay final : public access::IMessageBox {
 public:
  void SetBox(shell::MessageBoxManager* box);

  void ShowMessage(const std::string& szMsg, bool bConfirm) override;
  void ShowErrorMessage(const std::string& szMsg, bool bConfirm) override;
  void CloseMessage() override;

  bloomlet::Event<const ShownMessage&> OnShown;

 private:
  engine::Ref<shell::MessageBoxManager> box_;
};

}  // namespace bloomlet::scene
