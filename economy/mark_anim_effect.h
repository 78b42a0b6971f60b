#pragma once

#include "engine/component.h"

namespace bloomlet::economy {

// On the sparkle of a partner's mark animation: its end lights the love
// check's heart.
class MarkAnimEffect : public engine::Component {
 public:
  void FinishAnimation();
};

}  // namespace bloomlet::economy
