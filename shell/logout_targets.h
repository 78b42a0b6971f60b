#pragma once

namespace bloomlet::shell {

// What the settings panel and logout reach in the garden screen. The garden
// screen registers its implementation with
// scene.SetInstance<shell::LogoutTargets>(this) and clears it when it goes.
class LogoutTargets {
 public:
  virtual ~LogoutTargets() = default;
  // Closes the side menu (MenuManager.CloseMenu).
  virtual void CloseMenu() = 0;
  // Ends the current care action with notice (ActionManager.ResetActionState).
  virtual void ResetActionState() = 0;
  // Closes the garden server session (GardenServerManager).
  virtual void DisconnectGardenServer() = 0;
  // Back to the login screen (GardenManager.RestoreLogin).
  virtual void RestoreLogin() = 0;
};

}  // namespace bloomlet::shell
