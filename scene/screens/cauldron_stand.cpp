/*
 * Builds the cauldron's node under the field, with its sprite, hit area and looping animation,
 * then hands the picture, the animator and the two button-like sprites to the SecretCauldron
 * component.
 */
#include "scene/screens/cauldron_stand.h"

#include <memory>

#include "engine/animation_set.h"
#include "engine/animator.h"
#include "engine/box_hit_area.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "secret_garden/secret_cauldron.h"

namespace bloomlet::scene {

namespace {
// Right of the secret grid, in the field's world units.
constexpr engine::Vec3 kCauldronPlace{16.6F, -1.0F, -0.1F};
// Higher than the -100 and -99 given to the garden's background renderers.
constexpr int kCauldronOrder = 4;
}  // namespace

secret_garden::SecretCauldron& BuildCauldron(engine::Node& field) {
  engine::Scene& scene = field.scene();
  engine::Node& node = scene.CreateNode("Secret Cauldron", &field);
  node.SetLocalPosition(kCauldronPlace);
  const auto normal = scene.resources().LoadSprite("Sprites/Mix/cauldron_0");
  auto& picture = node.AddComponent<engine::SpriteRenderer>(normal, kCauldronOrder);
  node.AddComponent<engine::BoxHitArea>(engine::Vec2{1.6F, 1.6F});
  auto& animator = node.AddComponent<engine::Animator>();
  // If the text does not parse, the animator is left without a controller and the renderer keeps
  // the normal sprite it was made with. The set is moved into shared ownership, so `set` must not
  // be used after that.
  if (auto set = engine::AnimationSet::Parse(
          "state Bubble 1.2 loop\nframes Bubble : Sprites/Mix/cauldron_0 Sprites/Mix/cauldron_1 "
          "Sprites/Mix/cauldron_2\n",
          "Cauldron")) {
    animator.SetController(std::make_shared<engine::AnimationSet>(std::move(*set)));
  }
  auto& cauldron = node.AddComponent<secret_garden::SecretCauldron>();
  cauldron.picture = &picture;
  cauldron.animator = &animator;
  // The same sprite the renderer starts with, which is also the first frame of Bubble.
  cauldron.spriteNormal = normal;
  cauldron.spritePressed = scene.resources().LoadSprite("Sprites/Mix/cauldron_pressed");
  return cauldron;
}

}  // namespace bloomlet::scene
