/*
 * Builds the prefabs for plants and accessories in code. Each template function returns a Prefab
 * holding a builder callback, which receives a root node, hangs a body node under it and fills the
 * pointers of the main component with the parts it creates. The pictures a plant needs are loaded
 * once, when its template is made, and shared by what the builder creates. Nearly all parts start
 * inactive, and the components switch them on through those pointers.
 */
#include "field/field_templates.h"

#include <memory>
#include <string>

#include "engine/animator.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "field/accessories.h"
#include "field/action_effect.h"
#include "field/plant.h"
#include "field/plant_stature.h"
#include "ui/animator_refresh.h"

namespace bloomlet::field {

namespace {

// Parts start hidden unless the caller says otherwise, so a new object shows no effect or mark
// until its component asks for one.
engine::Node& Part(engine::Node& parent, const std::string& name, bool active = false) {
  engine::Node& part = parent.scene().CreateNode(name, &parent);
  part.SetActive(active);
  return part;
}

// An effect that switches itself off one second after it is shown.
engine::Node& Effect(engine::Node& parent, const std::string& name) {
  engine::Node& effect = Part(parent, name);
  auto& timer = effect.AddComponent<ActionEffect>();
  // Only the flag is set here; the length of the delay comes from ActionEffect itself.
  timer.useOverrideTime = true;
  return effect;
}

// One behaviour object is shared by the states Level1 to Level5. Each call makes a new one, so
// plants do not share it with each other.
void AddRefresh(engine::Animator& animator) {
  const auto refresh = std::make_shared<ui::AnimatorRefresh>(ui::RefreshItem::plant);
  for (int level = 1; level <= 5; ++level) {
    animator.AddStateBehaviour("Level" + std::to_string(level), refresh);
  }
}

}  // namespace

engine::Prefab MakePlantTemplate(engine::Resources& resources) {
  const auto ring = std::vector{resources.LoadSprite("Sprites/Field/nutrient_ring_1"),
                                resources.LoadSprite("Sprites/Field/nutrient_ring_2"),
                                resources.LoadSprite("Sprites/Field/nutrient_ring_3")};
  const auto pulse = resources.LoadAnimationSet("Animations/Example/Pulse");
  const auto harvest = resources.LoadSprite("Sprites/Field/mark_harvest");
  const auto dead = resources.LoadSprite("Sprites/Field/mark_dead");
  const auto box = resources.LoadSprite("Sprites/Field/condition_box");
  const auto icons = std::array{resources.LoadSprite("Sprites/Field/need_water"),
                                resources.LoadSprite("Sprites/Field/need_dust"),
                                resources.LoadSprite("Sprites/Field/need_fertilize")};
  // Captures by value: the builder can run after this function has returned, so it needs its own
  // copies of the loaded pictures. Capturing by reference would leave it with dangling locals.
  return engine::Prefab("Plant", [=](engine::Node& root) {
    engine::Scene& scene = root.scene();
    engine::Node& body = scene.CreateNode("Plant Body", &root);
    // Starts with no picture; one has to be set before the plant can be seen. PlantStature below
    // is given this same renderer.
    auto& picture = body.AddComponent<engine::SpriteRenderer>(nullptr, 5);
    AddRefresh(body.AddComponent<engine::Animator>());
    // The component sits on the body, not on the root, so code holding the root must go one level
    // down to reach it.
    Plant& plant = body.AddComponent<Plant>();
    plant.goodEffect = &Part(body, "Good Effect");
    plant.badEffect = &Part(body, "Bad Effect");
    plant.moveEffect = &Part(body, "Move Effect");
    plant.effectAction = &Effect(body, "Effect Action");
    plant.effectWater = &Effect(body, "Effect Water");
    plant.effectDust = &Effect(body, "Effect Dust");
    plant.effectFertilizer = &Effect(body, "Effect Fertilizer");
    plant.effectNutrients = &Effect(body, "Effect Nutrients");
    plant.effectRevival = &Effect(body, "Effect Revival");
    plant.effectHarvest = &Effect(body, "Effect Harvest");
    // The size of the array in Plant decides how many booster effects exist. Names count from 1
    // while slots count from 0, so slot 0 holds "Effect Booster 1".
    for (std::size_t i = 0; i < plant.effectBooster.size(); ++i) {
      plant.effectBooster[i] = &Effect(body, "Effect Booster " + std::to_string(i + 1));
    }
    plant.effectWaterOneTouch = &Effect(body, "Effect Water One Touch");
    plant.effectDustOneTouch = &Effect(body, "Effect Dust One Touch");
    plant.effectFertilizerOneTouch = &Effect(body, "Effect Fertilizer One Touch");
    engine::Node& ringNode = Part(body, "Nutrient Ring");
    plant.nutrientRing = &ringNode;
    plant.nutrientRingRenderer = &ringNode.AddComponent<engine::SpriteRenderer>(ring[0], 4);
    plant.nutrientRingAnimator = &ringNode.AddComponent<engine::Animator>();
    plant.ringSprites = ring;
    // Three entries to pair with the three ring sprites by index; the rings differ in picture but
    // share one animation.
    plant.ringAnimations = {pulse, pulse, pulse};
    // The care bubble floats beside the bloom (PlantStature places it), the
    // harvest mark over the plant.
    engine::Node& boxNode = Part(body, "Condition Box");
    boxNode.AddComponent<engine::SpriteRenderer>(box, 6);
    auto& stature = body.AddComponent<PlantStature>();
    stature.picture = &picture;
    stature.beside = &boxNode;
    plant.conditionBox = &boxNode;
    const std::array<const char*, 3> iconNames = {"Water", "Dust", "Fertilizer"};
    // Icons, names and slots run in parallel: 0 is water, 1 dust, 2 fertilizer. A change of order
    // has to be made in the sprite list, the name list and the code that reads conditionIcons
    // together.
    for (std::size_t i = 0; i < icons.size(); ++i) {
      engine::Node& icon = Part(boxNode, iconNames[i]);
      icon.AddComponent<engine::SpriteRenderer>(icons[i], 7);
      plant.conditionIcons[i] = &icon;
    }
    engine::Node& harvestBox = Part(body, "Harvest Box");
    harvestBox.SetLocalPosition({0, 0.1F, 0});
    // The plant keeps a pointer to the box but none to this mark, so the mark starts active and is
    // shown or hidden with its box.
    Part(harvestBox, "Mark", true).AddComponent<engine::SpriteRenderer>(harvest, 7);
    plant.harvestConditionBox = &harvestBox;
    plant.harvestSprite = harvest;
    plant.deadSprite = dead;
  });
}

// Needs no Resources because picture and animator both start empty, to be filled once it is known
// which accessory this is.
engine::Prefab MakeAccessoryTemplate() {
  return engine::Prefab("Accessory", [](engine::Node& root) {
    engine::Scene& scene = root.scene();
    engine::Node& body = scene.CreateNode("Accessory Body", &root);
    Accessories& accessory = body.AddComponent<Accessories>();
    accessory.picture = &body.AddComponent<engine::SpriteRenderer>(nullptr, 3);
    accessory.animator = &body.AddComponent<engine::Animator>();
    accessory.moveEffect = &Part(body, "Move Effect");
    accessory.moveEffectSmall = &Part(body, "Move Effect Small");
  });
}

}  // namespace bloomlet::field
