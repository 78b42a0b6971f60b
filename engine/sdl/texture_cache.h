#pragma once

#include <map>
#include <set>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace bloomlet::engine::sdl {

// Picture files as textures. SVG pictures are rasterised near the size they
// are drawn at (rounded up, so small changes of size reuse one texture);
// PNG pictures are loaded once. A file that cannot be read is logged once.
class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Null when the file cannot be drawn.
  SDL_Texture* Get(const std::string& file, int pixelWidth, int pixelHeight);
  std::size_t size() const { return textures_.size(); }

 private:
  SDL_Renderer* renderer_;
  std::map<std::string, SDL_Texture*> textures_;
  std::set<std::string> failed_;
};

}  // namespace bloomlet::engine::sdl
