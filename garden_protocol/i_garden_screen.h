#pragma once

#include <cstdint>

namespace bloomlet::garden {

// What the garden handlers refresh on the garden controller. Main thread.
class IGardenScreen {
 public:
  virtual ~IGardenScreen() = default;
  virtual void LoadGarden() = 0;
  virtual void UpdateGardenRewardCount() = 0;
  virtual void UpdateGardenPoint() = 0;
  virtual void CheckPage2Garden() = 0;
  virtual void LoadSecretGarden() = 0;
  virtual void ReturnGarden() = 0;
  virtual void UpdateSecretGardenRewardCount() = 0;
  // Page 2 was bought.
  virtual void UnlockPage2Garden() = 0;
  // The server refused the secret garden entry or exit: the garden on screen
  // stays. Screens that never switch gardens ignore it.
  virtual void SecretGardenSwitchRefused() {}
  // A secret tile was opened; the position as the server sends it.
  virtual void SecretGardenExpansion(std::uint8_t /*xPos*/, std::uint8_t /*yPos*/) {}
};

}  // namespace bloomlet::garden
