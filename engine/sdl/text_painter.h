#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/color.h"
#include "engine/text.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace bloomlet::engine::sdl {

// Text through SDL_ttf with fonts from the system: DejaVu Sans for Latin
// text, a Thai font (TLWG) for text with Thai letters. Lines are wrapped and
// aligned as asked; drawn lines are kept as textures while they are used.
class TextPainter {
 public:
  explicit TextPainter(SDL_Renderer* renderer);
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  struct Block {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
  };
  // The text drawn in white (tint it with the texture's colour), or an empty
  // block for empty text or without a font.
  Block Render(const std::string& text, int pixelSize, Text::Alignment alignment, int wrapPixels);
  // Width in pixels of `text` on one line.
  int Measure(const std::string& text, int pixelSize);
  int LineHeight(int pixelSize);
  // Drops the lines not drawn for a while.
  void EndFrame();
  bool hasFont() const { return !latinPath_.empty(); }

 private:
  TTF_Font* Font(const std::string& text, int pixelSize);
  struct Cached {
    Block block;
    std::uint64_t lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  std::string latinPath_;
  std::string thaiPath_;
  std::map<std::pair<bool, int>, TTF_Font*> fonts_;
  std::map<std::string, Cached> blocks_;
  std::uint64_t frame_ = 0;
};

// True when the UTF-8 text holds a letter of the Thai block.
bool HasThai(const std::string& text);

}  // namespace bloomlet::engine::sdl
