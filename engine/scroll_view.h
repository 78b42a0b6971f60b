#pragma once

#include "engine/component.h"
#include "engine/vec.h"

namespace bloomlet::engine {

class Node;

// A scrolled list: `content` holds the rows; the scroll position is
// normalized, 0 to 1 on each axis (vertical 1 = top).
class ScrollView : public Component {
 public:
  Node* content = nullptr;
  bool horizontal = false;
  bool vertical = true;

  Vec2 normalizedPosition() const { return position_; }
  void SetNormalizedPosition(Vec2 position);
  float verticalNormalizedPosition() const { return position_.y; }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({position_.x, y}); }

 private:
  Vec2 position_{0, 1};
};

}  // namespace bloomlet::engine
