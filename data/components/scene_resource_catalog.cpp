/*
 * Forwards each resource request to the scene's resource store, and can package text loading alone
 * as a callable for the table reader.
 */
#include "data/components/scene_resource_catalog.h"

#include "engine/resources.h"

namespace bloomlet::data {

std::optional<std::string> SceneResourceCatalog::LoadText(const std::string& path) const {
  return resources_.LoadText(path);
}

SpriteRef SceneResourceCatalog::LoadSprite(const std::string& path) const {
  return resources_.LoadSprite(path);
}

AnimationSetRef SceneResourceCatalog::LoadAnimationSet(const std::string& path) const {
  return resources_.LoadAnimationSet(path);
}

TextLoader SceneResourceCatalog::Text() const {
  // The lambda captures the store itself rather than `this`, so the returned loader may outlive
  // this adapter but not the engine's Resources.
  engine::Resources& resources = resources_;
  return [&resources](const std::string& path) { return resources.LoadText(path); };
}

}  // namespace bloomlet::data
