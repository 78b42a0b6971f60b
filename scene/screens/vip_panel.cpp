#include "scene/screens/vip_panel.h"

#include "access/vip_manager.h"
#include "engine/button.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "scene/screens/canvas_style.h"

namespace bloomlet::scene {
namespace {

constexpr engine::Vec2 kButtonSize{170, 50};
constexpr engine::Vec2 kFieldSize{380, 46};

}  // namespace

engine::Node& BuildVipPanel(engine::Node& parent, access::VIPManager& vipManager) {
  engine::Scene& scene = parent.scene();
  const auto batch = scene.DeferAwake();
  engine::Node& root = AddNode(parent, "VIPPanel", kCanvasCentre);
  AddBackdrop(root, "Panel", {0, 0}, {560, 420}, "Sprites/UI/panel");
  AddShade(root);
  vipManager.txtVIPExpiry = &AddText(root, "VIPExpiry", {0, 80}, {20, kSoftInk});
  vipManager.txtVIPUsername = &AddText(root, "VIPUsername", {0, 115}, {22, kInk});
  vipManager.txtRedemptionCode = &AddInputField(root, "RedemptionCode", {0, 20}, kFieldSize);
  vipManager.txtConfirmUsername = &AddInputField(root, "ConfirmUsername", {0, -40}, kFieldSize);
  AddButton(root, "BtnRedeem", {-100, -130}, {kButtonSize}, "Redeem").onClick.Add([&vipManager] {
    vipManager.SubmitRedemption();
  });
  AddButton(root, "BtnVIPClose", {100, -130}, {kButtonSize, Look::Blue}, "Close")
      .onClick.Add([&vipManager] { vipManager.ShowVIP(false); });
  AddText(root, "Title", {0, 165}, {28, kInk}, "VIP membership");
  vipManager.vipObject = &root;
  root.SetActive(false);
  return root;
}

}  // namespace bloomlet::scene
