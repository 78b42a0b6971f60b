/*
 * Builds the secret garden in two stages. BuildSecretField goes first: it puts the tile covers,
 * the managers and the cauldron under the field and returns pointers to the managers.
 * BuildSecretPanels takes those pointers, builds the herb window and the help on the canvas, and
 * adds buttons to the nodes that GardenManager holds. Plants, herbs and list rows are only
 * described here, as prefabs whose lambdas build each copy later. Buttons reach their managers by
 * reference or pointer, so the managers have to outlive them.
 */
#include "scene/screens/secret_field.h"

#include <array>
#include <memory>
#include <string>

#include "engine/animator.h"
#include "engine/box_hit_area.h"
#include "engine/button.h"
#include "engine/grid_layout.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"
#include "field/action_controller.h"
#include "field/action_effect.h"
#include "field/one_touch_toggle.h"
#include "field/tile.h"
#include "scene/screens/canvas_style.h"
#include "scene/screens/cauldron_stand.h"
#include "scene/screens/secret_tile_covers.h"
#include "secret_garden/secret_coupon_manager.h"
#include "secret_garden/secret_help_manager.h"
#include "secret_garden/secret_item_collect_manager.h"
#include "secret_garden/secret_plant_manager.h"
#include "shell/garden_manager.h"

namespace bloomlet::scene {
namespace {

using engine::Vec2;
using secret_garden::SecretPlant;

// In the field's units, as herbs lie on the bed; the row size below is in canvas units.
constexpr Vec2 kHerbHitSize{0.3F, 0.3F};
constexpr Vec2 kRowSize{96, 96};
// Adding a page takes a new text here and two new pictures, `sg_help_4` and `sg_help_dots_4`.
// Raising the number alone would leave a null text at the end of the array.
constexpr int kHelpPages = 3;
constexpr std::array<const char*, kHelpPages> kHelpWords = {
    "Your secret herb bed, shared by the two of you. Pick a secret seed in My Items and sow it "
    "on an open tile, then water and fertilise it when its sign asks.",
    "A ripe herb is gathered with Harvest. Its herbs fall on the bed: tap each one, or open "
    "Collect herbs to pick them all up for mixing.",
    "The turf tiles are locked: a Secret Plot Deed from the shop opens one. Each of you accepts "
    "the secret garden once before growing in it."};

// Makes a child that is hidden unless `active` is passed as true. The managers and the cover
// holder pass true; effects, boxes and icons rely on the default.
engine::Node& Part(engine::Node& parent, const std::string& name, bool active = false) {
  engine::Node& part = parent.scene().CreateNode(name, &parent);
  part.SetActive(active);
  return part;
}

// An effect that switches itself off one second after it is shown.
engine::Node& Effect(engine::Node& parent, const std::string& name) {
  engine::Node& effect = Part(parent, name);
  effect.AddComponent<field::ActionEffect>().useOverrideTime = true;
  return effect;
}

// Moves a node in x and y and keeps its z. The herb window and the help are created at the origin
// and centred with this afterwards.
void Place(engine::Node& node, Vec2 position) {
  node.SetLocalPosition({position.x, position.y, node.localPosition().z});
}

// Describes one secret plant: an empty root with a body that carries the picture, the animator,
// the SecretPlant component and all its effects and signs. The pictures are loaded once here and
// captured by value, so the copies share them and the prefab does not depend on `resources` later.
engine::Prefab MakeSecretPlantTemplate(engine::Resources& resources) {
  const auto growing = resources.LoadSprite("Sprites/Field/plant_1_healthy_0");
  const auto harvest = resources.LoadSprite("Sprites/Field/mark_harvest");
  const auto dead = resources.LoadSprite("Sprites/Field/mark_dead");
  const auto box = resources.LoadSprite("Sprites/Field/condition_box");
  const auto icons = std::array{resources.LoadSprite("Sprites/Field/need_water"),
                                resources.LoadSprite("Sprites/Field/need_fertilize")};
  return engine::Prefab("Secret Plant", [=](engine::Node& root) {
    engine::Scene& scene = root.scene();
    engine::Node& body = scene.CreateNode("Secret Plant Body", &root);
    body.AddComponent<engine::SpriteRenderer>(growing, 5);
    body.AddComponent<engine::Animator>();
    SecretPlant& herb = body.AddComponent<SecretPlant>();
    // These two are plain nodes without an ActionEffect, so unlike the effects below they have no
    // timer to hide them.
    herb.goodEffect = &Part(body, "Good Effect");
    herb.badEffect = &Part(body, "Bad Effect");
    herb.effectAction = &Effect(body, "Effect Action");
    herb.effectWater = &Effect(body, "Effect Water");
    herb.effectFertilizer = &Effect(body, "Effect Fertilizer");
    herb.effectRevival = &Effect(body, "Effect Revival");
    herb.effectHarvest = &Effect(body, "Effect Harvest");
    herb.effectWaterOneTouch = &Effect(body, "Effect Water One Touch");
    herb.effectFertilizerOneTouch = &Effect(body, "Effect Fertilizer One Touch");
    engine::Node& boxNode = Part(body, "Condition Box");
    boxNode.SetLocalPosition({0.2F, 0.34F, 0});
    boxNode.AddComponent<engine::SpriteRenderer>(box, 6);
    herb.conditionBox = &boxNode;
    const std::array<const char*, 2> iconNames = {"Water", "Fertilizer"};
    // One index ties the names, pictures and `conditionIcons` together: 0 is water, 1 is
    // fertilizer. Box and icon both start hidden, so a sign is seen only when both are switched
    // on.
    for (std::size_t i = 0; i < icons.size(); ++i) {
      engine::Node& icon = Part(boxNode, iconNames[i]);
      icon.AddComponent<engine::SpriteRenderer>(icons[i], 7);
      herb.conditionIcons[i] = &icon;
    }
    engine::Node& harvestBox = Part(body, "Harvest Box");
    harvestBox.SetLocalPosition({0, 0.1F, 0});
    // The mark is active inside a hidden box, so showing the box is enough to show it.
    Part(harvestBox, "Mark", true).AddComponent<engine::SpriteRenderer>(harvest, 7);
    herb.harvestConditionBox = &harvestBox;
    herb.harvestSprite = harvest;
    herb.deadSprite = dead;
  });
}

// Describes a herb lying on the bed. It starts without a picture; the pickup picture and its
// animation are given to SecretCouponManager in BuildSecretField, not to the template.
engine::Prefab MakeHerbTemplate() {
  return engine::Prefab("Herbs", [](engine::Node& root) {
    root.AddComponent<engine::SpriteRenderer>(nullptr, 3);
    root.AddComponent<engine::Animator>();
    root.AddComponent<engine::BoxHitArea>(kHerbHitSize);
    root.AddComponent<secret_garden::SecretCoupon>();
  });
}

// One herb in the list: its picture; a click opens it.
engine::Prefab MakeHerbRowTemplate(engine::Resources& resources) {
  const auto tile = resources.LoadSprite("Sprites/UI/pin_key");
  const auto herb = resources.LoadSprite("Sprites/Field/icon_herbs");
  return engine::Prefab("Secret Item Collect", [=](engine::Node& root) {
    root.AddComponent<engine::Image>(tile).SetSize(kRowSize);
    root.AddComponent<engine::BoxHitArea>(kRowSize);
    auto& row = root.AddComponent<secret_garden::SecretItemCollect>();
    AddNode(root, "Image", {0, 8}).AddComponent<engine::Image>(herb).SetSize({54, 54});
    // The handler's reference to `row` stays valid because the row and the button are components
    // of the same node.
    root.AddComponent<engine::Button>().onClick.Add([&row] { row.CollectItem(); });
  });
}

// Fills the herb window and hands its parts to the manager. Collect all picks up nothing by
// itself: it calls LoadConfirmation, and only the popup's button calls ConfirmCollect.
void BuildHerbCollection(engine::Node& window, secret_garden::SecretItemCollectManager& items) {
  Place(window, kCanvasCentre);
  AddBackdrop(window, "Panel", {0, 0}, {660, 500}, "Sprites/UI/panel");
  AddShade(window);
  AddText(window, "Title", {0, 205}, {28, kInk}, "Collect herbs");
  engine::Node& content = AddNode(window, "Content", {0, 30});
  // Five columns take 5 x 96 plus 4 gaps of 10, 520 of the panel's 660. More columns or wider rows
  // need a wider panel.
  content.AddComponent<engine::GridLayout>(kRowSize, Vec2{10, 10}, 5);
  items.listView = &content;
  // Shares its position with the list, so it is meant to be seen only while the list is empty.
  engine::Node& noItem = AddNode(window, "NoHerbText", {0, 30});
  StyleText(noItem.AddComponent<engine::Text>("No herbs to collect"), {22, kSoftInk});
  items.noItemText = &noItem;
  // The pool is a hidden child of the manager, not of the window, so rows parked in it are not
  // shown when the window opens.
  items.poolParent = &Part(items.node(), "Pool");
  items.itemTemplate = MakeHerbRowTemplate(window.scene().resources());
  AddButton(window, "BtnSecretCollectAll", {-90, -175}, Fitted({160, 46}, Look::Primary),
            "Collect all")
      .onClick.Add([&items] { items.LoadConfirmation(); });
  AddButton(window, "BtnSecretItemCollectClose", {90, -175}, Fitted({140, 46}, Look::Blue), "Close")
      .onClick.Add([&items] { items.ShowItemCollect(false); });
  engine::Node& popup = AddNode(window, "SecretConfirmPopup", {}, false);
  AddBackdrop(popup, "Panel", {0, 0}, {480, 220}, "Sprites/UI/panel");
  AddShade(popup);
  AddText(popup, "Text", {0, 40}, {20, kInk, engine::Text::Alignment::Center, 420},
          "Collect all herbs?");
  AddButton(popup, "BtnSecretConfirmCollect", {-100, -50}, Fitted({170, 46}, Look::Primary),
            "Collect")
      .onClick.Add([&items] { items.ConfirmCollect(); });
  AddButton(popup, "BtnSecretCancelCollect", {100, -50}, Fitted({170, 46}, Look::Blue), "Cancel")
      .onClick.Add([&items] { items.CancelCollect(); });
  items.confirmationPopup = &popup;
}

// Builds the help pages, the buttons that turn them and the accept button. The page picture and
// the dots are one image each, whose sprites come from the lists filled below; the texts are
// separate nodes, one to a page.
void BuildHelp(engine::Node& panel, secret_garden::SecretHelpManager& help) {
  Place(panel, kCanvasCentre);
  AddBackdrop(panel, "Panel", {0, 0}, {720, 520}, "Sprites/UI/panel");
  AddShade(panel);
  AddText(panel, "Title", {0, 220}, {28, kInk}, "Secret Garden");
  help.imgPage = &AddNode(panel, "ImgPage", {0, 70}).AddComponent<engine::Image>();
  help.imgPage->SetSize({560, 220});
  help.imgPagination = &AddNode(panel, "ImgPagination", {0, -160}).AddComponent<engine::Image>();
  help.imgPagination->SetSize({120, 20});
  engine::Resources& resources = panel.scene().resources();
  // Pages count from 0 but names from 1: page 0 uses `sg_help_1`, `sg_help_dots_1` and HelpText1.
  // The three lists grow in step, so one page index serves them all. The texts lie on top of each
  // other and start hidden.
  for (int page = 0; page < kHelpPages; ++page) {
    const std::string n = std::to_string(page + 1);
    help.srPage.push_back(resources.LoadSprite("Sprites/UI/sg_help_" + n));
    help.srPagination.push_back(resources.LoadSprite("Sprites/UI/sg_help_dots_" + n));
    engine::Node& words = AddNode(panel, "HelpText" + n, {0, -88}, false);
    StyleText(words.AddComponent<engine::Text>(kHelpWords[page]),
              {19, kInk, engine::Text::Alignment::Center, 600});
    help.pageText.emplace_back(&words);
  }
  engine::Button& previous = AddButton(panel, "BtnSecretHelpPrevious", {-250, -215},
                                       Fitted({120, 44}, Look::Secondary), "Back");
  previous.onClick.Add([&help] { help.PreviousPage(); });
  help.btnPrevious = &previous;
  engine::Button& next = AddButton(panel, "BtnSecretHelpNext", {250, -215},
                                   Fitted({120, 44}, Look::Secondary), "Next");
  next.onClick.Add([&help] { help.NextPage(); });
  help.btnNext = &next;
  AddButton(panel, "BtnSecretHelpClose", {310, 225}, Fitted({60, 44}, Look::Blue), "X")
      .onClick.Add([&help] { help.OpenHelp(false); });
  engine::Button& accept =
      AddButton(panel, "BtnAcceptSGUse", {0, -215}, Fitted({200, 46}, Look::Primary), "Accept");
  accept.onClick.Add([&help] { help.AcceptSecretGardenUse(); });
  // Hidden from the start; the manager gets the node, not the button, so that it can show it.
  accept.node().SetActive(false);
  help.btnAcceptSGUse = &accept.node();
}

// One button of the action bar. `name` serves as the node name's ending, the label and the
// controller's text, so changing it changes all three; `oneTouch` asks for the pair of auto
// buttons.
struct SecretAction {
  const char* name;
  field::ActionState state;
  field::ActionMode mode;
  bool oneTouch;
};

// The order here is the order on the bar, from left to right. Sow alone works in Items mode; Water
// and Fertilize alone have auto buttons.
constexpr SecretAction kSecretActions[] = {
    {"Sow", field::ActionState::Sow, field::ActionMode::Items, false},
    {"Harvest", field::ActionState::Harvest, field::ActionMode::Action, false},
    {"Water", field::ActionState::Water, field::ActionMode::Action, true},
    {"Fertilize", field::ActionState::Fertilize, field::ActionMode::Action, true},
    {"Revive", field::ActionState::Revival, field::ActionMode::Action, false},
};

engine::Button& AddHiddenButton(engine::Node& parent, const std::string& name, Vec2 position,
                                const ButtonStyle& style, const std::string& words) {
  engine::Button& button = AddButton(parent, name, position, style, words);
  button.node().SetActive(false);
  return button;
}

// The secret garden's action bar, as the couple garden's: "BtnSecret<Name>",
// with "BtnSecret<Name>OneTouchOn" / "...Off" below the care buttons.
void BuildSecretActionBar(engine::Node& bar) {
  constexpr ButtonStyle kAction = Fitted({100, 38}, Look::Secondary, 16);
  const auto marker = bar.scene().resources().LoadSprite("Sprites/UI/button_rose");
  float x = 330;
  // Each button is 100 wide and the step is 105, which leaves a gap of 5: Sow stands at 330,
  // Harvest at 435, Water at 540, Fertilize at 645 and Revive at 750.
  for (const SecretAction& entry : kSecretActions) {
    const std::string name = std::string("BtnSecret") + entry.name;
    // Made without words: the marker goes in first and the label is added after it, so the label
    // comes later among the button's children.
    engine::Button& button = AddButton(bar, name, {x, 52}, kAction);
    auto& controller = button.node().AddComponent<field::ActionController>();
    controller.actionState = entry.state;
    controller.actionMode = entry.mode;
    controller.actionText = entry.name;
    controller.btnAction = &button;
    engine::Node& actionText = AddNode(button.node(), "ActionText", {0, -24}, false);
    actionText.AddComponent<engine::Image>(marker).SetSize({90, 8});
    controller.imgActionText = &actionText;
    AddButtonLabel(button, entry.name, kAction);
    if (entry.oneTouch) {
      // The two auto buttons share one place and both start hidden. Each knows the other through
      // `btnOther`, and the controller knows both; all carry the same action state, so a click on
      // one can be matched to its action.
      engine::Button& on = AddHiddenButton(bar, name + "OneTouchOn", {x, 16},
                                           Fitted({100, 26}, Look::Primary, 13), "Auto on");
      engine::Button& off = AddHiddenButton(bar, name + "OneTouchOff", {x, 16},
                                            Fitted({100, 26}, Look::Blue, 13), "Auto off");
      auto& onToggle = on.node().AddComponent<field::OneTouchToggle>();
      onToggle.actionState = entry.state;
      onToggle.btnOther = &off.node();
      auto& offToggle = off.node().AddComponent<field::OneTouchToggle>();
      offToggle.actionState = entry.state;
      offToggle.btnOther = &on.node();
      controller.btnOneTouchOn = &on.node();
      controller.btnOneTouchOff = &off.node();
    }
    x += 105;
  }
}

// A turf cover on every tile of the secret grid, shown while it is locked.
void BuildTileCovers(engine::Node& field) {
  // Without the grid there is nothing to cover, and no holder node is made. The grid therefore has
  // to be in the field before BuildSecretField runs.
  const engine::Node* grid = field.FindChild("Secret Garden Grid");
  if (grid == nullptr) {
    return;
  }
  engine::Scene& scene = field.scene();
  const auto turf = scene.resources().LoadSprite("Sprites/Field/sg_tile_locked");
  engine::Node& parent = Part(field, "Secret Tile Covers", true);
  auto& covers = parent.AddComponent<SecretTileCovers>();
  for (engine::Node* child : grid->children()) {
    // Children of the grid without a Tile get no cover.
    if (auto* tile = child->GetComponent<field::Tile>()) {
      engine::Node& cover = scene.CreateNode("Cover " + child->name(), &parent);
      cover.SetLocalPosition(child->position());
      auto& renderer = cover.AddComponent<engine::SpriteRenderer>(turf, 0);
      // Starts off, so no turf shows until SecretTileCovers switches it on. It gets each tile
      // paired with its renderer as plain pointers, so both have to stay alive as long as it does.
      renderer.SetEnabled(false);
      covers.covers.push_back({tile, &renderer});
    }
  }
}

}  // namespace

// Adds the secret garden's parts to the field. The returned struct still lacks the help manager,
// which BuildSecretPanels adds.
SecretFieldParts BuildSecretField(engine::Node& field) {
  engine::Scene& scene = field.scene();
  SecretFieldParts parts;
  BuildTileCovers(field);
  auto& plants =
      Part(field, "Secret Plant Manager", true).AddComponent<secret_garden::SecretPlantManager>();
  plants.plant = MakeSecretPlantTemplate(scene.resources());
  parts.plants = &plants;
  auto& coupons =
      Part(field, "Secret Coupon Manager", true).AddComponent<secret_garden::SecretCouponManager>();
  coupons.herb = MakeHerbTemplate();
  coupons.spriteHerb = scene.resources().LoadSprite("Sprites/Field/herb_pickup");
  coupons.animHerb = scene.resources().LoadAnimationSet("Animations/Example/Pulse");
  parts.coupons = &coupons;
  parts.items = &Part(field, "Secret Item Collect Manager", true)
                     .AddComponent<secret_garden::SecretItemCollectManager>();
  BuildCauldron(field);
  return parts;
}

// Expects the parts from BuildSecretField. A missing item manager or a missing garden node only
// drops the pieces that need it; without the item manager the herb window is still made,
// registered and returned, but stays empty.
engine::Node& BuildSecretPanels(engine::Node& canvas, SecretFieldParts& parts,
                                shell::GardenManager& garden) {
  engine::Node& window = AddNode(canvas, "SecretItemCollect", {}, false);
  if (parts.items != nullptr) {
    parts.items->collectPanel = &window;
    BuildHerbCollection(window, *parts.items);
  }
  // Both windows join `gardenUI`, so GardenManager knows them along with its other panels.
  garden.gardenUI.emplace_back(&window);
  engine::Node& help = AddNode(canvas, "SecretHelp", {}, false);
  // The help manager sits on its own node beside the help window, so it stays active while the
  // window is hidden.
  auto& helpManager =
      AddNode(canvas, "Secret Help Manager").AddComponent<secret_garden::SecretHelpManager>();
  helpManager.help = &help;
  BuildHelp(help, helpManager);
  parts.help = &helpManager;
  garden.gardenUI.emplace_back(&help);
  if (garden.sgActionBar) {
    BuildSecretActionBar(*garden.sgActionBar);
  }
  // The handler copies the pointer out of `parts`, as that struct belongs to the caller and may be
  // gone by the time of the click.
  if (garden.sgCouponInfo && parts.items != nullptr) {
    AddButton(*garden.sgCouponInfo, "BtnSecretItemCollect", {100, 200},
              Fitted({170, 44}, Look::Primary), "Collect herbs")
        .onClick.Add([items = parts.items] { items->ShowItemCollect(true); });
  }
  // Here a reference is enough: `helpManager` refers to the component on its scene node, not to a
  // local object.
  if (garden.sgInfo) {
    AddButton(*garden.sgInfo, "BtnSecretHelp", {0, -60}, Fitted({90, 40}, Look::Secondary), "Help")
        .onClick.Add([&helpManager] { helpManager.OpenHelp(true); });
  }
  return window;
}

}  // namespace bloomlet::scene
