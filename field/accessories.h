#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/ref.h"

namespace bloomlet::engine {
class Animator;
class Node;
class SpriteRenderer;
}  // namespace bloomlet::engine

namespace bloomlet::field {

// One placed accessory. It sits in a child of the accessory node (tagged
// "Accessory").
class Accessories : public engine::Component {
 public:
  // The accessory of an accessory node, or null.
  static Accessories* Of(const engine::Node& accessoryNode);

  std::uint32_t ItemSN = 0;
  std::uint8_t FieldItemID = 0;
  std::uint8_t XPos = 0;
  std::uint8_t YPos = 0;
  std::uint8_t Page = 0;
  std::uint8_t Moving = 0;
  std::uint8_t MovingGender = 0;

  // Parts (authoring data).
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::SpriteRenderer> picture;
  engine::Ref<engine::Node> moveEffect;
  engine::Ref<engine::Node> moveEffectSmall;

  // Sets up the look from the catalogue entry of ItemSN.
  void CheckAccessoriesAnimation();
  void ToggleMoveEffect(bool bOn);
};

}  // namespace bloomlet::field
