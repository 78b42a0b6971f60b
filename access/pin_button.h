#pragma once

#include <cstdint>

#include "base/event.h"
#include "engine/component.h"

namespace bloomlet::engine {
class Button;
}

namespace bloomlet::access {

// One digit key of the second-PIN keypad. With a Button on its node the key
// follows the button's clicks; without one, taps on the node.
class PinButton : public engine::Component {
 public:
  PinButton() = default;
  explicit PinButton(std::int32_t digit) : value(digit) {}

  std::int32_t value = 0;

  void Awake() override;
  void OnDestroy() override;
  void OnPointerClick() override;

 private:
  void Register() const;

  engine::Button* button_ = nullptr;
  Event<>::Token token_ = 0;
};

}  // namespace bloomlet::access
