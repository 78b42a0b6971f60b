/*
 * Builds one market's purchase panel, hidden, and fills the fields of its Purchase component with
 * the nodes it makes. The market's name goes into the node names, so the panels of two markets can
 * stand in one scene. Buying takes two clicks: the panel's buy button opens a confirmation, and
 * the button in there calls PurchaseItem.
 */
#include "scene/screens/purchase_panel.h"

#include "economy/purchase.h"
#include "engine/box_hit_area.h"
#include "engine/button.h"
#include "engine/dropdown.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "scene/screens/canvas_style.h"
#include "scene/screens/market_badges.h"

namespace bloomlet::scene {
namespace {

using engine::Vec2;

// Makes the options dropdown without any options in it. The caption starts at x -108, 12 units
// inside the left edge of the 240-wide hit area.
engine::Dropdown& AddOptions(engine::Node& parent, const std::string& name) {
  engine::Node& node = AddNode(parent, name, {0, -62});
  node.AddComponent<engine::BoxHitArea>(Vec2{240, 40});
  auto& dropdown = node.AddComponent<engine::Dropdown>();
  dropdown.captionText =
      &AddText(node, name + "Caption", {-108, 0}, {20, kInk, engine::Text::Alignment::Left});
  return dropdown;
}

// Builds the hidden confirmation and stores it in `confirmPurchase`, where the buy button looks
// for it. Back hides this node alone, so the panel under it stays open.
void BuildConfirmation(engine::Node& parent, const std::string& market,
                       economy::Purchase& purchase) {
  engine::Node& confirm = AddNode(parent, market + "PurchaseConfirm", {0, 0}, false);
  AddBackdrop(confirm, market + "PurchaseConfirmPanel", {0, 0}, {420, 180}, "Sprites/UI/panel");
  AddShade(confirm);
  AddText(confirm, market + "PurchaseQuestion", {0, 40}, {22, kInk}, "Buy this good?");
  AddButton(confirm, "Btn" + market + "PurchaseConfirm", {-95, -40},
            Fitted({160, 46}, Look::Primary), "Buy")
      .onClick.Add([&purchase] { purchase.PurchaseItem(); });
  AddButton(confirm, "Btn" + market + "PurchaseBack", {95, -40}, Fitted({160, 46}, Look::Blue),
            "Back")
      .onClick.Add([&confirm] { confirm.SetActive(false); });
  purchase.confirmPurchase = &confirm;
}

}  // namespace

economy::Purchase& BuildPurchasePanel(engine::Node& canvas, const std::string& market) {
  engine::Node& panel = AddNode(canvas, market + "Purchase", kCanvasCentre, false);
  AddBackdrop(panel, market + "PurchasePanel", {0, 0}, {540, 460}, "Sprites/UI/panel");
  AddShade(panel);
  engine::Node& node = AddNode(panel, market + "PurchaseManager");
  auto& purchase = node.AddComponent<economy::Purchase>();
  purchase.imgItem =
      &AddNode(node, market + "PurchaseImage", {0, 135}).AddComponent<engine::Image>();
  purchase.imgItem->SetSize({110, 110});
  // `badges` and `kBadges` are walked with one index, so `kBadges` needs at least as many entries,
  // in the order Purchase expects. The badges share one position and start hidden; two shown
  // together would overlap.
  for (std::size_t i = 0; i < purchase.badges.size(); ++i) {
    engine::Node& badge =
        AddNode(node, market + "PurchaseBadge" + std::to_string(kBadges[i].code), {90, 175}, false);
    badge.AddComponent<engine::Image>(canvas.scene().resources().LoadSprite(kBadges[i].picture))
        .SetSize({48, 24});
    purchase.badges[i] = &badge;
  }
  purchase.txtName = &AddText(node, market + "PurchaseName", {0, 62}, {26, kInk});
  purchase.txtDescription = &AddText(node, market + "PurchaseDescription", {0, 25},
                                     {16, kSoftInk, engine::Text::Alignment::Center, 470});
  purchase.txtCost = &AddText(node, market + "PurchaseCost", {0, -15}, {24, kInk});
  purchase.dropdownSelection = &AddOptions(node, market + "PurchaseOptions");
  // Stands at the same place as the dropdown, {0, -62}, and so starts hidden: only one of the two
  // can be read at a time.
  purchase.txtFixedQuantity = &AddText(node, market + "PurchaseFixed", {0, -62}, {20, kSoftInk});
  purchase.txtFixedQuantity->node().SetActive(false);
  engine::Node* confirmHolder = &node;
  AddButton(node, "Btn" + market + "PurchaseBuy", {-100, -160}, Fitted({170, 46}, Look::Primary),
            "Buy")
      .onClick.Add([&purchase] {
        // The field is read at the click, not when the handler is added; at that point
        // BuildConfirmation has not filled it yet.
        if (purchase.confirmPurchase) {
          purchase.confirmPurchase->SetActive(true);
        }
      });
  AddButton(node, "Btn" + market + "PurchaseClose", {100, -160}, Fitted({170, 46}, Look::Blue),
            "Close")
      .onClick.Add([&purchase] { purchase.ShowConfirmPurchase(false); });
  BuildConfirmation(*confirmHolder, market, purchase);
  return purchase;
}

}  // namespace bloomlet::scene
