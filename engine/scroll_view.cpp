/*
 * Clamps each scroll axis by itself, so (1.5, -0.2) is stored as (1, 0).
 */
#include "engine/scroll_view.h"

#include <algorithm>

namespace bloomlet::engine {

void ScrollView::SetNormalizedPosition(Vec2 position) {
  position_ = {std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, 0.0f, 1.0f)};
}

}  // namespace bloomlet::engine
