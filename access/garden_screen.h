#pragma once

namespace bloomlet::access {

// What the access clients need from the garden screens: the garden
// controller, its menu and the care action controller. Main thread only; the
// clients queue these through the dispatcher. The scene registers the
// implementation with scene.SetInstance<IGardenScreen>(…) and clears it
// before the implementation goes away.
class IGardenScreen {
 public:
  virtual ~IGardenScreen() = default;
  // Back to the login screen.
  virtual void RestoreLogin() = 0;
  virtual void UpdateCouplePoint() = 0;
  virtual void LoadCoupleLevelSprite() = 0;
  // Closes the garden menu.
  virtual void CloseMenu() = 0;
  // Ends the care action in hand, telling the server.
  virtual void ResetActionState() = 0;
};

}  // namespace bloomlet::access
