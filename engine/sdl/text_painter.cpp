/*
 * Draws text into textures and keeps them for reuse. Render looks for a block under its size,
 * alignment, wrap width and text, and on a miss gets a font from Font, which opens one per script
 * and clamped size. EndFrame advances the clock that ages the blocks, so it has to run once per
 * frame. Textures and fonts belong to the painter, so callers must not destroy a block's texture.
 */
#include "engine/sdl/text_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>

#include "base/log.h"

namespace bloomlet::engine::sdl {
namespace {

// Counted in EndFrame calls: about two seconds at 60 frames a second.
constexpr std::uint64_t kKeepFrames = 120;
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 256;

std::string FirstExisting(const char* variable, std::initializer_list<const char*> candidates) {
  // A path from the environment wins without a check that it exists; a wrong one shows up when
  // Font tries to open it.
  if (const char* chosen = std::getenv(variable); chosen != nullptr && *chosen != '\0') {
    return chosen;
  }
  for (const char* path : candidates) {
    if (std::filesystem::exists(path)) {
      return path;
    }
  }
  return {};
}

}  // namespace

bool HasThai(const std::string& text) {
  // U+0E00..U+0E7F is E0 B8 80 .. E0 B9 BF in UTF-8.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    // Bytes can be compared without decoding, because in UTF-8 a lead byte such as E0 cannot occur
    // inside another character. U+0E01 is E0 B8 81 and matches; Lao letters start with E0 BA or E0
    // BB and do not.
    if (static_cast<unsigned char>(text[i]) == 0xE0) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next == 0xB8 || next == 0xB9) {
        return true;
      }
    }
  }
  return false;
}

TextPainter::TextPainter(SDL_Renderer* renderer)
    : renderer_(renderer),
      latinPath_(
          FirstExisting("BLOOMLET_FONT", {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})),
      thaiPath_(FirstExisting("BLOOMLET_THAI_FONT", {"/usr/share/fonts/truetype/tlwg/Loma.ttf",
                                                     "/usr/share/fonts/truetype/tlwg/Garuda.ttf",
                                                     "/usr/share/fonts/opentype/tlwg/Loma.otf"})) {
  if (latinPath_.empty()) {
    Log::Warning(
        "No font found (install fonts-dejavu-core or set BLOOMLET_FONT): texts are not drawn");
  }
  // Thai text then goes through the Latin font, so Font has a path to try for either script.
  if (thaiPath_.empty()) {
    thaiPath_ = latinPath_;
  }
}

TextPainter::~TextPainter() {
  // The renderer must still exist here, as SDL_DestroyRenderer frees its textures itself. SDL_ttf
  // must still be running for the fonts below.
  for (auto& [key, cached] : blocks_) {
    SDL_DestroyTexture(cached.block.texture);
  }
  for (auto& [key, font] : fonts_) {
    TTF_CloseFont(font);
  }
}

TTF_Font* TextPainter::Font(const std::string& text, int pixelSize) {
  if (latinPath_.empty()) {
    return nullptr;
  }
  // One Thai letter puts the whole text in the Thai font.
  const bool thai = HasThai(text);
  const int size = std::clamp(pixelSize, kMinPixels, kMaxPixels);
  const auto key = std::make_pair(thai, size);
  if (const auto it = fonts_.find(key); it != fonts_.end()) {
    return it->second;
  }
  TTF_Font* font = TTF_OpenFont((thai ? thaiPath_ : latinPath_).c_str(), size);
  if (font == nullptr) {
    Log::Warning(std::string("Cannot open the font: ") + TTF_GetError());
  }
  // A failed open is stored as null too, so each script and size is tried and logged once.
  fonts_.emplace(key, font);
  return font;
}

TextPainter::Block TextPainter::Render(const std::string& text, int pixelSize,
                                       Text::Alignment alignment, int wrapPixels) {
  if (text.empty()) {
    return {};
  }
  // The text comes last, after the numbers, so a "|" inside it cannot make two different requests
  // share a key.
  const std::string key = std::to_string(pixelSize) + "|" +
                          std::to_string(static_cast<int>(alignment)) + "|" +
                          std::to_string(wrapPixels) + "|" + text;
  if (const auto it = blocks_.find(key); it != blocks_.end()) {
    // Marks the block as used in this frame, which keeps EndFrame from dropping it.
    it->second.lastUsed = frame_;
    return it->second.block;
  }
  TTF_Font* font = Font(text, pixelSize);
  if (font == nullptr) {
    return {};
  }
  const int align = alignment == Text::Alignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                    : alignment == Text::Alignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                          : TTF_WRAPPED_ALIGN_CENTER;
  TTF_SetFontWrappedAlign(font, align);
  const SDL_Color white{255, 255, 255, 255};
  // Wrapping at 0 still breaks at the text's own line breaks.
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapPixels));
  if (surface == nullptr) {
    return {};
  }
  Block block{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (block.texture == nullptr) {
    return {};
  }
  SDL_SetTextureBlendMode(block.texture, SDL_BLENDMODE_BLEND);
  blocks_.emplace(key, Cached{block, frame_});
  return block;
}

// Failure, a missing font and empty text all measure 0. The result is not cached, unlike a
// rendered block.
int TextPainter::Measure(const std::string& text, int pixelSize) {
  TTF_Font* font = Font(text, pixelSize);
  int w = 0;
  int h = 0;
  if (font == nullptr || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
    return 0;
  }
  return w;
}

int TextPainter::LineHeight(int pixelSize) {
  // Empty text holds no Thai letter, so the height is that of the Latin font. Without a font the
  // pixel size stands in.
  TTF_Font* font = Font({}, pixelSize);
  return font != nullptr ? TTF_FontLineSkip(font) : pixelSize;
}

void TextPainter::EndFrame() {
  ++frame_;
  std::erase_if(blocks_, [this](auto& entry) {
    // A block last used in frame 10 survives frame 130 and goes in frame 131, when the difference
    // reaches 121.
    if (frame_ - entry.second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(entry.second.block.texture);
      return true;
    }
    return false;
  });
}

}  // namespace bloomlet::engine::sdl
