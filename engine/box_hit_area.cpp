/*
 * Tests points against an axis-aligned box in world space, and has the scene's input know the area
 * from OnEnable until OnDisable.
 */
#include "engine/box_hit_area.h"

#include <cmath>

#include "engine/input.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace bloomlet::engine {

bool BoxHitArea::Contains(Vec2 world) const {
  const Vec3 scale = node().lossyScale();
  const Vec3 pos = node().position();
  const float cx = pos.x + offset_.x * scale.x;
  const float cy = pos.y + offset_.y * scale.y;
  // A mirrored node has a negative scale; the absolute value keeps the box from turning inside
  // out.
  const float hw = std::fabs(size_.x * scale.x) / 2;
  const float hh = std::fabs(size_.y * scale.y) / 2;
  return world.x >= cx - hw && world.x <= cx + hw && world.y >= cy - hh && world.y <= cy + hh;
}

void BoxHitArea::OnEnable() {
  scene().input().Register(*this);
}

void BoxHitArea::OnDisable() {
  scene().input().Unregister(*this);
}

}  // namespace bloomlet::engine
