/*
 * Keeps one herb's water, fertiliser and growth values and redraws its look whenever one of them
 * is set. The three setters end in CheckState, which picks between the dead and the living picture
 * and switches the animator and the good effect to match. The sign for the next need is separate:
 * callers hide it with DisableConditionBox and bring it back with UpdateConditionBox, at once or
 * after a delay. Initialize has to run before the setters, because it finds the animator and
 * sprite renderer they draw with.
 */
#include "secret_garden/secret_plant.h"

#include <string>

#include "base/log.h"
#include "engine/animator.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "garden_protocol/i_sound_service.h"

namespace bloomlet::secret_garden {

namespace {
constexpr const char* kUpdateConditionBox = "UpdateConditionBox";
constexpr const char* kClearBusy = "ClearBusy";

void PlaySound(engine::Scene& scene, garden::SoundEffect effect) {
  scene.Use<garden::ISoundService>([effect](garden::ISoundService& s) { s.PlaySound(effect); });
}
}  // namespace

SecretPlant* SecretPlant::Of(const engine::Node& plantNode) {
  return plantNode.childCount() > 0 ? plantNode.GetChild(0).GetComponent<SecretPlant>() : nullptr;
}

void SecretPlant::SetWaterState(std::uint8_t state) {
  waterState_ = state;
  CheckState();
}

void SecretPlant::SetFertilizerState(std::uint8_t state) {
  fertilizerState_ = state;
  CheckState();
}

void SecretPlant::SetGrowthLevel(std::uint8_t level) {
  growthLevel_ = level;
  // The animator gets the level before CheckState runs, so ShowFrame there already works from the
  // new value.
  if (animator_) {
    animator_->SetInteger("Level", level);
  }
  CheckState();
}

void SecretPlant::Initialize() {
  animator_ = node().GetComponent<engine::Animator>();
  picture_ = node().GetComponent<engine::SpriteRenderer>();
  if (!animator_) {
    Log::Warning("[Secret Plant] Animator Not Found!");
  }
  if (!picture_) {
    Log::Warning("[Secret Plant] Sprite Renderer Not Found!");
  } else {
    // The sprite found on the renderer serves as the living picture until SetLivePicture replaces
    // it.
    livePicture_ = picture_->sprite();
  }
  if (!conditionBox || !conditionIcons[0] || !conditionIcons[1]) {
    Log::Warning("[Secret Plant] Condition Box is not setup properly!");
  }
  DisableConditionBox();
}

void SecretPlant::SetLivePicture(std::shared_ptr<const engine::Sprite> sprite) {
  livePicture_ = std::move(sprite);
}

void SecretPlant::SetDeadPicture(std::shared_ptr<const engine::Sprite> sprite) {
  deadPicture_ = std::move(sprite);
}

void SecretPlant::UseOverrideAnimatorController(
    std::shared_ptr<const engine::AnimationSet> animator) {
  if (animator_) {
    animator_->SetController(std::move(animator));
    // The level is sent again so that the new controller starts from the herb's current growth.
    animator_->SetInteger("Level", growthLevel_);
  }
}

void SecretPlant::TriggerPlantSeed() {
  if (animator_) {
    animator_->SetBool("New", true);
  }
}

void SecretPlant::SetEffects(bool good, bool bad) {
  if (goodEffect) {
    goodEffect->SetActive(good);
  }
  if (badEffect) {
    badEffect->SetActive(bad);
  }
}

void SecretPlant::CheckState() {
  // Growth starts at 0, so a herb counts as dead until its first non-zero level. The animator is
  // switched off before the dead picture goes in, as a running one could draw over it.
  if (IsPlantDead()) {
    if (animator_) {
      animator_->SetEnabled(false);
    }
    SetEffects(false, false);
    if (!deadPicture_) {
      Log::Warning("[Secret Plant] Plant CSV Data is not setup in Plant Data!");
    } else if (picture_) {
      picture_->SetSprite(deadPicture_);
    }
    return;
  }
  // A herb that comes back from level 0 still carries the dead picture, so the living one is
  // restored before the animator takes over.
  if (picture_ && livePicture_) {
    picture_->SetSprite(livePicture_);
  }
  if (animator_) {
    animator_->SetEnabled(true);
    animator_->ShowFrame();
  }
  // Both values must be non-zero: water 1 with fertiliser 0 leaves the good effect off.
  const bool cared = waterState_ != 0 && fertilizerState_ != 0;
  SetEffects(cared, false);
}

void SecretPlant::UpdateConditionBox() {
  if (IsPlantDead()) {
    return;
  }
  // Water comes first: with both values at 0 the need is Water, and Fertilize follows once water
  // is non-zero.
  if (waterState_ == 0) {
    plantActionState = PlantActionState::Water;
  } else if (fertilizerState_ == 0) {
    plantActionState = PlantActionState::Fertilize;
  } else {
    return;
  }
  if (conditionBox) {
    conditionBox->SetActive(true);
  }
  const std::size_t shown = plantActionState == PlantActionState::Water ? 0 : 1;
  if (!conditionIcons[shown]) {
    Log::Warning("[Secret Plant] Unable to get Condition Object from Array!");
    return;
  }
  for (std::size_t i = 0; i < conditionIcons.size(); ++i) {
    if (conditionIcons[i]) {
      conditionIcons[i]->SetActive(i == shown);
    }
  }
}

void SecretPlant::InvokeUpdateConditionBox() {
  // Dropping the pending call restarts the one-second wait, so several updates in a row lead to
  // one refresh.
  CancelInvoke(kUpdateConditionBox);
  Invoke(
      kUpdateConditionBox, [this] { UpdateConditionBox(); }, 1.0);
}

void SecretPlant::DisableConditionBox() {
  // need() reads this value, so hiding the sign also reports no need until UpdateConditionBox runs
  // again.
  plantActionState = PlantActionState::Null;
  if (conditionBox) {
    conditionBox->SetActive(false);
  }
  for (const auto& icon : conditionIcons) {
    if (icon) {
      icon->SetActive(false);
    }
  }
}

void SecretPlant::LoadHarvestConditionBox(HarvestCondition condition) {
  // Stored before the box check, so harvestCondition() is up to date even for a herb without a
  // box.
  harvestCondition_ = condition;
  if (!harvestConditionBox) {
    Log::Warning("[Secret Plant] Harvest Condition Box is not setup!");
    return;
  }
  harvestConditionBox->SetActive(condition != HarvestCondition::Null);
  if (condition != HarvestCondition::Null && harvestConditionBox->childCount() > 0) {
    if (auto* mark = harvestConditionBox->GetChild(0).GetComponent<engine::SpriteRenderer>()) {
      mark->SetSprite(condition == HarvestCondition::Dead ? deadSprite : harvestSprite);
    }
  }
}

void SecretPlant::SetBusyState() {
  busy = true;
  // A second action restarts the time: calls at 0 and 0.5 s clear the flag at 1.3 s, not at 0.8 s.
  CancelInvoke(kClearBusy);
  Invoke(
      kClearBusy, [this] { busy = false; }, kBusySeconds);
}

void SecretPlant::ShowEffect(const engine::Ref<engine::Node>& effect, const char* name) {
  if (!effect) {
    Log::Warning(std::string("[Plant] ") + name + " is not setup!");
    return;
  }
  effect->SetActive(true);
}

void SecretPlant::PlayActionAnimation() {
  ShowEffect(effectAction, "Effect Action");
}

void SecretPlant::PlayActionWater(bool bOneTouch) {
  if (bOneTouch) {
    ShowEffect(effectWaterOneTouch, "Effect Water One Touch");
  } else {
    ShowEffect(effectWater, "Effect Water");
  }
  PlaySound(scene(), garden::SoundEffect::Water);
}

void SecretPlant::PlayActionFertilize(bool bOneTouch) {
  if (bOneTouch) {
    ShowEffect(effectFertilizerOneTouch, "Effect Fertilize One Touch");
  } else {
    ShowEffect(effectFertilizer, "Effect Fertilize");
  }
  PlaySound(scene(), garden::SoundEffect::Fertilizer);
}

void SecretPlant::PlayActionRevival() {
  ShowEffect(effectRevival, "Effect Revival");
}

void SecretPlant::PlayActionHarvest() {
  ShowEffect(effectHarvest, "Effect Harvest");
  PlaySound(scene(), garden::SoundEffect::Harvest);
}

}  // namespace bloomlet::secret_garden
