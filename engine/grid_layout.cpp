/*
 * Turns child order into local positions: one pass gathers the active children, so inactive ones
 * leave no gap, and a second places them.
 */
#include "engine/grid_layout.h"

#include <vector>

#include "engine/node.h"

namespace bloomlet::engine {

void GridLayout::Arrange() {
  std::vector<Node*> cells;
  for (Node* child : node().children()) {
    if (child->activeSelf()) {
      cells.push_back(child);
    }
  }
  if (cells.empty()) {
    return;
  }
  const int count = static_cast<int>(cells.size());
  const int columns = count < columns_ ? count : columns_;
  const int rows = (count + columns_ - 1) / columns_;
  const float stepX = cellSize_.x + spacing_.x;
  const float stepY = cellSize_.y + spacing_.y;
  // Five children, three columns and steps of 70 make two rows with left -70 and top 35, so child
  // 4 lands at (0, -35).
  const float left = -(static_cast<float>(columns) - 1) * stepX / 2;
  const float top = (static_cast<float>(rows) - 1) * stepY / 2;
  for (int i = 0; i < count; ++i) {
    const Vec3 at{left + static_cast<float>(i % columns_) * stepX,
                  top - static_cast<float>(i / columns_) * stepY, 0};
    cells[static_cast<std::size_t>(i)]->SetLocalPosition(at);
  }
}

}  // namespace bloomlet::engine
