#pragma once

#include <cstdint>
#include <memory>

#include "engine/component.h"
#include "engine/prefab.h"
#include "engine/ref.h"

namespace bloomlet::engine {
class Animator;
class Image;
class Node;
}  // namespace bloomlet::engine

namespace bloomlet::economy {

// The love check's reward view: a good with its count, or couple points.
class MarkReward : public engine::Component {
 public:
  engine::Ref<engine::Node> couplePointDigits;
  engine::Ref<engine::Node> itemDigitsParent;
  engine::Ref<engine::Node> itemDigits;
  engine::Prefab digitTemplate;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Image> picture;

  void ShowReward(std::uint16_t itemSN, std::uint16_t qty);
  // Empties `parent` and draws `value` in it, one digit copy per character.
  void LoadNumber(engine::Node& parent, std::uint32_t value);
};

}  // namespace bloomlet::economy
