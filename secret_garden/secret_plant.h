#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/component.h"
#include "engine/ref.h"
#include "ui/i_secret_plant.h"

namespace bloomlet::engine {
class Animator;
class Node;
class SpriteRenderer;
struct AnimationSet;
struct Sprite;
}  // namespace bloomlet::engine

namespace bloomlet::secret_garden {

// One herb on the secret field. It sits in the first child of its node
// (tagged "SG Plant") and mirrors its herb record: watered and fertilised or
// not, its growth from dead (0) to ripe (3).
class SecretPlant : public engine::Component, public ui::ISecretPlant {
 public:
  enum class PlantActionState : std::uint8_t { Null = 0, Water = 1, Fertilize = 2 };
  enum class HarvestCondition : std::uint8_t { Null = 0, Harvest = 1, Dead = 2 };

  static constexpr double kBusySeconds = 0.8;
  static constexpr std::uint8_t kRipe = 3;

  // The herb of an "SG Plant" node, or null.
  static SecretPlant* Of(const engine::Node& plantNode);

  std::uint8_t FlowerID = 0;
  std::uint32_t SeedSN = 0;
  std::uint8_t XPos = 0;
  std::uint8_t YPos = 0;
  bool busy = false;
  PlantActionState plantActionState = PlantActionState::Null;

  // Parts (authoring data).
  engine::Ref<engine::Node> goodEffect;
  engine::Ref<engine::Node> badEffect;
  engine::Ref<engine::Node> effectAction;
  engine::Ref<engine::Node> effectWater;
  engine::Ref<engine::Node> effectFertilizer;
  engine::Ref<engine::Node> effectRevival;
  engine::Ref<engine::Node> effectHarvest;
  engine::Ref<engine::Node> effectWaterOneTouch;
  engine::Ref<engine::Node> effectFertilizerOneTouch;
  // The water and the fertiliser sign, in that order.
  engine::Ref<engine::Node> conditionBox;
  std::array<engine::Ref<engine::Node>, 2> conditionIcons;
  // Its first child shows the ripe or the dead picture.
  engine::Ref<engine::Node> harvestConditionBox;
  std::shared_ptr<const engine::Sprite> harvestSprite;
  std::shared_ptr<const engine::Sprite> deadSprite;

  std::uint8_t byWaterState() const { return waterState_; }
  void SetWaterState(std::uint8_t state);
  std::uint8_t byFertilizerState() const { return fertilizerState_; }
  void SetFertilizerState(std::uint8_t state);
  std::uint8_t byGrowthLevel() const { return growthLevel_; }
  void SetGrowthLevel(std::uint8_t level);

  void Initialize();
  void SetLivePicture(std::shared_ptr<const engine::Sprite> sprite);
  // The catalogue's dead picture, shown while the herb is dead.
  void SetDeadPicture(std::shared_ptr<const engine::Sprite> sprite);
  void UseOverrideAnimatorController(std::shared_ptr<const engine::AnimationSet> animator);
  void TriggerPlantSeed();
  void UpdateConditionBox();
  void InvokeUpdateConditionBox();
  void DisableConditionBox();
  void LoadHarvestConditionBox(HarvestCondition condition);
  void PlayActionAnimation();

  // ui::ISecretPlant
  std::uint8_t flowerID() const override { return FlowerID; }
  std::uint8_t xPos() const override { return XPos; }
  std::uint8_t yPos() const override { return YPos; }
  std::uint32_t seedSN() const override { return SeedSN; }
  std::uint8_t need() const override { return static_cast<std::uint8_t>(plantActionState); }
  bool IsPlantDead() const override { return growthLevel_ == 0; }
  bool isBusy() const override { return busy; }
  void SetBusyState() override;
  void PlayActionWater(bool bOneTouch) override;
  void PlayActionFertilize(bool bOneTouch) override;
  void PlayActionRevival() override;
  void PlayActionHarvest() override;

  // The look as evaluated last (for the field listing and tests).
  engine::Animator* animator() const { return animator_.get(); }
  engine::SpriteRenderer* picture() const { return picture_.get(); }
  HarvestCondition harvestCondition() const { return harvestCondition_; }

 private:
  void CheckState();
  void ShowEffect(const engine::Ref<engine::Node>& effect, const char* name);
  void SetEffects(bool good, bool bad);

  engine::Ref<engine::Animator> animator_;
  engine::Ref<engine::SpriteRenderer> picture_;
  std::shared_ptr<const engine::Sprite> livePicture_;
  std::shared_ptr<const engine::Sprite> deadPicture_;
  std::uint8_t waterState_ = 0;
  std::uint8_t fertilizerState_ = 0;
  std::uint8_t growthLevel_ = 0;
  HarvestCondition harvestCondition_ = HarvestCondition::Null;
};

}  // namespace bloomlet::secret_garden
