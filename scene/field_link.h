#pragma once

// The field's managers as the garden controller and the garden protocol
// reach them: the couple grid, the page's plants and accessories, the care
// action; and the sound player behind the protocol's sounds.

#include "garden_protocol/sound_service.h"
#include "shell/garden_field.h"

namespace bloomlet::engine {
class Scene;
}

namespace bloomlet::scene {

class FieldLink final : public shell::IGardenField {
 public:
  explicit FieldLink(engine::Scene& scene) : scene_(scene) {}
  void ResetGrid() override;
  void LoadPage(int page) override;
  void ResetAction(bool tellServer) override;

 private:
  engine::Scene& scene_;
};

class SoundLink final : public garden::ISoundService {
 public:
  explicit SoundLink(engine::Scene& scene) : scene_(scene) {}
  void PlaySound(garden::SoundEffect effect) override;

 private:
  engine::Scene& scene_;
};

}  // namespace bloomlet::scene
