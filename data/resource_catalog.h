#pragma once

#include <memory>
#include <optional>
#include <string>

namespace bloomlet::engine {
struct Sprite;
struct AnimationSet;
}  // namespace bloomlet::engine

namespace bloomlet::data {

using SpriteRef = std::shared_ptr<const engine::Sprite>;
using AnimationSetRef = std::shared_ptr<const engine::AnimationSet>;

// The resources the tables name, by path under the resource folder without
// extension ("CSV/english", "Sprites/Items/ci_bank_book"). Null or none when
// the resource is missing.
class IResourceCatalog {
 public:
  virtual ~IResourceCatalog() = default;

  virtual std::optional<std::string> LoadText(const std::string& path) const = 0;
  virtual SpriteRef LoadSprite(const std::string& path) const = 0;
  virtual AnimationSetRef LoadAnimationSet(const std::string& path) const = 0;
};

}  // namespace bloomlet::data
