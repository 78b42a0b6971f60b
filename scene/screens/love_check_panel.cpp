#include "scene/screens/love_check_panel.h"

#include <string>

#include "economy/mark_anim_effect.h"
#include "economy/mark_item_anim.h"
#include "economy/mark_manager.h"
#include "economy/mark_reward.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/grid_layout.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "scene/screens/canvas_style.h"

namespace bloomlet::scene {
namespace {

constexpr ButtonStyle kCancel = Fitted({150, 44}, Look::Secondary, 17);
constexpr engine::Color kGlow = engine::Color::FromBytes(226, 86, 138);
// The message's bytes travel behind a one-byte count.
constexpr std::size_t kMessageLimit = 120;

// A digit is a text named by its character.
engine::Prefab Digit() {
  return engine::Prefab("Digit", [](engine::Node& root) {
    StyleText(root.AddComponent<engine::Text>(), {24, kInk});
  });
}

engine::Node& DigitRow(engine::Node& parent, const std::string& name, engine::Vec2 position) {
  engine::Node& row = AddNode(parent, name, position);
  row.AddComponent<engine::GridLayout>(engine::Vec2{16, 24}, engine::Vec2{2, 0}, 10);
  return row;
}

// An animation whose "FinishAnimation" event reaches `Events`.
template <typename Events>
engine::Node& Animated(engine::Node& parent, const std::string& name, engine::Vec2 position,
                       const char* set) {
  engine::Node& node = AddNode(parent, name, position);
  auto& animator = node.AddComponent<engine::Animator>(
      parent.scene().resources().LoadAnimationSet(std::string("Animations/Mark/") + set));
  auto& events = node.AddComponent<Events>();
  animator.animationEvent.Add([&events](const std::string& event) {
    if (event == "FinishAnimation") {
      events.FinishAnimation();
    }
  });
  return node;
}

// A partner's heart on its way into the big one, with its sparkle.
engine::Node& MarkAnimation(engine::Node& panel, const std::string& name, engine::Vec2 position) {
  engine::Node& heart = Animated<economy::MarkItemAnim>(panel, name, position, "Mark");
  heart.SetActive(false);
  AddText(heart, "Txt" + name, {0, 0}, {22, kInk}, "+1 <3");
  Animated<economy::MarkAnimEffect>(heart, name + "Effect", {0, 0}, "Effect");
  return heart;
}

void BuildPartner(engine::Node& panel, economy::MarkManager& mark, int index) {
  const bool male = index == 0;
  const std::string who = male ? "Male" : "Female";
  const float x = male ? -200.0F : 200.0F;
  economy::MarkManager::MarkData& entry = mark.markData[index];
  entry.gender = male ? economy::MarkManager::Gender::Male : economy::MarkManager::Gender::Female;
  AddText(panel, "TxtMarkWho" + who, {x, 12}, {20, kInk}, male ? "His heart" : "Her heart");
  entry.btnClick =
      &AddButton(panel, "BtnMark" + who, {x, -60}, Fitted({140, 44}, Look::Primary, 17), "Mark");
  entry.btnClick->onClick.Add([&mark] { mark.SendMarkHeart(); });
  entry.indicator =
      &AddText(panel, "MarkIndicator" + who, {x, -20}, {16, kInk}, "Not marked today").node();
  entry.done = &AddText(panel, "MarkDone" + who, {x, -20}, {16, kSoftInk}, "Marked today").node();
  entry.animation = &MarkAnimation(panel, "MarkAnimation" + who, {x, 110});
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
  AddText(*mark.heartGlow, "TxtHeartGlow", {0, -28}, {16, kGlow}, "* glowing *");
  AddText(panel, "TxtMarkDaysLabel", {-60, 60}, {18, kSoftInk, engine::Text::Alignment::Right},
          "Days marked");
  mark.dayCount = &DigitRow(panel, "MarkDays", {-30, 60});
  AddText(panel, "TxtMarkMessageLabel", {-240, -104}, {16, kSoftInk, engine::Text::Alignment::Left},
          "Our message for today");
  mark.markText = &AddInputField(panel, "InputMarkMessage", {0, -134}, {480, 40}, "Message");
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
  AddButton(panel, "BtnMarkClose", {0, -188}, kCancel, "Close").onClick.Add([&mark] {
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
