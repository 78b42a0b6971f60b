/*
 * Builds the RewardManager and the hidden GainItem panel with its Reward component, and shares the
 * pictures out between them. The manager gets the panel, the two animation sets and the pictures
 * of the special goods; Reward gets the texts, the image, the animator and the digits. The OK
 * button goes to Reward's ConfirmItem.
 */
#include "scene/screens/reward_panel.h"

#include <memory>
#include <string>

#include "economy/reward.h"
#include "economy/reward_manager.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/grid_layout.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "scene/screens/canvas_style.h"

namespace bloomlet::scene {
namespace {

std::shared_ptr<const engine::Sprite> Picture(engine::Scene& scene, const std::string& file) {
  return scene.resources().LoadSprite(file);
}

}  // namespace

economy::RewardManager& BuildRewardPanel(engine::Node& canvas) {
  engine::Scene& scene = canvas.scene();
  // The manager has a node of its own beside the panel, so hiding the panel does not switch it
  // off.
  auto& manager = AddNode(canvas, "Reward Manager").AddComponent<economy::RewardManager>();
  engine::Node& panel = AddNode(canvas, "GainItem", kCanvasCentre, false);
  AddBackdrop(panel, "Panel", {0, 0}, {480, 380}, "Sprites/UI/panel");
  AddShade(panel);
  auto& reward = panel.AddComponent<economy::Reward>();
  reward.itemImage = &AddNode(panel, "ItemImage", {0, 70}).AddComponent<engine::Image>();
  reward.itemImage->SetSize({110, 110});
  reward.txtName = &AddText(panel, "TxtName", {0, -15}, {24, kInk});
  reward.txtQuantity = &AddText(panel, "TxtQuantity", {0, -48}, {20, kSoftInk});
  reward.txtCost = &AddText(panel, "TxtCost", {0, -75}, {18, kSoftInk});
  reward.txtDescription = &AddText(panel, "TxtDescription", {0, -112},
                                   {16, kSoftInk, engine::Text::Alignment::Center, 420});
  // The Dens and couple-point animations stand where a picture would, their
  // amount between them and the title.
  engine::Node& animation = AddNode(panel, "RewardAnimation", {0, 100}, false);
  animation.AddComponent<engine::Image>().SetSize({120, 120});
  reward.animator = &animation.AddComponent<engine::Animator>();
  manager.denAnimatorController = scene.resources().LoadAnimationSet("Animations/Reward/Dens");
  manager.coupleAnimatorController =
      scene.resources().LoadAnimationSet("Animations/Reward/CouplePoint");
  // The same spot as NumberHolder below. The animation is 120 high around y 100 and so ends at y
  // 40; 22 lies between that and the name at -15. Move these together.
  reward.denNPos = {0, 22, 0};
  reward.coupleNPos = {0, 22, 0};
  reward.numberHolder = &AddNode(panel, "NumberHolder", {0, 22});
  // Ten digits fit in one row: 10 x 16 plus 9 gaps of 2 makes 178, well inside the 480-wide panel.
  reward.numberHolder->AddComponent<engine::GridLayout>(engine::Vec2{16, 24}, engine::Vec2{2, 0},
                                                        10);
  // The pictures are added in digit order so that the index is the digit: `rewardNumber[7]` shows
  // a 7.
  for (int digit = 0; digit < 10; ++digit) {
    reward.rewardNumber.push_back(Picture(scene, "Sprites/Numbers/" + std::to_string(digit)));
  }
  AddButton(panel, "BtnRewardConfirm", {0, -160}, Fitted({170, 46}, Look::Primary), "OK")
      .onClick.Add([&reward] { reward.ConfirmItem(); });
  manager.GainItem = &panel;
  manager.itemBox = Picture(scene, "Sprites/Items/box");
  manager.itemDensX2 = Picture(scene, "Sprites/Items/dens_x2");
  manager.itemExpX2 = Picture(scene, "Sprites/Items/exp_x2");
  manager.itemCouplePointX2 = Picture(scene, "Sprites/Items/couple_point_x2");
  return manager;
}

}  // namespace bloomlet::scene
