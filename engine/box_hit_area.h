#pragma once

#include "engine/component.h"
#include "engine/vec.h"

namespace bloomlet::engine {

// A box around the node's world position (plus `offset`), `size` in local
// units scaled by the node's world scale, that takes pointer events for the
// components of its node (see Input).
class BoxHitArea : public Component {
 public:
  BoxHitArea() = default;
  explicit BoxHitArea(Vec2 size, Vec2 offset = {}) : size_(size), offset_(offset) {}

  Vec2 size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset) { offset_ = offset; }
  // Higher orders take the pointer first where areas overlap.
  int order() const { return order_; }
  void SetOrder(int order) { order_ = order; }

  bool Contains(Vec2 world) const;

  void OnEnable() final;
  void OnDisable() final;

 private:
  Vec2 size_{1, 1};
  Vec2 offset_;
  int order_ = 0;
};

}  // namespace bloomlet::engine
