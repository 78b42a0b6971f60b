#pragma once

#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/vec.h"

namespace bloomlet::engine {
class Animator;
class BoxHitArea;
class Node;
class SpriteRenderer;
}  // namespace bloomlet::engine

namespace bloomlet::field {

enum class BugType { Normal = 0, King = 1 };

// One bug walking back and forth along its lane; the user hammers it while
// the Bug action is chosen.
class Bug : public engine::Component {
 public:
  static constexpr float kDepth = -0.5F;
  static constexpr float kTurnDistance = 0.1F;
  static constexpr double kSpawnPauseSeconds = 0.9;
  static constexpr double kTurnPauseSeconds = 0.05;
  static constexpr double kHitPauseSeconds = 1.5;
  static constexpr double kHitRequestSeconds = 1.0;
  // The king bug reports its position at this fixed y.
  static constexpr std::uint32_t kKingWormY = 4;

  // "King Bug [ID: 0, HP: 1]" or " Bug [ID: 4, HP: 3]".
  static std::string NodeName(BugType type, std::uint8_t index, std::uint8_t hp);

  BugType bugType = BugType::Normal;
  std::uint8_t bugId = 0;
  std::uint8_t bugHP = 0;
  std::uint8_t page = 0;
  engine::Vec3 startLocation;
  engine::Vec3 endLocation;
  bool isReady = false;
  bool isRight = true;
  // Walking speed in world units per second, from the manager.
  float bugSpeed = 0.6F;

  // Parts (authoring data).
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::SpriteRenderer> picture;
  engine::Ref<engine::BoxHitArea> hitArea;
  engine::Ref<engine::Node> hitEffect;

  // Stops walking for `seconds`.
  void Pause(double seconds);
  void EnableHit(bool enable);
  // A freshly spawned bug rises first; a loaded one walks at once.
  void Begin(bool isNew);

  void Update() override;
  void OnPointerUp() override;

 private:
  void Trigger(const char* name);
  void SendHit();
};

}  // namespace bloomlet::field
