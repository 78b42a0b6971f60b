/*
 * Builds the second-PIN panel's nodes and stores them in the PinManager, which works the panel
 * from then on. Keys, holders, dots and try pictures go into the manager's fields, and the three
 * buttons call its submit, clear and cancel methods. The click handlers capture the manager by
 * reference, so it has to outlive them.
 */
#include "scene/pin_panel.h"

#include <string>

#include "access/pin_button.h"
#include "access/pin_manager.h"
#include "engine/box_hit_area.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/prefab.h"
#include "engine/scene.h"
#include "engine/text.h"

namespace bloomlet::scene {
namespace {

engine::Button& AddButton(engine::Node& parent, const std::string& name, const std::string& label) {
  engine::Node& node = parent.scene().CreateNode(name, &parent);
  node.AddComponent<engine::BoxHitArea>(engine::Vec2{60, 60});
  node.AddComponent<engine::Image>();
  node.scene().CreateNode("Label", &node).AddComponent<engine::Text>(label);
  return node.AddComponent<engine::Button>();
}

}  // namespace

engine::Node& BuildPinPanel(engine::Node& parent, access::PinManager& pinManager) {
  engine::Scene& scene = parent.scene();
  // Held until the function returns, so the deferral covers all of the wiring below and the hiding
  // of the root.
  const auto batch = scene.DeferAwake();
  engine::Node& root = scene.CreateNode("SecondPin", &parent);

  engine::Node& group = scene.CreateNode("PinGroup", &root);
  engine::Node& holder = scene.CreateNode("PinParent", &root);
  // Emptied first, so a second build leaves ten keys and not twenty. Keys are added in digit
  // order, so pinButtons[7] is the key for 7.
  pinManager.pinButtons.clear();
  for (int digit = 0; digit < 10; ++digit) {
    // Only digit 0 starts in the holder; 1 to 9 start in the group.
    engine::Node& home = digit == 0 ? holder : group;
    engine::Button& key = AddButton(home, "Pin" + std::to_string(digit), std::to_string(digit));
    key.node().AddComponent<access::PinButton>(digit);
    pinManager.pinButtons.push_back(&key.node());
  }
  pinManager.pinGroup = &group;
  pinManager.pinParent = &holder;
  pinManager.pinPool = &scene.CreateNode("PinPool", &root);
  pinManager.imgPinGroup = &scene.CreateNode("PinDots", &root);
  pinManager.imgPin =
      engine::Prefab("PinDot", [](engine::Node& dot) { dot.AddComponent<engine::Image>(); });

  engine::Node& tries = scene.CreateNode("Tries", &root);
  pinManager.imageTries.clear();
  for (int i = 0; i < 6; ++i) {
    pinManager.imageTries.push_back(
        &scene.CreateNode("Try" + std::to_string(i), &tries).AddComponent<engine::Image>());
  }

  engine::Button& confirm = AddButton(root, "BtnPinConfirm", "OK");
  confirm.onClick.Add([&pinManager] { pinManager.SubmitSecondPin(); });
  engine::Button& clear = AddButton(root, "BtnPinClear", "Clear");
  clear.onClick.Add([&pinManager] { pinManager.ClearSecondPin(); });
  AddButton(root, "BtnPinCancel", "Cancel").onClick.Add([&pinManager] {
    pinManager.CancelSecondPin();
  });
  // No digits are entered yet, so there is nothing to check or clear.
  confirm.SetInteractable(false);
  clear.SetInteractable(false);
  pinManager.btnConfirm = &confirm;
  pinManager.btnClear = &clear;
  pinManager.secondPin = &root;
  root.SetActive(false);
  return root;
}

}  // namespace bloomlet::scene
