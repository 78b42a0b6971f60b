/*
 * Builds the reward window and its manager, then links the two. BuildRewardPanel fills the Reward
 * component's widget pointers and digit pictures, and gives the manager the panel node and the
 * item pictures. The manager sits on its own node beside the panel, so hiding the panel does not
 * deactivate it.
 */
#include "scene/reward_panel.h"

#include <memory>
#include <string>

#include "economy/reward.h"
#include "economy/reward_manager.h"
#include "engine/box_hit_area.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text.h"

namespace bloomlet::scene {

namespace {

engine::Node& AddNode(engine::Node& parent, const std::string& name, bool active = true) {
  engine::Node& node = parent.scene().CreateNode(name, &parent);
  node.SetActive(active);
  return node;
}

engine::Text& AddText(engine::Node& parent, const std::string& name) {
  return AddNode(parent, name).AddComponent<engine::Text>();
}

std::shared_ptr<const engine::Sprite> Picture(engine::Scene& scene, const std::string& file) {
  return scene.resources().LoadSprite(file);
}

}  // namespace

economy::RewardManager& BuildRewardPanel(engine::Node& canvas) {
  auto& manager = AddNode(canvas, "Reward Manager").AddComponent<economy::RewardManager>();
  // Starts inactive, while its children are created active, so switching this one node shows the
  // whole window.
  engine::Node& panel = AddNode(canvas, "GainItem", false);
  auto& reward = panel.AddComponent<economy::Reward>();
  reward.itemImage = &AddNode(panel, "ItemImage").AddComponent<engine::Image>();
  reward.txtName = &AddText(panel, "TxtName");
  reward.txtQuantity = &AddText(panel, "TxtQuantity");
  reward.txtCost = &AddText(panel, "TxtCost");
  reward.txtDescription = &AddText(panel, "TxtDescription");
  reward.numberHolder = &AddNode(panel, "NumberHolder");
  // Loaded in ascending order so that the index equals the digit: rewardNumber[7] comes from
  // "Sprites/Numbers/7".
  for (int digit = 0; digit < 10; ++digit) {
    reward.rewardNumber.push_back(
        Picture(canvas.scene(), "Sprites/Numbers/" + std::to_string(digit)));
  }
  engine::Node& confirm = AddNode(panel, "BtnRewardConfirm");
  confirm.AddComponent<engine::BoxHitArea>(engine::Vec2{80, 40});
  confirm.AddComponent<engine::Image>();
  // Holds a reference to the Reward on the panel, so that component has to stay as long as its
  // confirm button can be clicked.
  confirm.AddComponent<engine::Button>().onClick.Add([&reward] { reward.ConfirmItem(); });
  manager.GainItem = &panel;
  manager.itemBox = Picture(canvas.scene(), "Sprites/Items/box");
  manager.itemDensX2 = Picture(canvas.scene(), "Sprites/Items/dens_x2");
  manager.itemExpX2 = Picture(canvas.scene(), "Sprites/Items/exp_x2");
  manager.itemCouplePointX2 = Picture(canvas.scene(), "Sprites/Items/couple_point_x2");
  return manager;
}

}  // namespace bloomlet::scene
