#pragma once

#include "engine/vec.h"

namespace bloomlet::engine {
class Camera;
class Scene;
}  // namespace bloomlet::engine

namespace bloomlet::engine::sdl {

// A rectangle in drawable pixels, y down.
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The largest rectangle of the design's aspect centred in the drawable area
// (black bars fill the rest).
PixelRect Letterbox(int drawableWidth, int drawableHeight, Vec2 designSize);

// World positions to drawable pixels through a camera (the scene's main
// camera unless named), over the viewport. Without a camera one unit is one
// viewport pixel, as in Input.
class ViewMapping {
 public:
  ViewMapping(const Scene& scene, PixelRect viewport);
  ViewMapping(const Camera* camera, PixelRect viewport);
  Vec2 ToPixels(Vec2 world) const;
  Vec2 ToWorld(Vec2 pixels) const;
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  const PixelRect& viewport() const { return viewport_; }

 private:
  const Camera* camera_;
  PixelRect viewport_;
  float pixelsPerUnit_ = 1;
};

}  // namespace bloomlet::engine::sdl
