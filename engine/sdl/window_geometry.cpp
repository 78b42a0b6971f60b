/*
 * Measures the window through SDL and derives from it the viewport and point scale that the
 * header's conversions read, so those stay stale after a resize until Update runs again.
 */
#include "engine/sdl/window_geometry.h"

#include <SDL.h>

#include "engine/application.h"
#include "engine/scene.h"

namespace bloomlet::engine::sdl {

void WindowGeometry::Update(Scene& scene) {
  int dw = 0;
  int dh = 0;
  SDL_GetRendererOutputSize(renderer, &dw, &dh);
  int ww = 0;
  int wh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  // 2000 output pixels across 1000 window points give 2.
  pointScale = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1;
  viewport = Letterbox(dw, dh, designSize);
  scene.application().SetScreenSize(viewport.w, viewport.h);
}

Vec2 WindowGeometry::DrawableSize() const {
  int dw = 0;
  int dh = 0;
  SDL_GetRendererOutputSize(renderer, &dw, &dh);
  return {static_cast<float>(dw), static_cast<float>(dh)};
}

}  // namespace bloomlet::engine::sdl
