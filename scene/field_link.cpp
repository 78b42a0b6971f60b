#include "scene/field_link.h"

#include "engine/node.h"
#include "engine/scene.h"
#include "field/accessories_manager.h"
#include "field/action_manager.h"
#include "field/bug_manager.h"
#include "field/coupon_manager.h"
#include "field/garden_grid_manager.h"
#include "field/plant_manager.h"
#include "scene/game_data.h"
#include "secret_garden/secret_coupon_manager.h"
#include "secret_garden/secret_help_manager.h"
#include "secret_garden/secret_item_collect_manager.h"
#include "secret_garden/secret_plant_manager.h"
#include "ui/audio_manager.h"
#include "ui/sound_effect.h"

namespace bloomlet::scene {

void SecretGridLink::ProcessTile(std::span<const std::uint8_t> tiles) {
  if (auto* grid = field::SecretGardenGridManager::Instance(scene_)) {
    grid->ProcessTile(tiles);
  }
}

void SecretGridLink::SetTileToUse(bool use, std::uint8_t xPos, std::uint8_t yPos) {
  if (auto* grid = field::SecretGardenGridManager::Instance(scene_)) {
    grid->SetTileToUse(use, xPos, yPos);
  }
}

void SecretFieldLink::ResetSecretField() {
  if (auto* grid = field::SecretGardenGridManager::Instance(scene_)) {
    grid->ResetGrid();
  }
  if (auto* plants = secret_garden::SecretPlantManager::Instance(scene_)) {
    plants->ResetGarden();
  }
  if (auto* coupons = secret_garden::SecretCouponManager::Instance(scene_)) {
    coupons->ResetCoupon();
  }
  if (auto* items = secret_garden::SecretItemCollectManager::Instance(scene_)) {
    items->ShowItemCollect(false);
    items->ResetItemCollect();
  }
  if (auto* help = secret_garden::SecretHelpManager::Instance(scene_)) {
    help->ResetHelp();
  }
}

void SecretFieldLink::LoadSecretField() {
  if (auto* plants = secret_garden::SecretPlantManager::Instance(scene_)) {
    plants->LoadGardenPlants();
  }
  if (auto* coupons = secret_garden::SecretCouponManager::Instance(scene_)) {
    coupons->LoadGardenCoupon();
  }
}

engine::Node* SecretFieldLink::SecretTile(std::uint8_t x, std::uint8_t y) const {
  auto* grid = field::SecretGardenGridManager::Instance(scene_);
  field::Tile* tile = grid != nullptr ? grid->GetTile({x, y}) : nullptr;
  return tile != nullptr ? &tile->node() : nullptr;
}

void FieldLink::ResetGrid() {
  if (auto* grid = field::CoupleGardenGridManager::Instance(scene_)) {
    grid->ResetGrid();
  }
  if (auto* plants = field::PlantManager::Instance(scene_)) {
    plants->ResetGarden();
  }
  if (auto* accessories = field::AccessoriesManager::Instance(scene_)) {
    accessories->ResetGarden();
  }
  if (auto* bugs = field::BugManager::Instance(scene_)) {
    bugs->ResetBug();
  }
  if (auto* coupons = field::CouponManager::Instance(scene_)) {
    coupons->ResetCoupon();
  }
}

void FieldLink::LoadPage(int page) {
  if (auto* plants = field::PlantManager::Instance(scene_)) {
    plants->LoadGardenPlants(page);
  }
  if (auto* accessories = field::AccessoriesManager::Instance(scene_)) {
    accessories->LoadGardenAccessories(page);
  }
  if (auto* coupons = field::CouponManager::Instance(scene_)) {
    coupons->LoadGardenCoupon(page);
  }
  if (auto* bugs = field::BugManager::Instance(scene_)) {
    bugs->LoadGardenBugs(page);
  }
}

void FieldLink::ResetAction(bool tellServer) {
  if (auto* actions = field::ActionManager::Instance(scene_)) {
    actions->ResetActionState2(tellServer);
  }
}

void SoundLink::PlaySound(garden::SoundEffect effect) {
  if (auto* audio = ui::AudioManager::Instance(scene_)) {
    audio->PlaySound(effect);
  }
}

RatingLink::RatingLink(const RatingLadders* ladders) : ladders_(ladders) {}

std::shared_ptr<const engine::Sprite> RatingLink::GetGardenRatingSprite(
    std::uint32_t points) const {
  if (const RatingLadders* ladders = ladders_.get()) {
    for (auto it = ladders->gardenRating.rbegin(); it != ladders->gardenRating.rend(); ++it) {
      if (it->gardenpoint < points) {
        return it->spriteRating;
      }
    }
  }
  return nullptr;
}

std::shared_ptr<const engine::Sprite> RatingLink::GetCoupleRatingSprite(std::uint8_t level) const {
  if (const RatingLadders* ladders = ladders_.get()) {
    for (auto it = ladders->coupleRating.rbegin(); it != ladders->coupleRating.rend(); ++it) {
      if (it->level == level) {
        return it->spriteRating;
      }
    }
  }
  return nullptr;
}

}  // namespace bloomlet::scene
