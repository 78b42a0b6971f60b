/*
 * Loads picture files into textures and owns them until it is destroyed. Get rounds the size for
 * SVG files, looks the result up by key, and loads only on a miss; a failure is remembered by file
 * name.
 */
#include "engine/sdl/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "base/log.h"

namespace bloomlet::engine::sdl {
namespace {

constexpr int kSizeStep = 32;
constexpr int kMaxSize = 2048;

// Rounds up to a multiple of 32 within 32 to 2048: 33 becomes 64, 0 becomes 32 and 3000 becomes
// 2048.
int Bucket(int pixels) {
  const int p = std::clamp(pixels, 1, kMaxSize);
  return std::min(kMaxSize, (p + kSizeStep - 1) / kSizeStep * kSizeStep);
}

bool IsSvg(const std::string& file) {
  return file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
}

}  // namespace

TextureCache::~TextureCache() {
  for (auto& [key, texture] : textures_) {
    SDL_DestroyTexture(texture);
  }
}

SDL_Texture* TextureCache::Get(const std::string& file, int pixelWidth, int pixelHeight) {
  const bool svg = IsSvg(file);
  const int w = svg ? Bucket(pixelWidth) : 0;
  const int h = svg ? Bucket(pixelHeight) : 0;
  // Only SVG keys carry a size, so other pictures share one texture at every size.
  const std::string key = svg ? file + "@" + std::to_string(w) + "x" + std::to_string(h) : file;
  if (const auto it = textures_.find(key); it != textures_.end()) {
    return it->second;
  }
  // A file that failed once is not tried again at any size, which also keeps the log quiet.
  if (failed_.contains(file)) {
    return nullptr;
  }
  SDL_Surface* surface = nullptr;
  if (svg) {
    if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
      surface = IMG_LoadSizedSVG_RW(rw, w, h);
      // The SVG loader leaves the stream open, so it is closed here whether or not loading worked.
      SDL_RWclose(rw);
    }
  } else {
    surface = IMG_Load(file.c_str());
  }
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  if (surface) {
    SDL_FreeSurface(surface);
  }
  if (texture == nullptr) {
    Log::Warning("Cannot draw the picture " + file + ": " + SDL_GetError());
    failed_.insert(file);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  textures_.emplace(key, texture);
  return texture;
}

}  // namespace bloomlet::engine::sdl
