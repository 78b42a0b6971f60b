#include "scene/screens/secret_reward_panel.h"

#include <string>

#include "engine/button.h"
#include "engine/grid_layout.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "scene/screens/canvas_style.h"
#include "secret_garden/secret_reward_manager.h"

namespace bloomlet::scene {

secret_garden::SecretRewardManager& BuildSecretRewardPanel(engine::Node& canvas) {
  engine::Scene& scene = canvas.scene();
  auto& manager =
      AddNode(canvas, "Secret Reward Manager").AddComponent<secret_garden::SecretRewardManager>();
  engine::Node& panel = AddNode(canvas, "SecretGainItem", kCanvasCentre, false);
  AddBackdrop(panel, "Panel", {0, 0}, {480, 400}, "Sprites/UI/panel");
  AddShade(panel);
  auto& reward = panel.AddComponent<secret_garden::SecretReward>();
  reward.itemImage = &AddNode(panel, "SecretRewardImage", {0, 100}).AddComponent<engine::Image>();
  reward.itemImage->SetSize({100, 100});
  reward.txtName = &AddText(panel, "SecretRewardName", {0, -8}, {24, kInk});
  reward.txtQuantity = &AddText(panel, "SecretRewardQuantity", {0, -38}, {20, kSoftInk});
  reward.txtCost = &AddText(panel, "SecretRewardCost", {0, -64}, {18, kSoftInk});
  reward.txtDescription = &AddText(panel, "SecretRewardDescription", {0, -98},
                                   {16, kSoftInk, engine::Text::Alignment::Center, 420});
  reward.numberHolder = &AddNode(panel, "SecretRewardDigits", {0, 26});
  reward.numberHolder->AddComponent<engine::GridLayout>(engine::Vec2{16, 24}, engine::Vec2{2, 0},
                                                        10);
  for (int digit = 0; digit < 10; ++digit) {
    reward.rewardNumber.push_back(
        scene.resources().LoadSprite("Sprites/Numbers/" + std::to_string(digit)));
  }
  reward.imgDens = scene.resources().LoadSprite("Sprites/Field/icon_dens");
  AddButton(panel, "BtnSecretRewardConfirm", {0, -160}, Fitted({170, 46}, Look::Primary), "OK")
      .onClick.Add([&reward] { reward.ConfirmItem(); });
  manager.GainItem = &panel;
  return manager;
}

}  // namespace bloomlet::scene
