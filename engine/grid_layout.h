#pragma once

#include "engine/component.h"
#include "engine/vec.h"

namespace bloomlet::engine {

// Places the active children of its node on a grid, in child order, row by
// row from the top left, the whole grid centred on the node. Children that
// are moved in or out take their place in the next frame.
class GridLayout : public Component {
 public:
  GridLayout() = default;
  GridLayout(Vec2 cellSize, Vec2 spacing, int columns)
      : cellSize_(cellSize), spacing_(spacing), columns_(columns < 1 ? 1 : columns) {}

  Vec2 cellSize() const { return cellSize_; }
  Vec2 spacing() const { return spacing_; }
  int columns() const { return columns_; }
  // Positions the children now.
  void Arrange();
  void Update() override { Arrange(); }

 private:
  Vec2 cellSize_{60, 60};
  Vec2 spacing_{10, 10};
  int columns_ = 3;
};

}  // namespace bloomlet::engine
