/*
 * Holds the on-screen state of one plant: the identity and position copied from its flower record,
 * the care and growth values, and the nodes that display them. PlantManager fills it in when it
 * makes the plant, then changes it as server answers arrive. Identity and position are plain
 * fields the manager writes directly, while the growth, water, clean, fertilizer and vitamin
 * values go through setters. After a care or status answer the manager asks for the condition box
 * update itself.
 */
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "field/plant_action_state.h"

namespace bloomlet::engine {
// Forward declared only, so a source that works on one of the parts must include its engine
// header, as plant_manager.cpp does with engine/node.h.
class Animator;
class Node;
class SpriteRenderer;
struct AnimationSet;
struct Sprite;
}  // namespace bloomlet::engine

namespace bloomlet::field {

// One plant of the page on screen. It sits in the first child of the plant
// node (tagged "Plant"), mirrors its flower record and shows growth and
// condition through its parts.
class Plant : public engine::Component {
 public:
  static constexpr double kBusySeconds = 0.8;
  static constexpr std::uint8_t kDimmedChannel = 175;

  // The plant of a plant node, or null.
  static Plant* Of(const engine::Node& plantNode);

  // The key PlantManager::FindPlant searches by; the first plant in the list with this value wins,
  // so it must be unique on the page.
  std::uint8_t FlowerID = 0;
  // Selects the CSV entry that gives the picture, the optional animator and the footprint size.
  std::uint32_t SeedSN = 0;
  // XPos and YPos name the anchor tile. PlantManager finds the footprint to unlink from them, so a
  // linked plant must be unlinked before they change.
  std::uint8_t XPos = 0;
  std::uint8_t YPos = 0;
  std::uint8_t Page = 0;
  std::uint8_t GrowthPoint = 0;
  std::uint8_t Moving = 0;
  std::uint8_t MovingGender = 0;
  PlantActionState plantActionState = PlantActionState::Null;
  bool isBusy = false;

  // Parts (authoring data).
  engine::Ref<engine::Node> goodEffect;
  engine::Ref<engine::Node> badEffect;
  engine::Ref<engine::Node> moveEffect;
  engine::Ref<engine::Node> effectAction;
  engine::Ref<engine::Node> effectWater;
  engine::Ref<engine::Node> effectDust;
  engine::Ref<engine::Node> effectFertilizer;
  engine::Ref<engine::Node> effectNutrients;
  engine::Ref<engine::Node> effectRevival;
  engine::Ref<engine::Node> effectHarvest;
  std::array<engine::Ref<engine::Node>, 4> effectBooster;
  engine::Ref<engine::Node> effectWaterOneTouch;
  engine::Ref<engine::Node> effectDustOneTouch;
  engine::Ref<engine::Node> effectFertilizerOneTouch;
  engine::Ref<engine::Node> nutrientRing;
  engine::Ref<engine::Animator> nutrientRingAnimator;
  engine::Ref<engine::SpriteRenderer> nutrientRingRenderer;
  std::vector<std::shared_ptr<const engine::Sprite>> ringSprites;
  std::vector<std::shared_ptr<const engine::AnimationSet>> ringAnimations;
  // Water, dust and fertilizer icons, in that order.
  engine::Ref<engine::Node> conditionBox;
  std::array<engine::Ref<engine::Node>, 3> conditionIcons;
  // Its first child shows the harvest or the dead picture.
  engine::Ref<engine::Node> harvestConditionBox;
  std::shared_ptr<const engine::Sprite> harvestSprite;
  std::shared_ptr<const engine::Sprite> deadSprite;

  std::uint8_t GrowthLevel() const { return growthLevel_; }
  void SetGrowthLevel(std::uint8_t level);
  std::uint8_t WaterState() const { return waterState_; }
  void SetWaterState(std::uint8_t state);
  std::uint8_t CleanState() const { return cleanState_; }
  void SetCleanState(std::uint8_t state);
  std::uint8_t FertilizerState() const { return fertilizerState_; }
  void SetFertilizerState(std::uint8_t state);
  // Zero marks a plant that a page-wide vitamin update may fill; a nonzero value is kept.
  std::uint8_t Vitamin() const { return vitamin_; }
  void SetVitamin(std::uint8_t vitamin);

  void Initialize();
  // The picture shown while the plant lives.
  void SetLivePicture(std::shared_ptr<const engine::Sprite> sprite);
  void UseOverrideAnimatorController(std::shared_ptr<const engine::AnimationSet> animator);
  // PlantSeed calls this for newly sown plants and not for plants rebuilt from records.
  void TriggerPlantSeed();
  bool IsPlantDead() const;
  void UpdateConditionBox();
  void InvokeUpdateConditionBox();
  void DisableConditionBox();
  // PlantManager passes Null for a plant that is neither dead nor at level 5, and for every plant
  // when harvest marks are switched off.
  void LoadHarvestConditionBox(HarvestCondition condition);
  void ToggleMoveEffect(bool bOn);
  void SetBusyState();

  void PlayActionAnimation();
  void PlayActionWater(bool bOneTouch);
  void PlayActionFertilize(bool bOneTouch);
  void PlayActionDust(bool bOneTouch);
  void PlayActionNutrients();
  void PlayActionRevival();
  void PlayActionHarvest();
  void PlayActionBooster1();
  void PlayActionBooster2();
  void PlayActionBooster3();
  void PlayActionBooster4();

  // The look as evaluated last (for the field listing and tests).
  engine::Animator* animator() const { return animator_.get(); }
  engine::SpriteRenderer* picture() const { return picture_.get(); }
  bool isDimmed() const { return dimmed_; }
  HarvestCondition harvestCondition() const { return harvestCondition_; }
  std::uint8_t ringLevel() const;

 private:
  void CheckState();
  void SetDimmed(bool dimmed);
  void ShowEffect(const engine::Ref<engine::Node>& effect, const char* name, bool restart);

  engine::Ref<engine::Animator> animator_;
  engine::Ref<engine::SpriteRenderer> picture_;
  std::shared_ptr<const engine::Sprite> livePicture_;
  std::map<PlantActionState, engine::Ref<engine::Node>> conditionMap_;
  std::uint8_t growthLevel_ = 0;
  std::uint8_t waterState_ = 0;
  std::uint8_t cleanState_ = 0;
  std::uint8_t fertilizerState_ = 0;
  std::uint8_t vitamin_ = 0;
  bool dimmed_ = false;
  HarvestCondition harvestCondition_ = HarvestCondition::Null;
};

}  // namespace bloomlet::field
