#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/prefab.h"
#include "engine/ref.h"
#include "engine/singleton.h"
#include "field/bug.h"
#include "field/field_switches.h"
#include "field/worm_location.h"
#include "garden_protocol/i_bug_manager.h"

namespace bloomlet::engine {
struct AnimationSet;
struct Sprite;
}  // namespace bloomlet::engine

namespace bloomlet::field {

// The bugs of the page on screen on their ten lanes, made from the bug
// records and the server's spawns, kills and king worm news. The lanes are
// the WormLanes of the manager's node.
class BugManager : public engine::Singleton<BugManager>,
                   public garden::IBugManager,
                   public IBugHitting {
 public:
  static constexpr std::size_t kLaneCount = 10;

  std::vector<engine::Ref<Bug>> bugList;
  float bugSpeed = 0.6F;
  bool kingWormExist = false;
  bool kingWorm2Exist = false;
  engine::Prefab bugTemplate;
  std::shared_ptr<const engine::AnimationSet> kingBugAnimation;
  std::shared_ptr<const engine::Sprite> kingBugSprite;

  void ResetBug();
  void LoadGardenBugs(int page);
  void AddGardenBug(std::uint8_t byIndex, std::uint8_t byHP, std::uint8_t byPage, bool bIsKingWorm,
                    bool bIsNew) override;
  void KingWormFound(bool kingWorm1, bool kingWorm2) override;
  void RemoveBug(std::uint8_t byIndex, std::uint8_t page) override;
  void RemoveKingBug(std::uint8_t page) override;
  void EnableBugHit(bool enable);
  // IBugHitting
  void SetBugHitting(bool on) override { EnableBugHit(on); }

  void Start() override;

 protected:
  void OnAwake() override;
  void OnDestroyed() override;

 private:
  // Logs the first fault of the lanes; true when all ten are sound.
  bool CheckLanes() const;
  bool KingBugShown() const;
  bool KingBugOnScreen() const;
  void DestroyBug(std::vector<engine::Ref<Bug>>::iterator it);

  bool hitEnabled_ = false;
};

}  // namespace bloomlet::field
