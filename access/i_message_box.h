#pragma once

#include <string>

namespace bloomlet::access {

// The one message box every screen reports through; the message box manager
// provides it in its scene. Main thread only: code on a receive thread
// reaches it through the scene's dispatcher.
class IMessageBox {
 public:
  virtual ~IMessageBox() = default;
  // Shows `szMsg`, replacing any message shown; the confirm button is shown
  // exactly when `bConfirm`.
  virtual void ShowMessage(const std::string& szMsg, bool bConfirm) = 0;
  // Plays the error sound, then ShowMessage.
  virtual void ShowErrorMessage(const std::string& szMsg, bool bConfirm) = 0;
  virtual void CloseMessage() = 0;
};

}  // namespace bloomlet::access
