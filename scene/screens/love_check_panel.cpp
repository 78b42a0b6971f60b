#include "scene/screens/love_check_panel.h"

#include <string>

#include "economy/mark_manager.h"
#include "economy/mark_reward.h"
#include "engine/button.h"
#include "engine/grid_layout.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "scene/screens/canvas_style.h"

namespace bloomlet::scene {
namespace {

constexpr ButtonStyle kCancel = Fitted({150, 44}, Look::Secondary, 17);
// The message's bytes travel behind a one-byte count.
constexpr std::size_t kMessageLimit = 120;

// A digit is a text named by its character.
engine::Prefab Digit() {
  return engine::Prefab(
      "Digit", [](engine::Node& root) { root.AddComponent<engine::Text>().SetFontSize(24); });
}

engine::Node& DigitRow(engine::Node& parent, const std::string& name, engine::Vec2 position) {
  engine::Node& row = AddNode(parent, name, position);
  row.AddComponent<engine::GridLayout>(engine::Vec2{16, 24}, engine::Vec2{2, 0}, 10);
  return row;
}

void BuildPartner(engine::Node& panel, economy::MarkManager& mark, int index) {
  const bool male = index == 0;
  const std::string who = male ? "Male" : "Female";
  const float x = male ? -200.0F : 200.0F;
  economy::MarkManager::MarkData& entry = mark.markData[index];
  entry.gender = male ? economy::MarkManager::Gender::Male : economy::MarkManager::Gender::Female;
  entry.btnClick =
      &AddButton(panel, "BtnMark" + who, {x, -60}, Fitted({140, 44}, Look::Primary, 17), "Mark");
  entry.btnClick->onClick.Add([&mark] { mark.SendMarkHeart(); });
  entry.indicator = &AddText(panel, "MarkIndicator" + who, {x, -20}, {16, kInk}, "Today").node();
  entry.done = &AddText(panel, "MarkDone" + who, {x, -20}, {16, kSoftInk}, "Marked").node();
  entry.animation = &AddNode(panel, "MarkAnimation" + who, {x, 20}, false);
  entry.animButton = &AddNode(panel, "MarkAnimButton" + who, {x, -60}, false);
  entry.btnDisable = &AddNode(panel, "MarkUsed" + who, {x, -60}, false);
}

}  // namespace

economy::MarkManager& BuildLoveCheckPanel(engine::Node& canvas, engine::Node* menuBox) {
  auto& mark = AddNode(canvas, "Mark").AddComponent<economy::MarkManager>();
  engine::Node& panel = AddNode(canvas, "MarkPanel", kCanvasCentre, false);
  AddBackdrop(panel, "Panel", {0, 0}, {640, 440}, "Sprites/UI/panel");
  AddShade(panel);
  mark.markObj = &panel;
  AddText(panel, "TxtMarkTitle", {0, 190}, {24, kInk}, "Daily Love Check");
  mark.heartNormal = &AddText(panel, "HeartNormal", {0, 110}, {40, kInk}, "<3").node();
  mark.heartMax = &AddText(panel, "HeartMax", {0, 110}, {48, kInk}, "<3").node();
  mark.heartMask = &AddNode(panel, "HeartMask", {0, economy::MarkManager::heartFillStart});
  mark.heartGlow = &AddNode(panel, "HeartGlow", {0, 110}, false);
  mark.dayCount = &DigitRow(panel, "MarkDays", {0, 60});
  mark.markText = &AddInputField(panel, "InputMarkMessage", {0, -130}, {480, 40}, "Message");
  mark.markText->SetCharacterLimit(kMessageLimit);
  for (int index = 0; index < 2; ++index) {
    BuildPartner(panel, mark, index);
  }
  mark.rewardAnimation = &AddNode(panel, "MarkRewardAnimation", {}, false);
  engine::Node& rewardNode = AddNode(panel, "MarkReward", {0, 20}, false);
  auto& reward = rewardNode.AddComponent<economy::MarkReward>();
  reward.picture = &AddNode(rewardNode, "Picture").AddComponent<engine::Image>();
  reward.couplePointDigits = &DigitRow(rewardNode, "CouplePointDigits", {0, -40});
  engine::Node& itemParent = AddNode(rewardNode, "ItemDigitsParent");
  reward.itemDigitsParent = &itemParent;
  reward.itemDigits = &DigitRow(itemParent, "ItemDigits", {0, -40});
  reward.digitTemplate = Digit();
  mark.markReward = &reward;
  mark.digitTemplate = Digit();
  AddButton(panel, "BtnMarkClose", {0, -190}, kCancel, "Close").onClick.Add([&mark] {
    mark.ShowMark(false);
  });
  if (menuBox != nullptr) {
    AddButton(*menuBox, "BtnLoveCheck", {0, -210}, Fitted({150, 44}, Look::Secondary, 17),
              "Love check")
        .onClick.Add([&mark] { mark.ShowMark(true); });
  }
  return mark;
}

}  // namespace bloomlet::scene
