#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <string>

#include "engine/sdl/desktop_notifier.h"
#include "engine/sdl/view_mapping.h"

struct SDL_Renderer;
struct SDL_Color;

namespace bloomlet::engine {
class Scene;
}

namespace bloomlet::engine::sdl {

class TextPainter;

// The notifications the scene has shown, as toasts in the window's top
// right corner: the last three, each for five seconds; each also goes to the
// desktop when asked.
class ToastBoard {
 public:
  ToastBoard(SDL_Renderer* renderer, TextPainter& texts, bool desktopNotifications)
      : renderer_(renderer), texts_(texts), desktop_(desktopNotifications) {}

  // Takes the notifications shown since the last call and drops old toasts.
  void Collect(Scene& scene);
  void Draw(const PixelRect& viewport);

 private:
  struct Toast {
    std::string title;
    std::string text;
    std::uint32_t since = 0;
  };
  void DrawLine(const std::string& text, int size, float x, float y, const SDL_Color& color);

  SDL_Renderer* renderer_;
  TextPainter& texts_;
  DesktopNotifier desktop_;
  std::set<int> seen_;
  std::deque<Toast> toasts_;
};

}  // namespace bloomlet::engine::sdl
