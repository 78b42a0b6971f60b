#pragma once

// The field's managers as the garden controller and the garden protocol
// reach them: the couple grid, the page's plants and accessories, the care
// action; and the sound player behind the protocol's sounds.

#include "engine/ref.h"
#include "garden_protocol/i_secret_grid.h"
#include "garden_protocol/i_sound_service.h"
#include "shell/garden_field.h"
#include "shell/rating_sprites.h"

namespace bloomlet::engine {
class Node;
class Scene;
}  // namespace bloomlet::engine

namespace bloomlet::scene {

class RatingLadders;

class FieldLink final : public shell::IGardenField {
 public:
  explicit FieldLink(engine::Scene& scene) : scene_(scene) {}
  void ResetGrid() override;
  void LoadPage(int page) override;
  void ResetAction(bool tellServer) override;

 private:
  engine::Scene& scene_;
};

class SecretGridLink final : public garden::ISecretGrid {
 public:
  explicit SecretGridLink(engine::Scene& scene) : scene_(scene) {}
  void ProcessTile(std::span<const std::uint8_t> tiles) override;
  void SetTileToUse(bool use, std::uint8_t xPos, std::uint8_t yPos) override;

 private:
  engine::Scene& scene_;
};

// The secret field as the garden controller switches to it: its grid, herbs
// and pick-ups.
class SecretFieldLink final : public shell::ISecretField {
 public:
  explicit SecretFieldLink(engine::Scene& scene) : scene_(scene) {}
  void ResetSecretField() override;
  void LoadSecretField() override;
  engine::Node* SecretTile(std::uint8_t x, std::uint8_t y) const override;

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

// The rating ladders of the game's tables: the garden rating of the last row
// whose points are below the garden's, the couple rating of the last row of
// that level.
class RatingLink final : public shell::IRatingSprites {
 public:
  explicit RatingLink(const RatingLadders* ladders);
  std::shared_ptr<const engine::Sprite> GetGardenRatingSprite(std::uint32_t points) const override;
  std::shared_ptr<const engine::Sprite> GetCoupleRatingSprite(std::uint8_t level) const override;

 private:
  engine::Ref<const RatingLadders> ladders_;
};

}  // namespace bloomlet::scene
