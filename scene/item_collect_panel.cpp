/*
 * Turns the item collect manager's bare window into a working panel on the canvas: it moves the
 * window there, adds toggles, buttons and the list's entry template, and routes the clicks back to
 * the manager. The garden screen must have been built first, since the button that opens the panel
 * hangs under its coupon info, and the layout must come later, as it finds the window under its
 * new name.
 */
#include "scene/item_collect_panel.h"

#include <string>

#include "base/log.h"
#include "engine/box_hit_area.h"
#include "engine/button.h"
#include "engine/grid_layout.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "field/item_collect.h"
#include "field/item_collect_manager.h"
#include "field/item_collect_toggle.h"
#include "shell/garden_manager.h"

namespace bloomlet::scene {
namespace {

constexpr engine::Vec2 kEntrySize{96, 96};

engine::Node& Child(engine::Node& parent, const std::string& name, bool active = true) {
  engine::Node& node = parent.scene().CreateNode(name, &parent);
  node.SetActive(active);
  return node;
}

engine::Button& AddButton(engine::Node& parent, const std::string& name) {
  engine::Node& node = Child(parent, name);
  node.AddComponent<engine::BoxHitArea>(engine::Vec2{160, 44});
  node.AddComponent<engine::Image>();
  return node.AddComponent<engine::Button>();
}

// One coupon in the list: its picture and value; a click opens it.
engine::Prefab EntryTemplate(engine::Resources& resources) {
  // Loaded once, then captured by value, so every entry made from the template shares these
  // sprites and none is loaded per coupon.
  const auto dens = resources.LoadSprite("Sprites/Field/coupon_dens");
  const auto hearts = resources.LoadSprite("Sprites/Field/coupon_hearts");
  const auto items = resources.LoadSprite("Sprites/Field/coupon_giftbox");
  const auto tile = resources.LoadSprite("Sprites/UI/pin_key");
  return engine::Prefab("Item Collect", [=](engine::Node& root) {
    root.AddComponent<engine::Image>(tile).SetSize(kEntrySize);
    root.AddComponent<engine::BoxHitArea>(kEntrySize);
    auto& entry = root.AddComponent<field::ItemCollect>();
    entry.densSprite = dens;
    entry.heartsSprite = hearts;
    entry.itemSprite = items;
    engine::Node& image = root.scene().CreateNode("Image", &root);
    image.SetLocalPosition({0, 12, 0});
    entry.image = &image.AddComponent<engine::Image>();
    // In the 96 pixel tile the picture reaches from y -15 to 39, which leaves the strip below it
    // for the value at -30.
    entry.image->SetSize({54, 54});
    engine::Node& text = root.scene().CreateNode("Text", &root);
    text.SetLocalPosition({0, -30, 0});
    entry.text = &text.AddComponent<engine::Text>();
    entry.text->SetFontSize(16);
    entry.text->SetColor(engine::Color::FromBytes(70, 44, 56));
    // The handler refers to the entry on the same node as the button, so the two go away together.
    root.AddComponent<engine::Button>().onClick.Add([&entry] { entry.CollectItem(); });
  });
}

// The hit area is on the toggle's own node and spans -75 to 75, so a click on the check box or on
// the words beside it counts alike; the box child only carries the picture.
void AddToggle(engine::Node& window, const std::string& name, garden::CouponType kind,
               engine::Resources& resources) {
  engine::Node& node = Child(window, name);
  node.AddComponent<engine::BoxHitArea>(engine::Vec2{150, 40});
  auto& toggle = node.AddComponent<field::ItemCollectToggle>();
  toggle.couponType = kind;
  toggle.onSprite = resources.LoadSprite("Sprites/UI/check");
  toggle.offSprite = resources.LoadSprite("Sprites/UI/check_box");
  engine::Node& box = Child(node, "Box");
  box.SetLocalPosition({-55, 0, 0});
  toggle.image = &box.AddComponent<engine::Image>();
  toggle.image->SetSize({32, 32});
}

}  // namespace

void BuildItemCollectPanel(engine::Node& canvas, shell::GardenManager& garden) {
  engine::Scene& scene = canvas.scene();
  engine::Node* manager = scene.Find("Field/Item Collect Manager");
  auto* items = manager != nullptr ? manager->GetComponent<field::ItemCollectManager>() : nullptr;
  // Without the manager or its window nothing is built, and the garden stays without a collect
  // button.
  if (items == nullptr || !items->window) {
    Log::Warning("[Item Collect Panel] Item Collect Manager is not setup!");
    return;
  }
  engine::Node& window = *items->window;
  window.SetParent(canvas);
  // The layout looks for "Canvas/ItemCollect", so both the new parent and this name are needed.
  window.SetName("ItemCollect");
  garden.gardenUI.emplace_back(&window);
  engine::Resources& resources = scene.resources();
  AddToggle(window, "ToggleDens", garden::CouponType::Dens, resources);
  AddToggle(window, "ToggleHearts", garden::CouponType::Hearts, resources);
  AddToggle(window, "ToggleGifts", garden::CouponType::GiftBox, resources);
  if (items->scrollContent) {
    items->scrollContent->AddComponent<engine::GridLayout>(kEntrySize, engine::Vec2{10, 10}, 5);
  }
  // Adds the default words only where the node has no text yet, so an existing text keeps its own.
  if (items->noItemText && items->noItemText->GetComponent<engine::Text>() == nullptr) {
    items->noItemText->AddComponent<engine::Text>("No items to collect");
  }
  items->itemTemplate = EntryTemplate(resources);
  // The handlers hold a plain pointer to the manager, which therefore has to outlive these
  // buttons, now that the window no longer hangs under its old parent.
  AddButton(window, "BtnCollectHalf").onClick.Add([items] { items->CollectHalf(); });
  AddButton(window, "BtnCollectAll").onClick.Add([items] { items->CollectAll(); });
  AddButton(window, "BtnItemCollectClose").onClick.Add([items] { items->ShowItemCollect(false); });
  if (items->confirmPopup) {
    engine::Node& popup = *items->confirmPopup;
    // Moved behind the toggles and buttons added above in sibling order, so that the question is
    // drawn over them.
    popup.SetAsLastSibling();
    AddButton(popup, "BtnConfirmCollect").onClick.Add([items] { items->ConfirmCollect(); });
    AddButton(popup, "BtnCancelCollect").onClick.Add([items] { items->CancelCollect(); });
  }
  // Placed under the couple garden's coupon info, the button appears and disappears with it and is
  // not offered in the secret garden.
  if (garden.cgCouponInfo) {
    AddButton(*garden.cgCouponInfo, "BtnItemCollect").onClick.Add([items] {
      items->ShowItemCollect(true);
    });
  }
}

}  // namespace bloomlet::scene
