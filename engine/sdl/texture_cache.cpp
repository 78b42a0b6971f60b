#include "engine/sdl/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "base/log.h"

namespace bloomlet::engine::sdl {
namespace {

constexpr int kMaxSize = 2048;
constexpr std::uint64_t kKeepFrames = 120;

bool IsSvg(const std::string& file) {
  return file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
}

// Takes ownership of `surface`; an ARGB8888 copy of it, or null.
SDL_Surface* ToArgb(SDL_Surface* surface) {
  if (surface == nullptr || surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
    return surface;
  }
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  return converted;
}

std::uint32_t* Row(SDL_Surface* surface, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

void Mirror(SDL_Surface* surface) {
  for (int y = 0; y < surface->h; ++y) {
    std::uint32_t* row = Row(surface, y);
    std::reverse(row, row + surface->w);
  }
}

// An ARGB8888 copy of `source` at w × h, or null.
SDL_Surface* Stretched(SDL_Surface* source, int w, int h) {
  SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (sized != nullptr && SDL_SoftStretchLinear(source, nullptr, sized, nullptr) != 0) {
    SDL_FreeSurface(sized);
    return nullptr;
  }
  return sized;
}

bool IsOpaque(SDL_Surface* surface) {
  for (int y = 0; y < surface->h; ++y) {
    const std::uint32_t* row = Row(surface, y);
    if (!std::all_of(row, row + surface->w, [](std::uint32_t p) { return (p >> 24) == 0xFF; })) {
      return false;
    }
  }
  return true;
}

}  // namespace

TextureCache::~TextureCache() {
  for (auto& [key, cached] : pictures_) {
    SDL_DestroyTexture(cached.picture.texture);
  }
  for (auto& [file, surface] : sources_) {
    SDL_FreeSurface(surface);
  }
}

SDL_Surface* TextureCache::Source(const std::string& file) {
  if (const auto it = sources_.find(file); it != sources_.end()) {
    return it->second;
  }
  SDL_Surface* surface = ToArgb(IMG_Load(file.c_str()));
  if (surface != nullptr) {
    sources_.emplace(file, surface);
  }
  return surface;
}

SDL_Surface* TextureCache::Rasterise(const std::string& file, int w, int h) {
  if (IsSvg(file)) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (rw == nullptr) {
      return nullptr;
    }
    // Rasterised keeping the picture's aspect; stretched to the box below.
    SDL_Surface* surface = ToArgb(IMG_LoadSizedSVG_RW(rw, w, h));
    SDL_RWclose(rw);
    if (surface == nullptr || (surface->w == w && surface->h == h)) {
      return surface;
    }
    SDL_Surface* sized = Stretched(surface, w, h);
    SDL_FreeSurface(surface);
    return sized;
  }
  SDL_Surface* source = Source(file);
  return source != nullptr ? Stretched(source, w, h) : nullptr;
}

TextureCache::Picture TextureCache::Get(const std::string& file, int pixelWidth, int pixelHeight,
                                        bool mirrored) {
  const int w = std::clamp(pixelWidth, 1, kMaxSize);
  const int h = std::clamp(pixelHeight, 1, kMaxSize);
  Key key{file, w, h, mirrored};
  if (const auto it = pictures_.find(key); it != pictures_.end()) {
    it->second.lastUsed = frame_;
    return it->second.picture;
  }
  if (failed_.contains(file)) {
    return {};
  }
  SDL_Surface* surface = Rasterise(file, w, h);
  Picture picture;
  if (surface != nullptr) {
    if (mirrored) {
      Mirror(surface);
    }
    picture = {nullptr, surface->w, surface->h, IsOpaque(surface)};
    // Opaque pictures in the window's own layout copy as plain memory.
    picture.texture = SDL_CreateTexture(
        renderer_, picture.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
        SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
    if (picture.texture != nullptr &&
        SDL_UpdateTexture(picture.texture, nullptr, surface->pixels, surface->pitch) != 0) {
      SDL_DestroyTexture(picture.texture);
      picture.texture = nullptr;
    }
    SDL_FreeSurface(surface);
  }
  if (picture.texture == nullptr) {
    Log::Warning("Cannot draw the picture " + file + ": " + SDL_GetError());
    failed_.insert(file);
    return {};
  }
  SDL_SetTextureBlendMode(picture.texture,
                          picture.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  pictures_.emplace(std::move(key), Cached{picture, frame_});
  return picture;
}

void TextureCache::EndFrame() {
  ++frame_;
  std::erase_if(pictures_, [this](auto& entry) {
    if (frame_ - entry.second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(entry.second.picture.texture);
      return true;
    }
    return false;
  });
}

}  // namespace bloomlet::engine::sdl
