/*
 * Builds the VIP panel's nodes, stores its texts, input fields and root in the VIPManager, and
 * leaves the panel hidden. The Redeem and Close buttons call the manager, which they capture by
 * reference, so it has to outlive their handlers.
 */
#include "scene/vip_panel.h"

#include <string>

#include "access/vip_manager.h"
#include "engine/box_hit_area.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"

namespace bloomlet::scene {
namespace {

engine::Button& AddButton(engine::Node& parent, const std::string& name, const std::string& label) {
  engine::Node& node = parent.scene().CreateNode(name, &parent);
  node.AddComponent<engine::BoxHitArea>(engine::Vec2{160, 40});
  node.AddComponent<engine::Image>();
  node.scene().CreateNode("Label", &node).AddComponent<engine::Text>(label);
  return node.AddComponent<engine::Button>();
}

// Unlike a button, the field gets no image or label child, only a hit area and the input itself.
engine::InputField& AddInput(engine::Node& parent, const std::string& name) {
  engine::Node& node = parent.scene().CreateNode(name, &parent);
  node.AddComponent<engine::BoxHitArea>(engine::Vec2{240, 40});
  return node.AddComponent<engine::InputField>();
}

}  // namespace

engine::Node& BuildVipPanel(engine::Node& parent, access::VIPManager& vipManager) {
  engine::Scene& scene = parent.scene();
  // Lasts until return, so the manager's pointers are set and the root is hidden before the
  // deferral ends.
  const auto batch = scene.DeferAwake();
  engine::Node& root = scene.CreateNode("VIPPanel", &parent);
  vipManager.txtVIPExpiry = &scene.CreateNode("VIPExpiry", &root).AddComponent<engine::Text>();
  vipManager.txtVIPUsername = &scene.CreateNode("VIPUsername", &root).AddComponent<engine::Text>();
  vipManager.txtRedemptionCode = &AddInput(root, "RedemptionCode");
  vipManager.txtConfirmUsername = &AddInput(root, "ConfirmUsername");
  AddButton(root, "BtnRedeem", "Redeem").onClick.Add([&vipManager] {
    vipManager.SubmitRedemption();
  });
  // Close goes through the manager instead of switching the root off here.
  AddButton(root, "BtnVIPClose", "Close").onClick.Add([&vipManager] { vipManager.ShowVIP(false); });
  vipManager.vipObject = &root;
  root.SetActive(false);
  return root;
}

}  // namespace bloomlet::scene
