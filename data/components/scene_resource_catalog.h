/*
 * Adapts the engine's resource store to the interface through which tables load text, pictures and
 * animation sets.
 */
#pragma once

#include "data/csv_reader.h"
#include "data/resource_catalog.h"

namespace bloomlet::engine {
// A forward declaration is enough because this header only holds a reference.
class Resources;
}

namespace bloomlet::data {

// The tables' resources as the scene's resource folder holds them.
class SceneResourceCatalog : public IResourceCatalog {
 public:
  explicit SceneResourceCatalog(engine::Resources& resources) : resources_(resources) {}

  std::optional<std::string> LoadText(const std::string& path) const override;
  SpriteRef LoadSprite(const std::string& path) const override;
  AnimationSetRef LoadAnimationSet(const std::string& path) const override;

  TextLoader Text() const;

 private:
  // Not owned: the store must outlive this object. The const methods can still call its non-const
  // ones, as constness doesn't pass through a reference.
  engine::Resources& resources_;
};

}  // namespace bloomlet::data
