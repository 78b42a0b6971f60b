#pragma once

// A small garden screen until the real one exists: it records every call the
// protocol and the access clients make on the garden screen, its background,
// the care action controller and the logout targets, and switches between
// the login screen and the garden. It provides each of those interfaces in
// its scene while it lives.
//
//   LoadGarden    hides the login screen, closes the login server connection
//                 and the message box
//   RestoreLogin  shows the login screen again

#include <cstdint>
#include <string>
#include <vector>

#include "access/action_manager.h"
#include "access/couple_point_view.h"
#include "access/login_restorer.h"
#include "access/menu_manager.h"
#include "base/event.h"
#include "engine/ref.h"
#include "engine/singleton.h"
#include "garden_protocol/background_manager.h"
#include "garden_protocol/garden_screen.h"

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::scene {

class GardenScreenStandIn final : public engine::Singleton<GardenScreenStandIn>,
                                  public garden::IGardenScreen,
                                  public garden::IBackgroundManager,
                                  public access::IActionManager,
                                  public access::ICouplePointView,
                                  public access::ILoginRestorer,
                                  public access::IMenuManager {
 public:
  // Shown while no garden is loaded.
  engine::Ref<engine::Node> loginScreen;

  // Each call as "Name" or "Name(arguments)", in order; main thread.
  const std::vector<std::string>& calls() const { return calls_; }
  bloomlet::Event<const std::string&> OnCall;

  bool isGardenLoaded() const { return isGardenLoaded_; }
  std::uint32_t backgroundId() const { return backgroundId_; }
  bool oneTouchEnabled() const { return oneTouch_; }

  void LoadGarden() override;
  void UpdateGardenRewardCount() override;
  void UpdateGardenPoint() override;
  void CheckPage2Garden() override;
  void RestoreLogin() override;
  void ChangeGardenBackground(std::uint32_t itemSN, bool showMessage) override;
  void EnableOneTouch(bool enable) override;
  void ResetActionState() override;
  void UpdateCouplePoint() override;
  void LoadCoupleLevelSprite() override;
  void CloseMenu() override;

 protected:
  void OnAwake() override;
  void OnDestroyed() override;

 private:
  void Record(std::string call);

  std::vector<std::string> calls_;
  bool isGardenLoaded_ = false;
  std::uint32_t backgroundId_ = 0;
  bool oneTouch_ = false;
};

}  // namespace bloomlet::scene
