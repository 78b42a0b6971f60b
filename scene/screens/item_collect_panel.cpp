/*
 * Dresses a window that the item manager already owns instead of creating one.
 * BuildItemCollectPanel moves that window onto the canvas, adds switches, a grid and buttons, and
 * stores in the manager the prefab for coupon entries. From then on control runs by clicks: the
 * window's buttons and the opener on the HUD call methods of the manager, while an entry calls its
 * own CollectItem. The handlers hold the manager by reference, so it must outlive the buttons.
 */
#include "scene/screens/item_collect_panel.h"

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
#include "scene/screens/canvas_style.h"
#include "shell/garden_manager.h"

namespace bloomlet::scene {
namespace {

using engine::Vec2;

// Shared by an entry's tile, its hit area and the grid cell, so the clickable part matches the
// cell. Five cells with four gaps of 10 take 5 * 96 + 4 * 10 = 520, within the 660-wide panel.
constexpr Vec2 kEntrySize{96, 96};

// Moves a node in the plane only: its z is read back and kept, so its depth does not change.
void Place(engine::Node& node, Vec2 position) {
  node.SetLocalPosition({position.x, position.y, node.localPosition().z});
}

// One coupon in the list: its picture and value; a click opens it.
engine::Prefab EntryTemplate(engine::Resources& resources) {
  // The sprites are loaded once and captured by value, so the prefab's function can run long after
  // this one has returned.
  const auto dens = resources.LoadSprite("Sprites/Field/coupon_dens");
  const auto hearts = resources.LoadSprite("Sprites/Field/coupon_hearts");
  const auto items = resources.LoadSprite("Sprites/Field/coupon_giftbox");
  const auto tile = resources.LoadSprite("Sprites/UI/pin_key");
  return engine::Prefab("Item Collect", [=](engine::Node& root) {
    root.AddComponent<engine::Image>(tile).SetSize(kEntrySize);
    root.AddComponent<engine::BoxHitArea>(kEntrySize);
    auto& entry = root.AddComponent<field::ItemCollect>();
    // An entry gets all three pictures, because one template serves every coupon type.
    entry.densSprite = dens;
    entry.heartsSprite = hearts;
    entry.itemSprite = items;
    entry.image = &AddNode(root, "Image", {0, 12}).AddComponent<engine::Image>();
    entry.image->SetSize({54, 54});
    entry.text = &AddNode(root, "Text", {0, -30}).AddComponent<engine::Text>();
    entry.text->SetFontSize(16);
    entry.text->SetColor(kInk);
    // The button sits on the same node as the entry it refers to.
    root.AddComponent<engine::Button>().onClick.Add([&entry] { entry.CollectItem(); });
  });
}

// One row per switch; x is the offset of its centre from the window's centre.
struct Kind {
  const char* toggle;
  garden::CouponType type;
  const char* icon;
  const char* words;
  float x;
};

// Centres 200 apart with hit areas 150 wide leave gaps of 50: the first spans -275 to -125, the
// next -75 to 75.
constexpr Kind kKinds[] = {
    {"ToggleDens", garden::CouponType::Dens, "Sprites/Field/coupon_dens", "Dens", -200},
    {"ToggleHearts", garden::CouponType::Hearts, "Sprites/Field/coupon_hearts", "Hearts", 0},
    {"ToggleGifts", garden::CouponType::GiftBox, "Sprites/Field/coupon_giftbox", "Gifts", 200},
};

// A kind's switch: its check box, its name and its coupon's picture.
void AddToggle(engine::Node& window, const Kind& kind) {
  engine::Resources& resources = window.scene().resources();
  engine::Node& node = AddNode(window, kind.toggle, {kind.x, 150});
  // Wide enough to take in the box as well: centred at -55 and 32 wide, it starts at -71, inside
  // the area's left edge at -75.
  node.AddComponent<engine::BoxHitArea>(Vec2{150, 40});
  auto& toggle = node.AddComponent<field::ItemCollectToggle>();
  toggle.couponType = kind.type;
  toggle.onSprite = resources.LoadSprite("Sprites/UI/check");
  toggle.offSprite = resources.LoadSprite("Sprites/UI/check_box");
  toggle.image = &AddNode(node, "Box", {-55, 0}).AddComponent<engine::Image>();
  toggle.image->SetSize({32, 32});
  AddText(node, "Label", {20, 0}, {20, kInk}, kind.words);
  AddNode(node, "Icon", {-20, 0})
      .AddComponent<engine::Image>(resources.LoadSprite(kind.icon))
      .SetSize({30, 30});
}

void BuildConfirmPopup(engine::Node& popup, field::ItemCollectManager& items) {
  popup.SetAsLastSibling();
  AddBackdrop(popup, "Panel", {0, 0}, {480, 220}, "Sprites/UI/panel");
  AddShade(popup);
  if (items.confirmText) {
    Place(items.confirmText->node(), {0, 40});
    // The 420 for the text leaves 30 on either side of the 480-wide panel.
    StyleText(*items.confirmText, {20, kInk, engine::Text::Alignment::Center, 420});
  }
  AddButton(popup, "BtnConfirmCollect", {-100, -50}, Fitted({170, 46}, Look::Primary), "Collect")
      .onClick.Add([&items] { items.ConfirmCollect(); });
  AddButton(popup, "BtnCancelCollect", {100, -50}, Fitted({170, 46}, Look::Blue), "Cancel")
      .onClick.Add([&items] { items.CancelCollect(); });
}

}  // namespace

// Only the window is required; the list, the empty-list text, the popup and the HUD node are each
// skipped when missing. Call it once per manager, since a second call would add another set of
// switches and buttons to the same window.
engine::Node* BuildItemCollectPanel(engine::Node& canvas, field::ItemCollectManager& items,
                                    shell::GardenManager& garden) {
  // Tested before anything is changed, so a failed call leaves both the manager and the garden as
  // they were.
  if (!items.window) {
    Log::Warning("[Item Collect Panel] Item Collect Window is not setup!");
    return nullptr;
  }
  engine::Node& window = *items.window;
  window.SetParent(canvas);
  window.SetName("ItemCollect");
  // Placed after SetParent, because the position is local and has to be measured from the canvas.
  Place(window, kCanvasCentre);
  AddBackdrop(window, "Panel", {0, 0}, {660, 500}, "Sprites/UI/panel");
  AddShade(window);
  garden.gardenUI.emplace_back(&window);
  for (const Kind& kind : kKinds) {
    AddToggle(window, kind);
  }
  if (items.scrollContent) {
    Place(*items.scrollContent, {0, 10});
    items.scrollContent->AddComponent<engine::GridLayout>(kEntrySize, Vec2{10, 10}, 5);
  }
  if (items.noItemText) {
    engine::Node& node = *items.noItemText;
    // A Text already on the node keeps its words and is only restyled; the default words go in
    // just when there is none.
    auto* text = node.GetComponent<engine::Text>();
    if (text == nullptr) {
      text = &node.AddComponent<engine::Text>("No items to collect");
    }
    Place(node, {0, 10});
    StyleText(*text, {22, kSoftInk});
  }
  items.itemTemplate = EntryTemplate(canvas.scene().resources());
  AddButton(window, "BtnCollectHalf", {-185, -175}, Fitted({190, 46}, Look::Secondary),
            "Collect half")
      .onClick.Add([&items] { items.CollectHalf(); });
  AddButton(window, "BtnCollectAll", {0, -175}, Fitted({140, 46}, Look::Primary), "Collect all")
      .onClick.Add([&items] { items.CollectAll(); });
  // Closing uses the same manager method as opening, with false, so the manager takes part in
  // both.
  AddButton(window, "BtnItemCollectClose", {165, -175}, Fitted({140, 46}, Look::Blue), "Close")
      .onClick.Add([&items] { items.ShowItemCollect(false); });
  // Done after the window's buttons are added, so that SetAsLastSibling puts the popup behind them
  // in sibling order, not ahead.
  if (items.confirmPopup) {
    BuildConfirmPopup(*items.confirmPopup, items);
  }
  AddText(window, "Title", {0, 205}, {28, kInk}, "Collect items");
  // The opener hangs on the HUD, outside the window, so it can be reached while the window is
  // hidden. Without that node the window is still built and returned, but gets no opener here.
  if (garden.cgCouponInfo) {
    engine::Button& open = AddButton(*garden.cgCouponInfo, "BtnItemCollect", {100, 200},
                                     Fitted({170, 44}, Look::Primary), "Collect items");
    open.onClick.Add([&items] { items.ShowItemCollect(true); });
    AddTooltip(open.node(), "The coupons on the field, to open one by one or all");
  }
  return &window;
}

}  // namespace bloomlet::scene
