#pragma once

#include "engine/component.h"

namespace bloomlet::economy {

// On a partner's mark animation: its end lights the love check's heart.
class MarkItemAnim : public engine::Component {
 public:
  void FinishAnimation();
};

}  // namespace bloomlet::economy
