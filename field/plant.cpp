/*
 * Keeps a plant's care levels, growth and vitamin and turns them into what the field shows. The
 * care and vitamin setters store a value and run CheckState, which derives the ring, animation,
 * tint, effects and picture from the stored values together. Initialize has to come first, because
 * it finds the animator and renderer and saves the live picture. The condition box picks a need
 * separately, and the PlayAction methods show effects without touching the care levels.
 */
#include "field/plant.h"

#include <algorithm>
#include <string>

#include "base/log.h"
#include "data/components/plant_data.h"
#include "engine/animator.h"
#include "engine/color.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "field/field_sound.h"

namespace bloomlet::field {

namespace {
constexpr const char* kUpdateConditionBox = "UpdateConditionBox";
constexpr const char* kClearBusy = "ClearBusy";

// The look the animation shows: the care that has run lowest, once it is 2
// or less (water before dust before fertilizer on a tie).
enum class Look { Healthy = 0, Thirsty = 1, Dusty = 2, Hungry = 3 };

// Water 2, clean 1 and fertilizer 4 give Dusty, as 1 is the lowest. Water 2, clean 2 and
// fertilizer 5 give Thirsty, because water is compared first.
Look LookOf(std::uint8_t water, std::uint8_t clean, std::uint8_t fertilizer) {
  const std::uint8_t least = std::min({water, clean, fertilizer});
  if (least > 2) {
    return Look::Healthy;
  }
  return least == water ? Look::Thirsty : least == clean ? Look::Dusty : Look::Hungry;
}
}  // namespace

// The component sits on the first child of the node, not on the node itself; a node without
// children gives null.
Plant* Plant::Of(const engine::Node& plantNode) {
  return plantNode.childCount() > 0 ? plantNode.GetChild(0).GetComponent<Plant>() : nullptr;
}

// Only the animator hears of the new level here. The dead picture, which also depends on the
// level, is chosen in CheckState.
void Plant::SetGrowthLevel(std::uint8_t level) {
  growthLevel_ = level;
  if (animator_) {
    animator_->SetInteger("Level", level);
  }
}

// The three care setters each run CheckState at once, so a plant updated one value at a time is
// evaluated in between with a mix of new and old levels.
void Plant::SetWaterState(std::uint8_t state) {
  waterState_ = state;
  CheckState();
}

void Plant::SetCleanState(std::uint8_t state) {
  cleanState_ = state;
  CheckState();
}

void Plant::SetFertilizerState(std::uint8_t state) {
  fertilizerState_ = state;
  CheckState();
}

void Plant::SetVitamin(std::uint8_t vitamin) {
  vitamin_ = vitamin;
  CheckState();
}

void Plant::Initialize() {
  animator_ = node().GetComponent<engine::Animator>();
  picture_ = node().GetComponent<engine::SpriteRenderer>();
  if (!animator_) {
    Log::Warning("[Plant] Animator Not Found!");
  }
  if (!picture_) {
    Log::Warning("[Plant] Sprite Renderer Not Found!");
  } else {
    // Saved before CheckState can put a dead picture on the renderer, so that a revived plant gets
    // its own picture back.
    livePicture_ = picture_->sprite();
  }
  conditionMap_.clear();
  const std::array<PlantActionState, 3> needs = {PlantActionState::Water, PlantActionState::Dust,
                                                 PlantActionState::Fertilize};
  // The slot order of conditionIcons is fixed by needs: water, dust, fertilize. An empty slot is
  // left out of the map, which makes the size check below warn.
  for (std::size_t i = 0; i < needs.size(); ++i) {
    if (conditionIcons[i]) {
      conditionMap_[needs[i]] = conditionIcons[i];
    }
  }
  if (!conditionBox || conditionMap_.size() != needs.size()) {
    Log::Warning("[Plant] Condition Box is not setup properly!");
  }
  DisableConditionBox();
}

void Plant::SetLivePicture(std::shared_ptr<const engine::Sprite> sprite) {
  livePicture_ = std::move(sprite);
  // A dead plant keeps its dead picture; the new one is stored and appears when CheckState next
  // finds the plant alive.
  if (picture_ && !IsPlantDead()) {
    picture_->SetSprite(livePicture_);
  }
}

void Plant::UseOverrideAnimatorController(std::shared_ptr<const engine::AnimationSet> animator) {
  if (animator_) {
    animator_->SetController(std::move(animator));
    // The level is sent again after the swap, so that the new controller works with the growth
    // already reached.
    animator_->SetInteger("Level", growthLevel_);
  }
}

void Plant::TriggerPlantSeed() {
  if (animator_) {
    animator_->SetBool("New", true);
  }
}

bool Plant::IsPlantDead() const {
  return waterState_ == 0 && cleanState_ == 0 && fertilizerState_ == 0;
}

// Reports the vitamin only while the ring is really showing, so a dead plant with a vitamin gives
// 0 once CheckState has hidden its ring.
std::uint8_t Plant::ringLevel() const {
  return nutrientRing && nutrientRing->activeSelf() ? vitamin_ : 0;
}

void Plant::CheckState() {
  const std::uint8_t w = waterState_;
  const std::uint8_t c = cleanState_;
  const std::uint8_t f = fertilizerState_;
  // One care above zero is enough to keep the ring; a dead plant loses it even though vitamin_
  // keeps its value.
  const bool ringOn = vitamin_ != 0 && (w != 0 || c != 0 || f != 0);
  if (nutrientRing) {
    nutrientRing->SetActive(ringOn);
  }
  if (ringOn) {
    // Vitamins 1 to 3 map to indexes 0 to 2. The subtraction cannot wrap, since ringOn requires a
    // vitamin other than 0; a higher vitamin leaves the ring's current look in place.
    const std::size_t index = vitamin_ - 1u;
    if (ringSprites.size() != 3 || ringAnimations.size() != 3) {
      Log::Warning("[Plant] Nutrient Ring & Effect is not setup!");
    } else if (index < 3) {
      if (nutrientRingAnimator) {
        nutrientRingAnimator->SetController(ringAnimations[index]);
      }
      if (nutrientRingRenderer) {
        nutrientRingRenderer->SetSprite(ringSprites[index]);
      }
    }
  }
  // Without an animator only the ring is updated; picture, tint and effects stay as they are.
  if (!animator_) {
    return;
  }
  const auto setEffects = [this](bool good, bool bad) {
    if (goodEffect) {
      goodEffect->SetActive(good);
    }
    if (badEffect) {
      badEffect->SetActive(bad);
    }
  };
  if (IsPlantDead()) {
    // The animator is switched off so that it does not drive the renderer while the dead picture
    // is shown.
    animator_->SetEnabled(false);
    setEffects(false, false);
    SetDimmed(false);
    const auto* plants = data::PlantData::Instance(scene());
    const auto* entry =
        plants != nullptr ? plants->GetPlantCSVData(static_cast<int>(SeedSN)) : nullptr;
    // Level 1 uses flowerDead[0]. Level 0, a level past the end of the list or an empty slot
    // leaves the current picture in place.
    if (entry != nullptr && growthLevel_ != 0 && growthLevel_ <= entry->flowerDead.size() &&
        entry->flowerDead[growthLevel_ - 1u] && picture_) {
      picture_->SetSprite(entry->flowerDead[growthLevel_ - 1u]);
    }
    return;
  }
  animator_->SetEnabled(true);
  if (picture_) {
    // Undoes the dead picture if the plant has just been revived.
    picture_->SetSprite(livePicture_);
  }
  const std::uint8_t least = std::min({w, c, f});
  const bool all = w == 5 && c == 5 && f == 5;
  animator_->SetBool("Good", all);
  animator_->SetInteger("Condition", static_cast<int>(LookOf(w, c, f)));
  animator_->ShowFrame();
  // The lowest care decides the band: 0 or 1 dims the plant and shows the bad effect, 2 only dims
  // it, 3 shows neither, and 4 or more shows the good effect. Levels 5, 4, 5 therefore get the
  // good effect although the animator's Good stays false, and 0, 5, 5 is alive but in the worst
  // band.
  if (all) {
    setEffects(true, false);
    SetDimmed(false);
  } else if (least <= 1) {
    setEffects(false, true);
    SetDimmed(true);
  } else if (least == 2) {
    setEffects(false, false);
    SetDimmed(true);
  } else if (least == 3) {
    setEffects(false, false);
    SetDimmed(false);
  } else {
    setEffects(true, false);
    SetDimmed(false);
  }
}

void Plant::SetDimmed(bool dimmed) {
  dimmed_ = dimmed;
  if (picture_) {
    const std::uint8_t v = dimmed ? kDimmedChannel : 255;
    // The same value goes into all four channels, so dimming affects the opacity as well as the
    // brightness.
    picture_->SetColor(engine::Color::FromBytes(v, v, v, v));
  }
}

// Picks one need at random among the cares at 4 or less and shows its icon. With levels 5, 3, 4
// the choice is between dust and fertilizer. A dead plant, or one with nothing to ask for, leaves
// the box and plantActionState unchanged.
void Plant::UpdateConditionBox() {
  if (IsPlantDead()) {
    return;
  }
  std::vector<PlantActionState> needs;
  if (waterState_ <= 4) {
    needs.push_back(PlantActionState::Water);
  }
  if (cleanState_ <= 4) {
    needs.push_back(PlantActionState::Dust);
  }
  if (fertilizerState_ <= 4) {
    needs.push_back(PlantActionState::Fertilize);
  }
  if (needs.empty()) {
    return;
  }
  // At least one need is listed here, and the pick is used directly as an index, so it has to stay
  // below needs.size().
  const int pick = scene().random().Range(0, static_cast<int>(needs.size()));
  plantActionState = needs[static_cast<std::size_t>(pick)];
  if (conditionBox) {
    conditionBox->SetActive(true);
  }
  const auto icon = conditionMap_.find(plantActionState);
  if (icon == conditionMap_.end() || !icon->second) {
    Log::Warning("[Plant] Unable to get Condition Object from Array!");
    return;
  }
  // Icons other than the chosen one are switched off too, since an earlier pick may still be
  // showing.
  for (const auto& [need, other] : conditionMap_) {
    if (other) {
      other->SetActive(need == plantActionState);
    }
  }
}

void Plant::InvokeUpdateConditionBox() {
  // A repeated call drops the pending update and starts the second over, so a burst of calls ends
  // in one update.
  CancelInvoke(kUpdateConditionBox);
  Invoke(
      kUpdateConditionBox, [this] { UpdateConditionBox(); }, 1.0);
}

void Plant::DisableConditionBox() {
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

void Plant::LoadHarvestConditionBox(HarvestCondition condition) {
  // Stored before the check, so the condition is known even when there is no box to show it.
  harvestCondition_ = condition;
  if (!harvestConditionBox) {
    Log::Warning("[Plant] Harvest Condition Box is not setup!");
    return;
  }
  if (condition == HarvestCondition::Null) {
    harvestConditionBox->SetActive(false);
    return;
  }
  harvestConditionBox->SetActive(true);
  if (harvestConditionBox->childCount() > 0) {
    if (auto* mark = harvestConditionBox->GetChild(0).GetComponent<engine::SpriteRenderer>()) {
      // Any condition other than Null and Dead gets the harvest picture.
      mark->SetSprite(condition == HarvestCondition::Dead ? deadSprite : harvestSprite);
    }
  }
}

void Plant::ToggleMoveEffect(bool bOn) {
  if (!moveEffect) {
    Log::Warning("[Plant] Move Effect is not setup!");
    return;
  }
  moveEffect->SetActive(bOn);
}

void Plant::SetBusyState() {
  isBusy = true;
  // The earlier timer must go, or it would end the busy time too soon: after a second call the
  // plant stays busy for the full kBusySeconds from that call.
  CancelInvoke(kClearBusy);
  Invoke(
      kClearBusy, [this] { isBusy = false; }, kBusySeconds);
}

void Plant::ShowEffect(const engine::Ref<engine::Node>& effect, const char* name, bool restart) {
  if (!effect) {
    Log::Warning(std::string("[Plant] ") + name + " is not setup!");
    return;
  }
  // An effect that is still active is switched off first, so that it is activated afresh. The
  // boosters ask for this; the other actions leave a showing effect running.
  if (restart && effect->activeSelf()) {
    effect->SetActive(false);
  }
  effect->SetActive(true);
}

void Plant::PlayActionAnimation() {
  ShowEffect(effectAction, "Effect Action", false);
}

// The one-touch flag only selects the effect node. The sound plays either way, even if that node
// is missing; fertilizing and dusting work alike.
void Plant::PlayActionWater(bool bOneTouch) {
  if (bOneTouch) {
    ShowEffect(effectWaterOneTouch, "Effect Water One Touch", false);
  } else {
    ShowEffect(effectWater, "Effect Water", false);
  }
  PlayFieldSound(scene(), SoundEffect::Water);
}

void Plant::PlayActionFertilize(bool bOneTouch) {
  if (bOneTouch) {
    ShowEffect(effectFertilizerOneTouch, "Effect Fertilizer One Touch", false);
  } else {
    ShowEffect(effectFertilizer, "Effect Fertilizer", false);
  }
  PlayFieldSound(scene(), SoundEffect::Fertilizer);
}

void Plant::PlayActionDust(bool bOneTouch) {
  if (bOneTouch) {
    ShowEffect(effectDustOneTouch, "Effect Dust One Touch", false);
  } else {
    ShowEffect(effectDust, "Effect Dust", false);
  }
  PlayFieldSound(scene(), SoundEffect::Dust);
}

void Plant::PlayActionNutrients() {
  ShowEffect(effectNutrients, "Effect Nutrients", false);
  PlayFieldSound(scene(), SoundEffect::Nutrient);
}

void Plant::PlayActionRevival() {
  ShowEffect(effectRevival, "Effect Revival", false);
}

void Plant::PlayActionHarvest() {
  ShowEffect(effectHarvest, "Effect Harvest", false);
  PlayFieldSound(scene(), SoundEffect::Harvest);
}

// Of the four boosters, this one alone plays a sound, the one that nutrients use.
void Plant::PlayActionBooster1() {
  ShowEffect(effectBooster[0], "Effect Booster 1", true);
  PlayFieldSound(scene(), SoundEffect::Nutrient);
}

void Plant::PlayActionBooster2() {
  ShowEffect(effectBooster[1], "Effect Booster 2", true);
}

void Plant::PlayActionBooster3() {
  ShowEffect(effectBooster[2], "Effect Booster 3", true);
}

void Plant::PlayActionBooster4() {
  ShowEffect(effectBooster[3], "Effect Booster 4", true);
}

}  // namespace bloomlet::field
