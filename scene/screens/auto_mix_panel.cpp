/*
 * Builds the auto-mix panel's nodes and stores pointers to the parts that change in the manager's
 * fields. The manager stands on a node beside the panel, so hiding the panel leaves the manager's
 * own node active. Two pages share the panel, the selection page active and the quantity page
 * hidden at first, and a confirmation popup is added after both. Clicks and slider moves go to the
 * manager or, for a product, to its row, through lambdas that hold them by reference, so both must
 * outlive the handlers.
 */
#include "scene/screens/auto_mix_panel.h"

#include <memory>
#include <string>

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
#include "secret_garden/secret_auto_mix_manager.h"

namespace bloomlet::scene {
namespace {

using engine::Vec2;
using secret_garden::SecretAutoMixManager;

// Shared by a row's grid cell, picture and hit area, so that what is drawn and what can be pressed
// stay the same size.
constexpr Vec2 kRowSize{104, 116};

std::shared_ptr<const engine::Sprite> Picture(engine::Scene& scene, const std::string& file) {
  return scene.resources().LoadSprite(file);
}

// Sets a size but no sprite: the image stays without a picture until one is assigned through the
// returned reference.
engine::Image& AddImage(engine::Node& parent, const std::string& name, Vec2 position, Vec2 size) {
  auto& image = AddNode(parent, name, position).AddComponent<engine::Image>();
  image.SetSize(size);
  return image;
}

void BuildSelectionPage(engine::Node& page, SecretAutoMixManager& autoMix) {
  engine::Scene& scene = page.scene();
  // Loaded before the loop below, which gives spriteFrame to every row as its first picture.
  autoMix.spriteFrame = Picture(scene, "Sprites/Mix/row");
  autoMix.spriteSelected = Picture(scene, "Sprites/Mix/row_selected");
  autoMix.spriteDisabled = Picture(scene, "Sprites/Mix/row_disabled");
  AddText(page, "AutoMixSelectTitle", {0, 250}, {26, kInk}, "Auto mix: choose a product");
  // The list's reset place is (314, 70) in its frame, which stands so that
  // the list is centred on the page.
  engine::Node& frame = AddNode(page, "AutoMixSelectionFrame", {-314, -30});
  // The two offsets add up to (0, 40) on the page: -314 + 314 across and -30 + 70 up.
  engine::Node& list = AddNode(frame, "AutoMixSelections", {314, 70});
  // Six cells to a line take 6 × 104 + 5 × 8 = 664 of the panel's 900 width; the eleven products
  // fill one line of six and one of five.
  list.AddComponent<engine::GridLayout>(kRowSize, Vec2{8, 8}, 6);
  for (const std::uint32_t sn : kAutoMixProducts) {
    const std::string name = "AutoMix [SN: " + std::to_string(sn) + "]";
    engine::Node& rowNode = AddNode(list, name);
    auto& row = rowNode.AddComponent<secret_garden::SecretMixSelection>();
    row.ItemSN = sn;
    row.frame = &rowNode.AddComponent<engine::Image>(autoMix.spriteFrame);
    row.frame->SetSize(kRowSize);
    rowNode.AddComponent<engine::BoxHitArea>(kRowSize);
    row.button = &rowNode.AddComponent<engine::Button>();
    // `row` is a reference, so the capture refers to the component itself and not to a variable of
    // this pass of the loop; the handler stays valid for as long as the component does.
    row.button->onClick.Add([&row] { row.SelectItem(); });
    row.itemImage = &AddImage(rowNode, name + " Image", {0, 14}, {64, 64});
    row.txtName = &AddText(rowNode, name + " Name", {0, -38},
                           {13, kInk, engine::Text::Alignment::Center, 96});
    // Rows are appended in the order of kAutoMixProducts, so an index into selections is also an
    // index into that array.
    autoMix.selections.emplace_back(&row);
  }
  autoMix.selectionList = &list;
  AddButton(page, "BtnAutoMixNext", {0, -250}, Fitted({180, 46}, Look::Primary), "Next")
      .onClick.Add([&autoMix] { autoMix.ShowAutoMixUI(); });
}

void BuildQuantityPage(engine::Node& page, SecretAutoMixManager& autoMix) {
  engine::Scene& scene = page.scene();
  autoMix.productImage = &AddImage(page, "AutoMixProductImage", {-300, 140}, {110, 110});
  autoMix.productName = &AddText(page, "AutoMixProductName", {-300, 60}, {24, kInk});
  engine::Node& requirements = AddNode(page, "AutoMixRequirements", {150, 150});
  // Three cells to a line: 3 × 130 + 2 × 10 = 410 wide.
  requirements.AddComponent<engine::GridLayout>(Vec2{130, 120}, Vec2{10, 0}, 3);
  autoMix.requirementList = &requirements;
  // Parented to the manager's node rather than to the page, and inactive, so what is put here is
  // apart from the laid-out list.
  autoMix.requirementPool = &AddNode(autoMix.node(), "AutoMixRequirementPool", {}, false);
  const auto slot = Picture(scene, "Sprites/Mix/slot");
  // The prefab keeps this function and can run it after the builder has returned, so `slot` is
  // captured by value; a reference to the local would dangle.
  autoMix.requirementTemplate = engine::Prefab("AutoMixRequirement", [slot](engine::Node& root) {
    auto& row = root.AddComponent<secret_garden::SecretAutoMixRequirement>();
    root.AddComponent<engine::Image>(slot).SetSize({96, 96});
    row.itemImage = &AddImage(root, "AutoMixRequirementImage", {0, 6}, {64, 64});
    row.txtCount = &AddText(root, "AutoMixRequirementCount", {0, -60}, {18, kInk});
  });
  engine::Node& sliderNode = AddNode(page, "AutoMixSlider", {0, -40});
  sliderNode.AddComponent<engine::BoxHitArea>(Vec2{360, 30});
  auto& slider = sliderNode.AddComponent<engine::Slider>();
  // Set before the handler is added, so this call cannot reach the manager while autoMix.slider is
  // still unset.
  slider.SetWholeNumbers(true);
  slider.onValueChanged.Add([&autoMix](float) { autoMix.SliderMixCount(); });
  autoMix.slider = &slider;
  AddButton(page, "BtnAutoMixDecrease", {-220, -40}, Fitted({44, 40}, Look::Secondary, 22), "-")
      .onClick.Add([&autoMix] { autoMix.DecreaseMixCount(); });
  AddButton(page, "BtnAutoMixIncrease", {220, -40}, Fitted({44, 40}, Look::Secondary, 22), "+")
      .onClick.Add([&autoMix] { autoMix.IncreaseMixCount(); });
  autoMix.txtCount = &AddText(page, "AutoMixCount", {0, -85}, {24, kInk});
  engine::Node& modes = AddNode(page, "AutoMixModes", {0, -140});
  autoMix.spriteChecked = Picture(scene, "Sprites/UI/check");
  autoMix.spriteUnchecked = Picture(scene, "Sprites/Mix/row");
  // Builds one mode row and returns its box image, not its button, because the box is what the
  // manager keeps. The button sits on the box's parent node, which is how the code below finds it
  // again.
  const auto mode = [&](const char* name, float x, const char* words) -> engine::Image& {
    engine::Node& node = AddNode(modes, name, {x, 0});
    node.AddComponent<engine::BoxHitArea>(Vec2{220, 36});
    node.AddComponent<engine::Button>();
    AddText(node, "Label", {20, 0}, {16, kInk}, words);
    return AddImage(node, std::string(name) + "Box", {-90, 0}, {28, 28});
  };
  autoMix.potionCheck = &mode("BtnAutoMixPotion", -140, "Potion optimized");
  // GetComponent is used without a null check; that holds because `mode` puts a Button on the
  // box's parent.
  autoMix.potionCheck->node().parent()->GetComponent<engine::Button>()->onClick.Add(
      [&autoMix] { autoMix.SelectPotionOptimized(); });
  autoMix.seedCheck = &mode("BtnAutoMixSeed", 140, "Seed optimized");
  autoMix.seedCheck->node().parent()->GetComponent<engine::Button>()->onClick.Add(
      [&autoMix] { autoMix.SelectSeedsOptimized(); });
  autoMix.modeBoxes = &modes;
  AddButton(page, "BtnAutoMixBack", {-120, -230}, Fitted({170, 46}, Look::Blue), "Back")
      .onClick.Add([&autoMix] { autoMix.ShowSelectionUI(); });
  AddButton(page, "BtnAutoMixStart", {120, -230}, Fitted({170, 46}, Look::Primary), "Mix")
      .onClick.Add([&autoMix] { autoMix.LoadConfirmationPopup(); });
}

void BuildPopup(engine::Node& panel, SecretAutoMixManager& autoMix) {
  engine::Node& popup = AddNode(panel, "AutoMixPopup", {}, false);
  // The order matters: each backdrop moves to the first place among its siblings, so the shade,
  // added second, ends up beneath the panel picture.
  AddBackdrop(popup, "Panel", {0, 0}, {620, 320}, "Sprites/UI/panel");
  AddShade(popup);
  autoMix.confirmText = &AddText(popup, "AutoMixPopupText", {0, 40},
                                 {18, kInk, engine::Text::Alignment::Center, 560});
  AddButton(popup, "BtnAutoMixConfirm", {-110, -110}, Fitted({170, 46}, Look::Primary), "Mix")
      .onClick.Add([&autoMix] { autoMix.ConfirmMix(); });
  AddButton(popup, "BtnAutoMixCancel", {110, -110}, Fitted({170, 46}, Look::Blue), "Cancel")
      .onClick.Add([&autoMix] { autoMix.CancelMix(); });
  autoMix.confirmPopup = &popup;
}

}  // namespace

SecretAutoMixManager& BuildAutoMixPanel(engine::Node& canvas) {
  auto& autoMix = AddNode(canvas, "Secret Auto Mix Manager").AddComponent<SecretAutoMixManager>();
  engine::Node& panel = AddNode(canvas, "SecretAutoMixPanel", kCanvasCentre, false);
  AddBackdrop(panel, "Panel", {0, 0}, {900, 620}, "Sprites/UI/panel");
  AddShade(panel);
  autoMix.autoMixPanel = &panel;
  engine::Node& selectionPage = AddNode(panel, "AutoMixSelectionPage");
  BuildSelectionPage(selectionPage, autoMix);
  autoMix.selectionPage = &selectionPage;
  engine::Node& quantityPage = AddNode(panel, "AutoMixQuantityPage", {}, false);
  BuildQuantityPage(quantityPage, autoMix);
  autoMix.quantityPage = &quantityPage;
  AddButton(panel, "BtnAutoMixClose", {400, 270}, Fitted({60, 44}, Look::Blue), "X")
      .onClick.Add([&autoMix] { autoMix.ShowAutoMixMenu(false); });
  // Built after the pages and the Close button, so that the popup and its shade lie over them.
  BuildPopup(panel, autoMix);
  return autoMix;
}

}  // namespace bloomlet::scene
