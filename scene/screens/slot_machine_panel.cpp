#include "scene/screens/slot_machine_panel.h"

#include <string>

#include "economy/gachapon_anim_event.h"
#include "economy/gachapon_manager.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "scene/screens/canvas_style.h"

namespace bloomlet::scene {
namespace {

constexpr ButtonStyle kAction = Fitted({150, 44}, Look::Primary, 17);
constexpr ButtonStyle kCancel = Fitted({150, 44}, Look::Secondary, 17);
constexpr TextStyle kCount{20, kInk, engine::Text::Alignment::Left};
constexpr TextStyle kCountLabel{18, kSoftInk, engine::Text::Alignment::Left};

// A counter of the machine whose column stands at `x`, with its label.
engine::Text& Counter(engine::Node& choice, const std::string& name, const std::string& label,
                      float x, float y) {
  AddText(choice, name + "Label", {x - 110, y}, kCountLabel, label);
  return AddText(choice, name, {x + 60, y}, kCount);
}

// An animated object whose events reach the machine.
engine::Animator& AddSpin(engine::Node& panel, const std::string& name, const char* set) {
  engine::Node& node = AddNode(panel, name, {0, 40}, false);
  auto& animator = node.AddComponent<engine::Animator>(
      panel.scene().resources().LoadAnimationSet(std::string("Animations/Gachapon/") + set));
  auto& events = node.AddComponent<economy::GachaponAnimEvent>();
  animator.animationEvent.Add([&events](const std::string& event) {
    if (event == "FinishAnimation") {
      events.FinishAnimation();
    } else if (event == "FinishGoldenAnimation") {
      events.FinishGoldenAnimation();
    }
  });
  AddText(node, "Txt" + name, {0, 0}, {26, kInk}, "Spinning ...");
  return animator;
}

void BuildChoice(engine::Node& panel, economy::GachaponManager& machine) {
  engine::Node& choice = AddNode(panel, "GachaponChoice");
  machine.gachaponChoice = &choice;
  AddText(choice, "TxtGachaNormal", {-150, 140}, {22, kInk}, "Slot Machine");
  AddText(choice, "TxtGachaGolden", {150, 140}, {22, kInk}, "Gold Slot Machine");
  machine.txtGachaCount = &Counter(choice, "TxtGachaCount", "Spins left", -150, 95);
  machine.txtGachaRecharge = &Counter(choice, "TxtGachaRecharge", "Recharges left", -150, 65);
  machine.txtGachaGoldCount = &Counter(choice, "TxtGachaGoldCount", "Spins left", 150, 95);
  machine.txtGachaGoldRecharge =
      &Counter(choice, "TxtGachaGoldRecharge", "Recharges left", 150, 65);
  machine.btnGacha = &AddButton(choice, "BtnGachaSpin", {-150, 0}, kAction, "Spin");
  machine.btnGacha->onClick.Add([&machine] { machine.StartGacha(); });
  machine.btnGachaRecharge =
      &AddButton(choice, "BtnGachaRecharge", {-150, -60}, kCancel, "Recharge");
  machine.btnGachaRecharge->onClick.Add([&machine] { machine.ShowRechargeGachaPopup(); });
  machine.btnGachaGold = &AddButton(choice, "BtnGachaGoldSpin", {150, 0}, kAction, "Spin");
  machine.btnGachaGold->onClick.Add([&machine] { machine.StartGoldenGacha(); });
  machine.btnGachaGoldRecharge =
      &AddButton(choice, "BtnGachaGoldRecharge", {150, -60}, kCancel, "Recharge");
  machine.btnGachaGoldRecharge->onClick.Add([&machine] { machine.ShowRechargeGachaGoldenPopup(); });
  AddButton(choice, "BtnGachaClose", {0, -150}, kCancel, "Close").onClick.Add([&machine] {
    machine.ShowGachapon(false);
  });
}

void BuildRecharge(engine::Node& panel, economy::GachaponManager& machine) {
  engine::Node& popup = AddNode(panel, "GachaponRecharge", {}, false);
  AddBackdrop(popup, "Panel", {0, 0}, {520, 240}, "Sprites/UI/panel");
  machine.rechargePopup = &popup;
  machine.txtRechargeMessage = &AddText(popup, "TxtGachaRechargeMessage", {0, 40},
                                        {18, kInk, engine::Text::Alignment::Center, 480});
  AddButton(popup, "BtnGachaRechargeYes", {-90, -70}, kAction, "Yes").onClick.Add([&machine] {
    machine.ConfirmRechargeGacha();
  });
  AddButton(popup, "BtnGachaRechargeNo", {90, -70}, kCancel, "No").onClick.Add([&machine] {
    machine.ShowGachaRechargePopup(false);
  });
}

}  // namespace

economy::GachaponManager& BuildSlotMachinePanel(engine::Node& canvas, engine::Node* menuBox) {
  engine::Scene& scene = canvas.scene();
  auto& machine = AddNode(canvas, "Gachapon").AddComponent<economy::GachaponManager>();
  engine::Node& panel = AddNode(canvas, "GachaponPanel", kCanvasCentre, false);
  AddBackdrop(panel, "Panel", {0, 0}, {640, 400}, "Sprites/UI/panel");
  AddShade(panel);
  machine.gachaponPanel = &panel;
  BuildChoice(panel, machine);
  machine.gachaponRestPicture = &AddText(panel, "GachaponRest", {0, -120}, {16, kSoftInk}).node();
  engine::Animator& spin = AddSpin(panel, "GachaponAnim", "Spin");
  machine.gachaponAnim = &spin.node();
  machine.gachaponAnimator = &spin;
  for (const char* set : {"Spin", "SpinReverse"}) {
    machine.gachaponAnimClips.push_back(
        scene.resources().LoadAnimationSet(std::string("Animations/Gachapon/") + set));
  }
  engine::Animator& golden = AddSpin(panel, "GachaponGoldenAnim", "Golden");
  machine.gachaponGoldenAnim = &golden.node();
  machine.gachaponGoldenAnimator = &golden;
  BuildRecharge(panel, machine);
  if (menuBox != nullptr) {
    AddButton(*menuBox, "BtnSlotMachine", {0, -150}, Fitted({150, 44}, Look::Secondary, 17),
              "Slot machine")
        .onClick.Add([&machine] { machine.ShowGachapon(true); });
  }
  return machine;
}

}  // namespace bloomlet::scene
