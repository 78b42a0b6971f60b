#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace bloomlet::engine::sdl {

// Picture files as textures made at the pixel size they are drawn at, so a
// frame copies them without scaling: SVG pictures are rasterised at that
// size, other pictures are loaded once and scaled once. Mirrored pictures are
// kept mirrored. Textures not drawn for a while are dropped. A file that
// cannot be read is logged once.
class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  struct Picture {
    SDL_Texture* texture = nullptr;  // null when the file cannot be drawn
    int w = 0;
    int h = 0;
    bool opaque = false;  // every pixel fully covers what lies below
  };
  Picture Get(const std::string& file, int pixelWidth, int pixelHeight, bool mirrored = false);
  // Drops the textures not drawn for a while.
  void EndFrame();
  std::size_t size() const { return pictures_.size(); }

 private:
  SDL_Surface* Rasterise(const std::string& file, int w, int h);
  SDL_Surface* Source(const std::string& file);

  using Key = std::tuple<std::string, int, int, bool>;
  struct Cached {
    Picture picture;
    std::uint64_t lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  std::map<Key, Cached> pictures_;
  std::map<std::string, SDL_Surface*> sources_;
  std::set<std::string> failed_;
  std::uint64_t frame_ = 0;
};

}  // namespace bloomlet::engine::sdl
