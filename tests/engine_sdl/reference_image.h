#pragma once

// Screenshots read back and compared: pixel probes and reference images.

#include <SDL.h>

#include <filesystem>
#include <string>

#include "engine/color.h"

namespace bloomlet::test {

// A PNG read back as RGBA bytes.
class Picture {
 public:
  explicit Picture(const std::filesystem::path& file);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  bool ok() const { return surface_ != nullptr; }
  int w() const { return surface_->w; }
  int h() const { return surface_->h; }
  const Uint8* At(int x, int y) const {
    return static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

std::string Describe(const Uint8* p);
// Every channel within `tolerance` of `want`.
bool Near(const Uint8* p, engine::Color want, int tolerance);
// Some channel further apart than `tolerance`.
bool Differs(const Uint8* a, const Uint8* b, int tolerance);

// Compares with the reference image tests/engine_sdl/reference/NAME.png: at
// most 1 % of the pixels may differ by more than 48 in a channel (font
// hinting, rounding). BLOOMLET_UPDATE_REFERENCES=1 writes the references
// instead.
void ExpectLikeReference(const std::filesystem::path& shot, const std::string& name);

}  // namespace bloomlet::test
