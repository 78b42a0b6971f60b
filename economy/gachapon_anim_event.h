#pragma once

#include "engine/component.h"

namespace bloomlet::economy {

// On the spin animations' objects: their end events reach the slot machine.
class GachaponAnimEvent : public engine::Component {
 public:
  void FinishAnimation();
  void FinishGoldenAnimation();
};

}  // namespace bloomlet::economy
