#pragma once

#include <cstdint>
#include <memory>

namespace bloomlet::engine {
struct Sprite;
}

namespace bloomlet::shell {

// The rating pictures of garden points and couple levels. The scene provides
// it with scene.Provide<IRatingSprites>(…) and withdraws it before it goes.
class IRatingSprites {
 public:
  virtual ~IRatingSprites() = default;
  // Null when no rating fits.
  virtual std::shared_ptr<const engine::Sprite> GetGardenRatingSprite(
      std::uint32_t points) const = 0;
  virtual std::shared_ptr<const engine::Sprite> GetCoupleRatingSprite(std::uint8_t level) const = 0;
};

}  // namespace bloomlet::shell
