/*
 * Shows the scene's notifications as a stack of short-lived boxes. Collect takes over entries it
 * has not seen, passes them to the desktop notifier and drops expired toasts; Draw paints what is
 * left, oldest on top, with text from the shared TextPainter.
 */
#include "engine/sdl/toast_board.h"

#include <SDL.h>

#include <cmath>

#include "engine/notifications.h"
#include "engine/scene.h"
#include "engine/sdl/text_painter.h"

namespace bloomlet::engine::sdl {
namespace {

constexpr Uint32 kToastMillis = 5000;
constexpr std::size_t kMaxToasts = 3;

}  // namespace

void ToastBoard::Collect(Scene& scene) {
  for (const Notifications::Entry& entry : scene.notifications().shown()) {
    // The insert fails for an id already seen, so an entry that stays in the scene's list is not
    // shown again after its toast has expired.
    if (!seen_.insert(entry.id).second) {
      continue;
    }
    toasts_.push_back({entry.notification.title, entry.notification.text, SDL_GetTicks()});
    if (toasts_.size() > kMaxToasts) {
      toasts_.pop_front();
    }
    desktop_.Notify(entry.notification.title, entry.notification.text);
  }
  const Uint32 now = SDL_GetTicks();
  // Toasts are added in time order, so the loop can stop at the first young one. The unsigned
  // difference survives the wrap of SDL's tick counter: from 4294967000 to 704 is 1000 ms.
  while (!toasts_.empty() && now - toasts_.front().since > kToastMillis) {
    toasts_.pop_front();
  }
  desktop_.Reap();
}

void ToastBoard::Draw(const PixelRect& viewport) {
  if (toasts_.empty()) {
    return;
  }
  // Sizes are given for a view 720 pixels high. At 1080 the unit is 1.5, so a box is 570 by 96
  // pixels.
  const float unit = static_cast<float>(viewport.h) / 720.0f;
  const float w = 380 * unit;
  const float h = 64 * unit;
  float y = static_cast<float>(viewport.y) + 12 * unit;
  const float x = static_cast<float>(viewport.x + viewport.w) - w - 12 * unit;
  for (const Toast& toast : toasts_) {
    SDL_SetRenderDrawColor(renderer_, 255, 250, 236, 240);
    const SDL_FRect box{x, y, w, h};
    SDL_RenderFillRectF(renderer_, &box);
    SDL_SetRenderDrawColor(renderer_, 214, 120, 150, 255);
    const SDL_FRect stripe{x, y, 6 * unit, h};
    SDL_RenderFillRectF(renderer_, &stripe);
    const int titleSize = static_cast<int>(std::lround(18 * unit));
    const int textSize = static_cast<int>(std::lround(15 * unit));
    DrawLine(toast.title, titleSize, x + 16 * unit, y + 8 * unit, {90, 40, 60, 255});
    DrawLine(toast.text, textSize, x + 16 * unit, y + 34 * unit, {60, 60, 60, 255});
    // The next box starts 72 units lower: its height of 64 and a gap of 8.
    y += h + 8 * unit;
  }
}

void ToastBoard::DrawLine(const std::string& text, int size, float x, float y,
                          const SDL_Color& color) {
  const TextPainter::Block block = texts_.Render(text, size, Text::Alignment::Left, 0);
  if (block.texture == nullptr) {
    return;
  }
  // The cached texture is white and may be shared by equal texts, and SDL keeps the last tint on
  // it, so the colour is set before each copy.
  SDL_SetTextureColorMod(block.texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(block.texture, 255);
  // Whole pixel positions keep linear filtering from blurring the letters.
  const SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(block.w),
                      static_cast<float>(block.h)};
  SDL_RenderCopyF(renderer_, block.texture, nullptr, &dst);
}

}  // namespace bloomlet::engine::sdl
