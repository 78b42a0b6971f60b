#pragma once

// A small garden screen until the real one exists: it records every call the
// protocol and the access clients make on the garden screen, its background,
// the care action controller and the logout targets, and switches between
// the login screen and the garden.
//
//   LoadGarden    hides the login screen, closes the login server connection
//                 and the message box
//   RestoreLogin  shows the login screen again
//   logout        closes the garden session (then RestoreLogin)

#include <cstdint>
#include <string>
#include <vector>

#include "access/garden_screen.h"
#include "base/event.h"
#include "engine/ref.h"
#include "engine/singleton.h"
#include "garden_protocol/receivers.h"
#include "shell/logout_targets.h"

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::scene {

class GardenScreenStandIn final : public engine::Singleton<GardenScreenStandIn>,
                                  public garden::IGardenScreen,
                                  public garden::IBackgroundManager,
                                  public garden::IActionManager,
                                  public access::IGardenScreen,
                                  public shell::LogoutTargets {
 public:
  // Shown while no garden is loaded.
  engine::Ref<engine::Node> loginScreen;

  // Each call as "Name" or "Name(arguments)", in order; main thread.
  const std::vector<std::string>& calls() const { return calls_; }
  bloomlet::Event<const std::string&> OnCall;

  bool isGardenLoaded() const { return isGardenLoaded_; }
  std::uint32_t backgroundId() const { return backgroundId_; }
  bool oneTouchEnabled() const { return oneTouch_; }

  // garden::IGardenScreen (RestoreLogin is shared with access::IGardenScreen)
  void LoadGarden() override;
  void UpdateGardenRewardCount() override;
  void UpdateGardenPoint() override;
  void CheckPage2Garden() override;
  void RestoreLogin() override;
  // garden::IBackgroundManager
  void ChangeGardenBackground(std::uint32_t itemSN, bool showMessage) override;
  // garden::IActionManager (ResetActionState is shared with the others)
  void EnableOneTouch(bool enable) override;
  void ResetActionState() override;
  // access::IGardenScreen (CloseMenu is shared with LogoutTargets)
  void UpdateCouplePoint() override;
  void LoadCoupleLevelSprite() override;
  void CloseMenu() override;
  // shell::LogoutTargets
  void DisconnectGardenServer() override;

 private:
  void Record(std::string call);

  std::vector<std::string> calls_;
  bool isGardenLoaded_ = false;
  std::uint32_t backgroundId_ = 0;
  bool oneTouch_ = false;
};

}  // namespace bloomlet::scene
