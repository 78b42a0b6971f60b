#pragma once

#include "engine/sdl/view_mapping.h"
#include "engine/vec.h"

struct SDL_Renderer;
struct SDL_Window;

namespace bloomlet::engine {
class Scene;
}

namespace bloomlet::engine::sdl {

// Where in the window the scene is drawn: the letterboxed viewport in
// drawable pixels and the drawable pixels per window point.
struct WindowGeometry {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  Vec2 designSize{1280, 720};
  PixelRect viewport;
  float pointScale = 1;

  // Measures the window again and tells the scene its screen size.
  void Update(Scene& scene);
  Vec2 PointsToPixels(float x, float y) const { return {x * pointScale, y * pointScale}; }
  // Drawable pixels to the scene's screen position (origin bottom left).
  Vec2 PixelsToScreen(Vec2 p) const {
    return {p.x - static_cast<float>(viewport.x),
            static_cast<float>(viewport.y + viewport.h) - p.y};
  }
  // The renderer's drawable size.
  Vec2 DrawableSize() const;
};

}  // namespace bloomlet::engine::sdl
