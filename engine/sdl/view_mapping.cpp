/*
 * Fits the design's aspect into the drawable area and converts points between world units and
 * y-down drawable pixels. Both conversions pass through screen coordinates measured up from the
 * viewport's bottom left, so ToPixels and ToWorld apply the same offset and flip in opposite
 * directions and must be changed together.
 */
#include "engine/sdl/view_mapping.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/scene.h"

namespace bloomlet::engine::sdl {

PixelRect Letterbox(int drawableWidth, int drawableHeight, Vec2 designSize) {
  if (drawableWidth < 1 || drawableHeight < 1 || designSize.x <= 0 || designSize.y <= 0) {
    return {0, 0, drawableWidth > 0 ? drawableWidth : 1, drawableHeight > 0 ? drawableHeight : 1};
  }
  const double aspect = static_cast<double>(designSize.x) / designSize.y;
  int w = drawableWidth;
  int h = static_cast<int>(std::lround(w / aspect));
  // A 1600x720 area with a 1280x720 design first gives h = 900, which is too tall, so h becomes
  // 720 and w 1280, centred at x = 160.
  if (h > drawableHeight) {
    h = drawableHeight;
    w = static_cast<int>(std::lround(h * aspect));
  }
  w = w < 1 ? 1 : w;
  h = h < 1 ? 1 : h;
  return {(drawableWidth - w) / 2, (drawableHeight - h) / 2, w, h};
}

ViewMapping::ViewMapping(const Scene& scene, PixelRect viewport)
    : ViewMapping(Camera::main(scene), viewport) {}

ViewMapping::ViewMapping(const Camera* camera, PixelRect viewport)
    : camera_(camera), viewport_(viewport) {
  if (camera_ != nullptr) {
    // A viewport 720 pixels high and an orthographic size of 5 give 72 pixels per unit.
    pixelsPerUnit_ = static_cast<float>(viewport_.h) / (2 * camera_->orthographicSize());
  }
}

Vec2 ViewMapping::ToPixels(Vec2 world) const {
  Vec2 screen = world;
  if (camera_ != nullptr) {
    const Vec3 s = camera_->WorldToScreen({world.x, world.y, 0});
    screen = {s.x, s.y};
  }
  return {static_cast<float>(viewport_.x) + screen.x,
          static_cast<float>(viewport_.y + viewport_.h) - screen.y};
}

Vec2 ViewMapping::ToWorld(Vec2 pixels) const {
  const Vec2 screen{pixels.x - static_cast<float>(viewport_.x),
                    static_cast<float>(viewport_.y + viewport_.h) - pixels.y};
  if (camera_ != nullptr) {
    const Vec3 w = camera_->ScreenToWorld({screen.x, screen.y, 0});
    return {w.x, w.y};
  }
  return screen;
}

}  // namespace bloomlet::engine::sdl
