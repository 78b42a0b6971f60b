/*
 * Walks a bug between two end points and turns a pointer release on it into a delayed hit request.
 * Begin starts the walk, Update moves the bug while isReady is true, and Pause clears that flag
 * and sets a timer to restore it. Turning, spawning and being hit all go through Pause, so they
 * share one named timer.
 */
#include "field/bug.h"

#include <cmath>

#include "engine/animator.h"
#include "engine/box_hit_area.h"
#include "engine/clock.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "field/action_manager.h"
#include "field/coupon_world_coords.h"
#include "field/field_context.h"
#include "field/field_sound.h"
#include "garden_protocol/i_garden_requests.h"

namespace bloomlet::field {

namespace {
constexpr const char* kReady = "BugReady";
constexpr const char* kHitBack = "BugHitBack";
constexpr const char* kHitRequest = "BugHitRequest";
}  // namespace

std::string Bug::NodeName(BugType type, std::uint8_t index, std::uint8_t hp) {
  return std::string(type == BugType::King ? "King Bug" : " Bug") +
         " [ID: " + std::to_string(index) + ", HP: " + std::to_string(hp) + "]";
}

void Bug::Trigger(const char* name) {
  if (animator) {
    animator->SetTrigger(name);
  }
}

void Bug::Pause(double seconds) {
  isReady = false;
  // Dropping the pending wake-up lets the latest pause win: a hit during the 0.05 s turn pause
  // still holds the bug for the full 1.5 s.
  CancelInvoke(kReady);
  Invoke(
      kReady, [this] { isReady = true; }, seconds);
}

void Bug::EnableHit(bool enable) {
  if (hitArea) {
    hitArea->SetEnabled(enable);
  }
}

void Bug::Begin(bool isNew) {
  if (isNew) {
    Trigger("SpawnRight");
    Pause(kSpawnPauseSeconds);
  } else {
    Trigger("MoveRight");
    isReady = true;
  }
}

void Bug::Update() {
  if (!isReady) {
    return;
  }
  engine::Node& self = node();
  engine::Vec3 position = self.position();
  const engine::Vec3 target = isRight ? endLocation : startLocation;
  const float dx = target.x - position.x;
  const float dy = target.y - position.y;
  if (std::sqrt(dx * dx + dy * dy) <= kTurnDistance) {
    isRight = !isRight;
    Trigger(isRight ? "MoveRight" : "MoveLeft");
    Pause(kTurnPauseSeconds);
    return;
  }
  // Scaling by frame time keeps the speed independent of frame rate: 0.6 units per second over a
  // 0.02 s frame gives a step of 0.012.
  const float step = bugSpeed * static_cast<float>(scene().clock().deltaTime());
  position.x += isRight ? step : -step;
  position.z = kDepth;
  self.SetPosition(position);
}

void Bug::OnPointerUp() {
  engine::Scene& s = scene();
  if (ActionManager* actions = ActionManager::Instance(s); actions && !actions->CanAction()) {
    return;
  }
  Trigger("Hit");
  PlayFieldSound(s, SoundEffect::BugHammering);
  Pause(kHitPauseSeconds);
  EnableHit(false);
  CancelInvoke(kHitBack);
  Invoke(
      kHitBack,
      [this] {
        // The action may have changed during the 1.5 s wait, so the hit area comes back only if
        // Bug is still chosen.
        if (CurrentAction(scene()) == ActionState::Bug) {
          EnableHit(true);
        }
      },
      kHitPauseSeconds);
  if (hitEffect) {
    hitEffect->SetActive(true);
  }
  // Fires at 1.0 s, inside the 1.5 s pause, so SendHit reads the position where the bug was
  // struck.
  Invoke(
      kHitRequest, [this] { SendHit(); }, kHitRequestSeconds);
}

void Bug::SendHit() {
  const bool king = bugType == BugType::King;
  const std::uint32_t x = ScreenXToCouponX(node().position().x);
  scene().Use<garden::IGardenRequests>([this, king, x](garden::IGardenRequests& r) {
    if (king) {
      r.SendKillKingWorm(x, kKingWormY, page);
    } else {
      r.SendHitBug(bugId, page);
    }
  });
}

}  // namespace bloomlet::field
