/*
 * Builds the cauldron's mixing window, its confirmation popup and the screen that plays while a
 * mix runs, and wires them to one SecretMixManager. The manager gets pointers to the widgets,
 * prefabs for rows and digits, and hidden nodes to keep spare ones under; presses and slider moves
 * call its methods. Recipes and materials share one grid on the left, while the chosen target, its
 * three ingredients and the quantity stand on the right. The brew's animation is not loaded but
 * written as text here and parsed.
 */
#include "scene/screens/mixing_panel.h"

#include <memory>
#include <string>

#include "engine/animation_set.h"
#include "engine/animator.h"
#include "engine/box_hit_area.h"
#include "engine/button.h"
#include "engine/grid_layout.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "scene/screens/canvas_style.h"
#include "secret_garden/secret_mix_anim_event.h"
#include "secret_garden/secret_mix_manager.h"
#include "ui/number.h"

namespace bloomlet::scene {
namespace {

using engine::Vec2;
using secret_garden::SecretMixItem;
using secret_garden::SecretMixManager;

// Also the grid's cell: four columns with gaps of 8 take 4 * 96 + 3 * 8 = 408 units.
constexpr Vec2 kRowSize{96, 104};
constexpr Vec2 kPanelSize{1060, 620};
constexpr float kRightX = 250;
// The length of the mix state, which shows eight frames; spread evenly that is 0.2 seconds a
// frame, the same as Idle's four frames over 0.8.
constexpr double kMixSeconds = 1.6;

std::shared_ptr<const engine::Sprite> Picture(engine::Scene& scene, const std::string& file) {
  return scene.resources().LoadSprite(file);
}

// Without a sprite the image is an empty slot of fixed size, for the manager to fill later.
engine::Image& AddImage(engine::Node& parent, const std::string& name, Vec2 position, Vec2 size,
                        std::shared_ptr<const engine::Sprite> sprite = nullptr) {
  auto& image = AddNode(parent, name, position).AddComponent<engine::Image>(std::move(sprite));
  image.SetSize(size);
  return image;
}

// A picture's index is its digit, so pictures[7] has to be the picture of 7; the loading order
// matters. The sprites are loaded once and shared by every digit made. A new digit has a size but
// no picture until one is chosen from `number`.
engine::Prefab DigitTemplate(engine::Scene& scene) {
  std::vector<std::shared_ptr<const engine::Sprite>> pictures;
  for (int digit = 0; digit < 10; ++digit) {
    pictures.push_back(Picture(scene, "Sprites/Numbers/" + std::to_string(digit)));
  }
  return engine::Prefab("Digit", [pictures](engine::Node& root) {
    root.AddComponent<engine::Image>().SetSize({16, 24});
    root.AddComponent<ui::Number>().number = pictures;
  });
}

// One recipe or material: its frame, picture, name and count; a recipe's
// pill chooses it.
engine::Prefab RowTemplate(engine::Scene& scene) {
  // Loaded once for all rows and captured by value, because the prefab's function runs long after
  // this one has returned. Each row keeps both the plain and the chosen pictures, so it can switch
  // without loading.
  const auto box = Picture(scene, "Sprites/Mix/row");
  const auto boxSelected = Picture(scene, "Sprites/Mix/row_selected");
  const auto pick = Picture(scene, "Sprites/Mix/pick");
  const auto picked = Picture(scene, "Sprites/Mix/picked");
  return engine::Prefab("Mix Item", [=](engine::Node& root) {
    auto& row = root.AddComponent<SecretMixItem>();
    row.uiBox = &root.AddComponent<engine::Image>(box);
    row.uiBox->SetSize(kRowSize);
    row.spriteBox = box;
    row.spriteBoxSelected = boxSelected;
    row.spriteSelect = pick;
    row.spriteMixing = picked;
    row.itemImage = &AddImage(root, "MixItemImage", {0, 24}, {48, 48});
    row.txtName =
        &AddText(root, "MixItemName", {0, -7}, {12, kInk, engine::Text::Alignment::Center, 88});
    row.txtCount = &AddText(root, "MixItemCount", {0, -38}, {12, kSoftInk});
    // The pill stands on the same spot as the count, and both start active, so the row's setup has
    // to choose between them. Only the pill has a hit area; the rest of the row takes no press.
    engine::Node& select = AddNode(root, "BtnMixSelect", {0, -38});
    select.AddComponent<engine::Image>(pick).SetSize({76, 22});
    select.AddComponent<engine::BoxHitArea>(Vec2{76, 22});
    row.btnSelect = &select.AddComponent<engine::Button>();
    AddText(select, "Label", {0, 0}, {12, kLabel}, "Mix");
    row.btnSelect->onClick.Add([&row] { row.SelectItem(); });
  });
}

void BuildTabs(engine::Node& panel, SecretMixManager& mix) {
  engine::Scene& scene = panel.scene();
  // Loaded before the tabs are made, because both start with the "off" picture. Neither is lit
  // here: that is left to the manager when it loads a list.
  mix.tabOn = Picture(scene, "Sprites/Mix/tab_on");
  mix.tabOff = Picture(scene, "Sprites/Mix/tab_off");
  const auto tab = [&](const char* name, float x, const char* words) -> engine::Button& {
    engine::Node& node = AddNode(panel, name, {x, 250});
    node.AddComponent<engine::Image>(mix.tabOff).SetSize({180, 48});
    node.AddComponent<engine::BoxHitArea>(Vec2{180, 48});
    AddText(node, "Label", {0, 0}, {18, kInk}, words);
    return node.AddComponent<engine::Button>();
  };
  engine::Button& craft = tab("BtnMixCraft", -420, "Recipes");
  craft.onClick.Add([&mix] { mix.LoadCraft(); });
  mix.tabCraft = craft.node().GetComponent<engine::Image>();
  engine::Button& material = tab("BtnMixMaterial", -230, "Materials");
  material.onClick.Add([&mix] { mix.LoadMaterials(); });
  mix.tabMaterial = material.node().GetComponent<engine::Image>();
}

// The target, its three ingredients with their amounts and shortages, the
// quantity and the mix button.
void BuildTarget(engine::Node& panel, SecretMixManager& mix) {
  engine::Scene& scene = panel.scene();
  AddImage(panel, "MixTargetSlot", {kRightX, 170}, {110, 110}, Picture(scene, "Sprites/Mix/slot"));
  mix.targetImage = &AddImage(panel, "MixTargetImage", {kRightX, 170}, {84, 84});
  mix.targetName = &AddText(panel, "MixTargetName", {kRightX, 98}, {22, kInk});
  mix.targetQuantity = &AddText(panel, "MixTargetQuantity", {kRightX + 90, 170}, {26, kInk});
  const auto slot = Picture(scene, "Sprites/Mix/slot");
  const auto times = Picture(scene, "Sprites/Mix/times");
  const auto minus = Picture(scene, "Sprites/Mix/short");
  // The three columns stand at x = 100, 250 and 400, centred on kRightX. Each pass adds one entry
  // to each of the three lists, so index i means the same ingredient in all of them.
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    const float x = kRightX - 150 + 150.0F * static_cast<float>(i);
    AddImage(panel, "MixIngredientSlot" + n, {x, 10}, {96, 96}, slot);
    mix.selectionImage.emplace_back(&AddImage(panel, "MixIngredient" + n, {x, 10}, {70, 70}));
    engine::Node& amount = AddNode(panel, "MixAmount" + n, {x - 24, -56});
    // The sign is the grid's first child, so digits added later follow it. Of the six cells in a
    // line, five are left for digits.
    amount.AddComponent<engine::GridLayout>(Vec2{16, 24}, Vec2{1, 0}, 6);
    AddImage(amount, "MixAmountSign" + n, {}, {16, 24}, times);
    mix.holderMixCount.emplace_back(&amount);
    // Starts hidden, unlike the amount above it, so no shortage shows before one is found.
    engine::Node& shortage = AddNode(panel, "MixShortage" + n, {x - 24, -84}, false);
    shortage.AddComponent<engine::GridLayout>(Vec2{16, 24}, Vec2{1, 0}, 6);
    AddImage(shortage, "MixShortageSign" + n, {}, {16, 24}, minus);
    mix.holderShortageCount.emplace_back(&shortage);
  }
  // Amounts and shortages have separate pools, each with its own template and parent. The parents
  // hang under the manager's node, not the panel, and are inactive, so spare digits stay out of
  // sight.
  mix.poolItemNumber.digitTemplate = DigitTemplate(scene);
  mix.poolItemNumber.poolParent = &AddNode(mix.node(), "MixDigitPool", {}, false);
  mix.poolItemShortageNumber.digitTemplate = DigitTemplate(scene);
  mix.poolItemShortageNumber.poolParent = &AddNode(mix.node(), "MixShortageDigitPool", {}, false);

  engine::Node& sliderNode = AddNode(panel, "MixSlider", {kRightX, -130});
  sliderNode.AddComponent<engine::BoxHitArea>(Vec2{280, 30});
  auto& slider = sliderNode.AddComponent<engine::Slider>();
  // Whole numbers and range are set before the handler is added and before the manager gets the
  // slider. A value changed by setting the range therefore can't call SliderMixCount while the
  // manager's slider pointer is still unset.
  slider.SetWholeNumbers(true);
  slider.SetRange(SecretMixManager::kMinCount, SecretMixManager::kMaxCount);
  // The new value is dropped, since SliderMixCount takes no argument.
  slider.onValueChanged.Add([&mix](float) { mix.SliderMixCount(); });
  mix.slider = &slider;
  mix.btnDecrease = &AddButton(panel, "BtnMixDecrease", {kRightX - 175, -130},
                               Fitted({44, 40}, Look::Secondary, 22), "-");
  mix.btnDecrease->onClick.Add([&mix] { mix.DecreaseQty(); });
  mix.btnIncrease = &AddButton(panel, "BtnMixIncrease", {kRightX + 175, -130},
                               Fitted({44, 40}, Look::Secondary, 22), "+");
  mix.btnIncrease->onClick.Add([&mix] { mix.IncreaseQty(); });

  engine::Node& optimized = AddNode(panel, "BtnMixOptimized", {kRightX - 150, -190});
  optimized.AddComponent<engine::BoxHitArea>(Vec2{230, 36});
  optimized.AddComponent<engine::Button>().onClick.Add([&mix] { mix.TogglePotionOptimized(); });
  // The tick is never switched off itself. MixOptimizedOff, a blank box of the same size on the
  // same spot, comes after it and covers it when shown. As that box starts hidden, the option
  // first reads as on.
  AddImage(optimized, "MixOptimizedBox", {-95, 0}, {28, 28}, Picture(scene, "Sprites/UI/check"));
  engine::Node& off = AddNode(optimized, "MixOptimizedOff", {-95, 0}, false);
  off.AddComponent<engine::Image>(Picture(scene, "Sprites/Mix/row")).SetSize({28, 28});
  AddText(optimized, "Label", {20, 0}, {16, kInk}, "Optimize boosters");
  mix.optimizedToggle = &optimized;
  mix.optimizedOff = &off;
  mix.canMix = &AddImage(panel, "MixCanMix", {kRightX + 30, -190}, {40, 40},
                         Picture(scene, "Sprites/Mix/can_mix"))
                    .node();
  engine::Button& mixButton = AddButton(panel, "BtnSecretMix", {kRightX + 130, -190},
                                        Fitted({140, 46}, Look::Primary), "Mix");
  mixButton.onClick.Add([&mix] { mix.SecretMix(); });
  // The manager gets the node, not the Button, so it can show or hide the button whole but has to
  // look up the component to do more.
  mix.btnMix = &mixButton.node();
}

// A child of the panel, so it disappears with it. The text wraps at 560 in a panel of 620, which
// leaves 30 on either side.
void BuildPopup(engine::Node& panel, SecretMixManager& mix) {
  engine::Node& popup = AddNode(panel, "MixPopup", {}, false);
  AddBackdrop(popup, "Panel", {0, 0}, {620, 320}, "Sprites/UI/panel");
  AddShade(popup);
  mix.confirmText =
      &AddText(popup, "MixPopupText", {0, 40}, {18, kInk, engine::Text::Alignment::Center, 560});
  AddButton(popup, "BtnMixConfirm", {-110, -110}, Fitted({170, 46}, Look::Primary), "Mix")
      .onClick.Add([&mix] { mix.ConfirmMix(); });
  AddButton(popup, "BtnMixCancel", {110, -110}, Fitted({170, 46}, Look::Blue), "Cancel")
      .onClick.Add([&mix] { mix.CancelMix(); });
  mix.confirmPopup = &popup;
}

// The brew swirling over the cauldron while a mix is sent.
void BuildMixScreen(engine::Node& canvas, SecretMixManager& mix) {
  // The screen hangs on the canvas and not on the mixing panel, so hiding the panel doesn't hide
  // the animation.
  engine::Scene& scene = canvas.scene();
  engine::Node& screen = AddNode(canvas, "SecretMixScreen", kCanvasCentre, false);
  AddShade(screen);
  engine::Node& animation = AddNode(screen, "SecretMixAnimation", {0, 0});
  animation.AddComponent<engine::Image>(Picture(scene, "Sprites/Mix/mix_burst_0"))
      .SetSize({360, 360});
  std::string frames;
  for (int frame = 0; frame < 4; ++frame) {
    // Each name brings its own leading space, so the list can follow the colon directly and can be
    // joined to itself without a separator.
    frames += " Sprites/Mix/mix_burst_" + std::to_string(frame);
  }
  // Gives five lines: Idle for 0.8 seconds in a loop, the mix state for 1.600000 seconds without
  // one, Idle as the default, then the frames of each. The mix state lists the four frames twice.
  // Its name comes from the manager's constant, so the state the manager knows and the one defined
  // here can't drift apart.
  const std::string text =
      "state Idle 0.8 loop\nstate " + std::string(SecretMixManager::kMixState) + " " +
      std::to_string(kMixSeconds) + "\ndefault Idle\nframes Idle :" + frames + "\nframes " +
      SecretMixManager::kMixState + " :" + frames + frames + "\n";
  auto set = engine::AnimationSet::Parse(text, "SecretMix");
  auto& animator = animation.AddComponent<engine::Animator>();
  // If the text doesn't parse, the animator gets no controller and the image keeps the first burst
  // picture given above.
  if (set) {
    animator.SetController(std::make_shared<engine::AnimationSet>(std::move(*set)));
  }
  animation.AddComponent<secret_garden::SecretMixAnimEvent>();
  AddText(screen, "SecretMixScreenText", {0, -200}, {24, kLabel}, "Mixing...");
  mix.mixScreen = &screen;
}

}  // namespace

SecretMixManager& BuildMixingPanel(engine::Node& canvas) {
  auto& mix = AddNode(canvas, "Secret Mix Manager").AddComponent<SecretMixManager>();
  engine::Node& panel = AddNode(canvas, "SecretMixPanel", kCanvasCentre, false);
  AddBackdrop(panel, "Panel", {0, 0}, kPanelSize, "Sprites/UI/panel");
  AddShade(panel);
  mix.mixPanel = &panel;
  AddText(panel, "MixTitle", {kRightX, 250}, {28, kInk}, "Cauldron");
  BuildTabs(panel, mix);
  engine::Node& rows = AddNode(panel, "MixRows", {-300, -40});
  rows.AddComponent<engine::GridLayout>(kRowSize, Vec2{8, 8}, 4);
  mix.rowList = &rows;
  // Spare rows wait under the manager's node, out of the grid, so they take up no cells.
  mix.poolParent = &AddNode(mix.node(), "MixRowPool", {}, false);
  mix.rowTemplate = RowTemplate(canvas.scene());
  BuildTarget(panel, mix);
  // Measured from the panel's top right corner: 1060 / 2 - 50 = 480 and 620 / 2 - 40 = 270, so the
  // button follows if the panel's size changes.
  AddButton(panel, "BtnMixClose", {kPanelSize.x / 2 - 50, kPanelSize.y / 2 - 40},
            Fitted({60, 44}, Look::Blue), "X")
      .onClick.Add([&mix] { mix.LoadMixUI(false); });
  // Built after the rest of the panel so that, as the last child, it lies over the other widgets;
  // the mix screen likewise follows the panel on the canvas.
  BuildPopup(panel, mix);
  BuildMixScreen(canvas, mix);
  return mix;
}

}  // namespace bloomlet::scene
