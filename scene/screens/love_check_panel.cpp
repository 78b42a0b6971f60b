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
#include "engine/rect_mask.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "scene/screens/canvas_style.h"
#include "shell/heart_mask.h"

namespace bloomlet::scene {
namespace {

constexpr ButtonStyle kCancel = Fitted({150, 44}, Look::Secondary, 17);
constexpr engine::Vec2 kHeartAt{0, 83};
// The big heart is as tall as its fill's travel over 24 days, so that the
// mask's top edge meets the heart's tip at day 0 and its top at day 24.
constexpr engine::Vec2 kHeartSize{150, 24 * economy::MarkManager::heartFillAdd};
// The mask's box is centred on it, so at 24 days it covers the heart whole:
// that is where the heart's centre lies in the frame the mask moves in.
constexpr float kHeartCentre = economy::MarkManager::heartFillStart + kHeartSize.y;
// The message's bytes travel behind a one-byte count.
constexpr std::size_t kMessageLimit = 120;

// A mark button shows itself only while it can be pressed: the partner's
// never does, one's own not once the day's mark is in.
class MarkButtonLook : public engine::Component {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> face;
  engine::Ref<engine::Node> label;

  void Update() override {
    const bool shown = button && button->interactable();
    if (face) {
      face->SetEnabled(shown);
    }
    if (label) {
      label->SetActive(shown);
    }
  }
};

engine::Image& AddPicture(engine::Node& parent, const std::string& name, engine::Vec2 position,
                          const std::string& picture) {
  return AddNode(parent, name, position)
      .AddComponent<engine::Image>(
          parent.scene().resources().LoadSprite("Sprites/Mark/" + picture));
}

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

// An animation whose "FinishAnimation" event reaches `Events`, drawn on a
// picture that starts as `first`.
template <typename Events>
engine::Node& Animated(engine::Node& parent, const std::string& name, engine::Vec2 position,
                       const char* set, const std::string& first) {
  engine::Node& node = AddPicture(parent, name, position, first).node();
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

// A partner's "+1" heart on its way into the big one, with its sparkle.
engine::Node& MarkAnimation(engine::Node& panel, const std::string& name, engine::Vec2 position) {
  engine::Node& heart =
      Animated<economy::MarkItemAnim>(panel, name, position, "Mark", "plus_one_3");
  heart.SetActive(false);
  AddText(heart, "Txt" + name, {0, 2}, {18, kLabel}, "+1");
  Animated<economy::MarkAnimEffect>(heart, name + "Effect", {0, 0}, "Effect", "sparkle_none");
  return heart;
}

// The big heart: its empty inside, the fill that the mask uncovers up to
// the marked days, and its outline over both.
void BuildHeart(engine::Node& panel, economy::MarkManager& mark) {
  engine::Image& empty = AddPicture(panel, "HeartNormal", kHeartAt, "heart_empty");
  mark.heartNormal = &empty.node();
  engine::Node& fillArea = AddNode(empty.node(), "HeartFill", {0, -kHeartCentre});
  engine::Node& mask =
      AddNode(fillArea, "MarkHeartMask", {0, economy::MarkManager::heartFillStart});
  // Clear: it only gives the mask its box.
  auto& box = mask.AddComponent<engine::Image>();
  box.SetSize(kHeartSize);
  box.SetColor(engine::Color::FromBytes(255, 255, 255, 0));
  mask.AddComponent<engine::RectMask>();
  mask.AddComponent<shell::HeartMask>();
  engine::Node& still = AddNode(mask, "HeartMaskStill");
  AddPicture(still, "HeartFillPicture", {0, kHeartCentre}, "heart_fill");
  mark.heartMask = &mask;
  AddPicture(empty.node(), "HeartOutline", {0, 0}, "heart_outline");
  mark.heartMax = &AddPicture(panel, "HeartMax", kHeartAt, "heart_full").node();
}

void BuildPartner(engine::Node& panel, economy::MarkManager& mark, int index) {
  const bool male = index == 0;
  const std::string who = male ? "Male" : "Female";
  const float x = male ? -200.0F : 200.0F;
  economy::MarkManager::MarkData& entry = mark.markData[index];
  entry.gender = male ? economy::MarkManager::Gender::Male : economy::MarkManager::Gender::Female;
  AddText(panel, "TxtMarkWho" + who, {x, 146}, {20, kInk}, male ? "His heart" : "Her heart");
  entry.indicator = &AddPicture(panel, "MarkIndicator" + who, {x, 92}, "partner_heart").node();
  AddText(*entry.indicator, "TxtMarkIndicator" + who, {0, -50}, {16, kSoftInk}, "Not marked today");
  entry.done = &AddPicture(panel, "MarkDone" + who, {x, 92}, "partner_heart_marked").node();
  AddText(*entry.done, "TxtMarkDone" + who, {0, -50}, {16, kInk}, "Marked today");
  constexpr ButtonStyle kMark = Fitted({150, 44}, Look::Primary, 17);
  engine::Button& button = AddButton(panel, "BtnMark" + who, {x, -8}, kMark, "Mark my heart");
  entry.btnClick = &button;
  button.onClick.Add([&mark] { mark.SendMarkHeart(); });
  auto& look = button.node().AddComponent<MarkButtonLook>();
  look.button = &button;
  look.face = button.node().GetComponent<engine::Image>();
  look.label = button.node().FindChild("Label");
  entry.animation = &MarkAnimation(panel, "MarkAnimation" + who, {male ? -118.0F : 118.0F, 118});
  entry.animButton = &AddNode(panel, "MarkAnimButton" + who, {x, -8}, false);
  entry.btnDisable = &AddNode(panel, "MarkUsed" + who, {x, -8}, false);
}

}  // namespace

economy::MarkManager& BuildLoveCheckPanel(engine::Node& canvas, engine::Node* menuBox) {
  auto& mark = AddNode(canvas, "Mark").AddComponent<economy::MarkManager>();
  engine::Node& panel = AddNode(canvas, "MarkPanel", kCanvasCentre, false);
  AddBackdrop(panel, "Panel", {0, 0}, {640, 440}, "Sprites/UI/panel");
  AddShade(panel);
  mark.markObj = &panel;
  AddText(panel, "TxtMarkTitle", {0, 180}, {24, kInk}, "Daily Love Check");
  // Behind the heart, lit when a partner's mark has arrived.
  mark.heartGlow = &AddPicture(panel, "HeartGlow", kHeartAt, "heart_glow").node();
  mark.heartGlow->SetActive(false);
  BuildHeart(panel, mark);
  AddText(panel, "TxtMarkDaysLabel", {8, -8}, {18, kSoftInk, engine::Text::Alignment::Right},
          "Days marked");
  mark.dayCount = &DigitRow(panel, "MarkDays", {24, -8});
  AddText(panel, "TxtMarkMessageLabel", {-240, -90}, {16, kSoftInk, engine::Text::Alignment::Left},
          "Our message for today");
  mark.markText = &AddInputField(panel, "InputMarkMessage", {0, -122}, {480, 40}, "Message");
  mark.markText->SetCharacterLimit(kMessageLimit);
  for (int index = 0; index < 2; ++index) {
    BuildPartner(panel, mark, index);
  }
  // The day's reward, in the row under the day count: a sparkle, then the
  // good's picture or the beating heart of couple points, and the count.
  constexpr engine::Vec2 kRewardAt{0, -50};
  engine::Node& burst = AddPicture(panel, "MarkRewardAnimation", kRewardAt, "sparkle_none").node();
  burst.AddComponent<engine::Animator>(
      panel.scene().resources().LoadAnimationSet("Animations/Mark/Effect"));
  burst.SetActive(false);
  mark.rewardAnimation = &burst;
  engine::Node& rewardNode = AddNode(panel, "MarkReward", kRewardAt, false);
  auto& reward = rewardNode.AddComponent<economy::MarkReward>();
  engine::Image& picture = AddPicture(rewardNode, "MarkRewardPicture", {-24, 0}, "sparkle_none");
  picture.SetSize({44, 44});
  reward.picture = &picture;
  reward.animator = &picture.node().AddComponent<engine::Animator>(
      panel.scene().resources().LoadAnimationSet("Animations/Reward/CouplePoint"));
  reward.couplePointDigits = &DigitRow(rewardNode, "CouplePointDigits", {16, 0});
  engine::Node& itemParent = AddNode(rewardNode, "ItemDigitsParent");
  reward.itemDigitsParent = &itemParent;
  reward.itemDigits = &DigitRow(itemParent, "ItemDigits", {16, 0});
  reward.digitTemplate = Digit();
  mark.markReward = &reward;
  mark.digitTemplate = Digit();
  AddButton(panel, "BtnMarkClose", {0, -182}, kCancel, "Close").onClick.Add([&mark] {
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
