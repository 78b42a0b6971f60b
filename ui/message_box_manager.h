#pragma once

#include <string>

#include "access/i_message_box.h"
#include "base/event.h"
#include "engine/ref.h"
#include "engine/singleton.h"

namespace bloomlet::engine {
class Node;
class Text;
}  // namespace bloomlet::engine

namespace bloomlet::ui {

// A message as the box showed it.
struct ShownMessage {
  std::string text;
  bool confirm = false;
  // Shown as an error (the error sound played first).
  bool error = false;
};

// The one message box through which every screen reports results and
// errors; it provides IMessageBox in its scene. Main thread only: work on a
// receive thread reaches it through the scene's dispatcher.
class MessageBoxManager : public engine::Singleton<MessageBoxManager>, public access::IMessageBox {
 public:
  engine::Ref<engine::Text> txtMessage;
  // The confirm button's node; its Button closes the box.
  engine::Ref<engine::Node> btnConfirm;
  // The panel shown and hidden: the first child of the manager's node unless
  // set.
  engine::Ref<engine::Node> messageBox;

  // Shows the box with `szMsg`, the confirm button exactly when `bConfirm`;
  // replaces the message shown.
  void ShowMessage(const std::string& szMsg, bool bConfirm) override;
  // Plays the error sound, then shows the message.
  void ShowErrorMessage(const std::string& szMsg, bool bConfirm) override;
  void CloseMessage() override;

  // Every message shown, as shown, so that a front end or a script can
  // follow what the user is told.
  bloomlet::Event<const ShownMessage&> OnShown;

  bool isShown() const;
  std::string message() const;

  void Start() override;

 protected:
  void OnAwake() override;
  void OnDestroyed() override;

 private:
  void Show(const ShownMessage& message);
  void Bind();
  engine::Node* Box();

  engine::Ref<engine::Node> boundButton_;
  bloomlet::Event<>::Token confirmToken_ = 0;
};

}  // namespace bloomlet::ui
