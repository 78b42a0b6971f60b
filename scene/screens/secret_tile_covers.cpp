#include "scene/screens/secret_tile_covers.h"

#include "engine/sprite_renderer.h"
#include "field/tile.h"
#include "shell/garden_manager.h"

namespace bloomlet::scene {

void SecretTileCovers::Update() {
  const auto* garden = shell::GardenManager::Instance(scene());
  const bool secret = garden != nullptr && garden->gardenMode() == shell::GardenMode::SecretGarden;
  for (const Cover& cover : covers) {
    const bool show = secret && cover.tile && !cover.tile->use;
    if (cover.renderer != nullptr && cover.renderer->enabled() != show) {
      cover.renderer->SetEnabled(show);
    }
  }
}

}  // namespace bloomlet::scene
