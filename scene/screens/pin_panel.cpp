/*
 * Builds the second-PIN panel under `parent` and fills the PinManager's fields with the keys,
 * holders, dot template, try pictures and buttons it makes. The click handlers only pass on to the
 * manager, which they hold by reference, so it has to live as long as the panel. The DeferAwake
 * guard is held until the function returns; by then the manager's fields are set and the panel is
 * hidden.
 */
#include "scene/screens/pin_panel.h"

#include <string>

#include "access/pin_button.h"
#include "access/pin_manager.h"
#include "engine/button.h"
#include "engine/grid_layout.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/prefab.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "scene/screens/canvas_style.h"

namespace bloomlet::scene {
namespace {

// Keys keep one look wherever the shuffle puts them; the key below the grid
// has a smaller hit area.
constexpr engine::Vec2 kKeyPicture{68, 68};
constexpr ButtonStyle kGridKey{{72, 72}, Look::Key, 30, kKeyPicture};
constexpr ButtonStyle kLowKey{{50, 50}, Look::Key, 30, kKeyPicture};
// Where the tenth key lands below the grid's last row (PinManager places it).
constexpr engine::Vec2 kLowKeyAt{3.8F, -133};

}  // namespace

engine::Node& BuildPinPanel(engine::Node& parent, access::PinManager& pinManager) {
  engine::Scene& scene = parent.scene();
  const auto batch = scene.DeferAwake();
  engine::Node& root = AddNode(parent, "SecondPin", kCanvasCentre);
  AddBackdrop(root, "DotSlots", {0, 205}, {230, 36}, "Sprites/UI/pin_slots");
  AddBackdrop(root, "Panel", {0, 0}, {440, 620}, "Sprites/UI/panel");
  AddShade(root);

  engine::Node& group = AddNode(root, "PinGroup", {0, 70});
  group.AddComponent<engine::GridLayout>(engine::Vec2{72, 72}, engine::Vec2{18, 12}, 3);
  // The holder's x of -3.8 and the low key's 3.8 cancel out, which centres the tenth key in the
  // panel. Moving one means moving the other.
  engine::Node& holder = AddNode(root, "PinParent", {-3.8F, 35});
  // Cleared first so that a second build leaves no keys of an earlier panel in the list.
  pinManager.pinButtons.clear();
  for (int digit = 0; digit < 10; ++digit) {
    // Digits 1 to 9 fill the grid, three to a row; 0 goes to the holder at its own position. After
    // the loop `pinButtons[7]` is the key for 7.
    const bool low = digit == 0;
    engine::Button& key = AddButton(low ? holder : group, "Pin" + std::to_string(digit),
                                    low ? kLowKeyAt : engine::Vec2{}, low ? kLowKey : kGridKey,
                                    std::to_string(digit));
    key.node().AddComponent<access::PinButton>(digit);
    pinManager.pinButtons.push_back(&key.node());
  }
  pinManager.pinGroup = &group;
  pinManager.pinParent = &holder;
  pinManager.pinPool = &AddNode(root, "PinPool");
  pinManager.imgPinGroup = &AddNode(root, "PinDots", {0, 205});
  pinManager.imgPinGroup->AddComponent<engine::GridLayout>(engine::Vec2{20, 20},
                                                           engine::Vec2{14, 0}, 6);
  const auto dot = scene.resources().LoadSprite("Sprites/UI/pin_dot");
  // The lambda keeps its own copy of the sprite handle, so dots can still be made after this
  // function has returned.
  pinManager.imgPin = engine::Prefab("PinDot", [dot](engine::Node& node) {
    node.AddComponent<engine::Image>(dot).SetSize({16, 16});
  });

  engine::Node& tries = AddNode(root, "Tries");
  pinManager.imageTries.clear();
  for (int i = 0; i < 6; ++i) {
    pinManager.imageTries.push_back(
        &AddNode(tries, "Try" + std::to_string(i)).AddComponent<engine::Image>());
  }

  engine::Button& confirm = AddButton(root, "BtnPinConfirm", {100, -198}, {{170, 50}}, "OK");
  confirm.onClick.Add([&pinManager] { pinManager.SubmitSecondPin(); });
  engine::Button& clear =
      AddButton(root, "BtnPinClear", {-100, -198}, {{170, 50}, Look::Secondary}, "Clear");
  clear.onClick.Add([&pinManager] { pinManager.ClearSecondPin(); });
  AddButton(root, "BtnPinCancel", {0, -252}, {{140, 40}, Look::Blue, 18}, "Cancel")
      .onClick.Add([&pinManager] { pinManager.CancelSecondPin(); });
  // No digit has been entered yet, so there is nothing to confirm or clear. The manager gets both
  // buttons below to switch them later.
  confirm.SetInteractable(false);
  clear.SetInteractable(false);
  AddText(root, "Title", {0, 255}, {26, kInk}, "Enter your second PIN");
  pinManager.btnConfirm = &confirm;
  pinManager.btnClear = &clear;
  pinManager.secondPin = &root;
  root.SetActive(false);
  return root;
}

}  // namespace bloomlet::scene
