/*
 * Keeps bugList in step with the garden page on screen. LoadGardenBugs rebuilds the list from the
 * garden records and the two king flags, while AddGardenBug, KingWormFound, RemoveBug and
 * RemoveKingBug apply single changes. Spawning goes through AddGardenBug, which checks the page,
 * template, lanes and index before it makes a node. Hit state is held in the manager as well as on
 * the bugs, so that later spawns match the ones already there.
 */
#include "field/bug_manager.h"

#include <algorithm>
#include <string>

#include "base/log.h"
#include "engine/animator.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "field/field_context.h"
#include "garden_protocol/garden_server_manager.h"

namespace bloomlet::field {

namespace {

constexpr const char* kNoTemplate = "[Bug Manager] Bug Prefab is not setup!";

std::string LaneFault(std::size_t index, const char* what) {
  return "[Bug Manager] Please check Bug Spawn [" + std::to_string(index) + "] " + what + "!";
}

}  // namespace

void BugManager::OnAwake() {
  scene().Provide<garden::IBugManager>(this);
  scene().Provide<IBugHitting>(this);
}

void BugManager::OnDestroyed() {
  scene().Withdraw<garden::IBugManager>(this);
  scene().Withdraw<IBugHitting>(this);
}

void BugManager::Start() {
  if (!bugTemplate) {
    Log::Warning(kNoTemplate);
  }
  CheckLanes();
  ResetBug();
}

// Stops at the first fault. AddGardenBug runs this before each spawn, which is what lets it use
// the WormLanes component and both lane points without null checks of its own.
bool BugManager::CheckLanes() const {
  const WormLanes* lanes = node().GetComponent<WormLanes>();
  if (lanes == nullptr || lanes->wormLocation.size() != kLaneCount) {
    Log::Warning("[Bug Manager] Please check Bug Spawn Location!");
    return false;
  }
  for (std::size_t i = 0; i < kLaneCount; ++i) {
    const WormLocation& lane = lanes->wormLocation[i];
    if (lane.byID != i) {
      Log::Warning(LaneFault(i, "ID"));
      return false;
    }
    if (!lane.startPoint || !lane.endPoint) {
      Log::Warning(LaneFault(i, "Location"));
      return false;
    }
  }
  return true;
}

void BugManager::ResetBug() {
  for (const auto& bug : bugList) {
    if (bug) {
      scene().Destroy(bug->node());
    }
  }
  bugList.clear();
}

// Each flag belongs to one page: kingWormExist to page 0, kingWorm2Exist to page 1. On another
// page the result is false whatever the flags hold.
bool BugManager::KingBugOnScreen() const {
  const std::int32_t page = GardenPageOnScreen(scene());
  return (page == 0 && kingWormExist) || (page == 1 && kingWorm2Exist);
}

void BugManager::LoadGardenBugs(int page) {
  ResetBug();
  if (const auto* garden = garden::GardenServerManager::Instance(scene())) {
    // The loop walks a copy, so a change to myBugData while bugs are being added cannot invalidate
    // the iteration.
    const std::vector<garden::GardenBugInfo> records = garden->myBugData;
    for (const auto& bug : records) {
      if (bug.byGardenPage == page) {
        AddGardenBug(bug.BugIndex, bug.BugHP, bug.byGardenPage, false, false);
      }
    }
  }
  // The king is spawned from the flags with fixed values, index 0 and HP 1, so it walks lane 0,
  // the same lane as a normal bug with index 0.
  if (KingBugOnScreen()) {
    AddGardenBug(0, 1, static_cast<std::uint8_t>(GardenPageOnScreen(scene())), true, false);
  }
}

bool BugManager::KingBugShown() const {
  return std::ranges::any_of(
      bugList, [](const engine::Ref<Bug>& bug) { return bug && bug->bugType == BugType::King; });
}

void BugManager::AddGardenBug(std::uint8_t byIndex, std::uint8_t byHP, std::uint8_t byPage,
                              bool bIsKingWorm, bool bIsNew) {
  if (!IsPageOnScreen(scene(), byPage)) {
    return;
  }
  if (!bugTemplate) {
    Log::Warning(kNoTemplate);
    return;
  }
  if (!CheckLanes()) {
    return;
  }
  // Indexes 0 to 9 have a lane; 10 and above would read past the end of wormLocation.
  if (byIndex >= kLaneCount) {
    Log::Warning("[Bug Manager] Bug index " + std::to_string(byIndex) + " has no lane");
    return;
  }
  // KingWormFound can report a king that is already walking, so a second one is refused here.
  if (bIsKingWorm && KingBugShown()) {
    return;
  }
  const BugType type = bIsKingWorm ? BugType::King : BugType::Normal;
  engine::Node& bugNode = bugTemplate.Instantiate(node());
  bugNode.SetName(Bug::NodeName(type, byIndex, byHP));
  Bug* bug = bugNode.GetComponent<Bug>();
  if (bug == nullptr) {
    Log::Warning("[Bug Manager] Bug Component is not setup in Bug Prefab!");
    scene().Destroy(bugNode);
    return;
  }
  const WormLocation& lane = node().GetComponent<WormLanes>()->wormLocation[byIndex];
  bug->bugType = type;
  bug->bugId = byIndex;
  bug->page = byPage;
  bug->bugHP = byHP;
  bug->bugSpeed = bugSpeed;
  const engine::Vec3 start = lane.startPoint->position();
  const engine::Vec3 end = lane.endPoint->position();
  // Both ends take the bug depth of -0.5 in place of the lane points' own z, matching the z that
  // Bug::Update writes on each step.
  bug->startLocation = {start.x, start.y, Bug::kDepth};
  bug->endLocation = {end.x, end.y, Bug::kDepth};
  bugNode.SetPosition(bug->startLocation);
  if (bIsKingWorm && kingBugAnimation && bug->animator) {
    bug->animator->SetController(kingBugAnimation);
  }
  if (bIsKingWorm && kingBugSprite && bug->picture) {
    bug->picture->SetSprite(kingBugSprite);
  }
  // The new bug takes the current hit state, so one that appears while hitting is on can be struck
  // without another EnableBugHit call.
  bug->EnableHit(hitEnabled_);
  bug->Begin(bIsNew);
  bugList.emplace_back(bug);
}

void BugManager::KingWormFound(bool kingWorm1, bool kingWorm2) {
  kingWormExist = kingWorm1;
  kingWorm2Exist = kingWorm2;
  if (KingBugOnScreen()) {
    AddGardenBug(0, 1, static_cast<std::uint8_t>(GardenPageOnScreen(scene())), true, false);
  }
}

// Needs an iterator to an element, not end(). The erase invalidates it, so callers must not use it
// afterwards.
void BugManager::DestroyBug(std::vector<engine::Ref<Bug>>::iterator it) {
  if (*it) {
    scene().Destroy((*it)->node());
  }
  bugList.erase(it);
}

void BugManager::RemoveBug(std::uint8_t byIndex, std::uint8_t page) {
  if (!IsPageOnScreen(scene(), page)) {
    return;
  }
  // The type is compared as well as the id because the king also carries id 0: RemoveBug(0, page)
  // must leave it walking.
  const auto it = std::ranges::find_if(bugList, [byIndex](const engine::Ref<Bug>& bug) {
    return bug && bug->bugType == BugType::Normal && bug->bugId == byIndex;
  });
  if (it != bugList.end()) {
    DestroyBug(it);
  }
}

void BugManager::RemoveKingBug(std::uint8_t page) {
  // Clearing the flag keeps the next LoadGardenBugs from bringing the king back.
  if (page == 1) {
    kingWorm2Exist = false;
  } else if (page == 0) {
    kingWormExist = false;
  }
  const auto it = std::ranges::find_if(
      bugList, [](const engine::Ref<Bug>& bug) { return bug && bug->bugType == BugType::King; });
  if (it != bugList.end()) {
    DestroyBug(it);
  }
}

void BugManager::EnableBugHit(bool enable) {
  hitEnabled_ = enable;
  for (const auto& bug : bugList) {
    if (bug) {
      bug->EnableHit(enable);
    }
  }
}

}  // namespace bloomlet::field
