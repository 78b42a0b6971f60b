/*
 * Works the login screen's widgets as a small state machine, one Advance call a frame. A call
 * either takes the current step and returns true, or finds its widget not shown yet and breaks out
 * to the timeout check at the end. A refused press or text, or too long a wait, leads through Fail
 * to Failed, which is final, as Done is.
 */
#include "apps/bloomlet/auto_login.h"

#include <utility>

#include "engine/widget_driver.h"

namespace bloomlet::desktop {

namespace {
constexpr const char* kLoginPanel = "LoginField";
}

AutoLogin::AutoLogin(std::string user, std::string password, double timeoutSeconds)
    : user_(std::move(user)), password_(std::move(password)), timeoutSeconds_(timeoutSeconds) {}

bool AutoLogin::Fail(std::string error) {
  error_ = std::move(error);
  step_ = Step::Failed;
  return false;
}

bool AutoLogin::Advance(engine::Scene& scene, double now) {
  switch (step_) {
    case Step::PressLogin:
      // The login buttons themselves may not be up in the first frames.
      if (!engine::IsShown(scene, "BtnLogin")) {
        break;
      }
      if (const engine::DriveResult pressed = engine::PressButton(scene, "BtnLogin"); !pressed) {
        return Fail(pressed.error);
      }
      step_ = Step::WaitForPanel;
      // Restarts the clock so that the panel gets the full timeout: with 60 s, a button pressed at
      // 50 s leaves the panel until 110 s.
      waitingSince_ = now;
      return true;
    case Step::WaitForPanel:
      if (!engine::IsShown(scene, kLoginPanel)) {
        break;
      }
      step_ = Step::Type;
      return true;
    case Step::Type:
      for (const engine::DriveResult& typed : {engine::TypeText(scene, "Username", user_),
                                               engine::TypeText(scene, "Password", password_),
                                               engine::PressButton(scene, "BtnLoginConfirm")}) {
        if (!typed) {
          return Fail(typed.error);
        }
      }
      step_ = Step::Done;
      return true;
    case Step::Done:
      return true;
    case Step::Failed:
      return false;
  }
  // Negative means that no wait has begun; the first frame without the button starts it.
  if (waitingSince_ < 0) {
    waitingSince_ = now;
  }
  if (now - waitingSince_ > timeoutSeconds_) {
    return Fail(step_ == Step::PressLogin ? "the login button did not appear"
                                          : "the user name and password panel did not appear");
  }
  return true;
}

}  // namespace bloomlet::desktop
