/*
 * Creates the garden screen's nodes and components and ties them to one GardenManager. The Build
 * helpers store each node or component the manager has to show, hide or fill in its public fields,
 * and connect the buttons' clicks to its methods. Nearly nothing is positioned here; the node
 * names are the contract with the layout code, which finds them by path. Everything starts in the
 * couple garden on its first page, with the secret garden's parts inactive. The helpers must run
 * in the order BuildGardenScreen uses, because later ones hang nodes under parents that earlier
 * ones stored in the manager.
 */
#include "scene/garden_screen.h"

#include <memory>
#include <string>

#include "engine/box_hit_area.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"
#include "field/action_controller.h"
#include "field/action_state.h"
#include "field/one_touch_toggle.h"
#include "scene/secret_backdrop.h"
#include "shell/background_manager.h"
#include "shell/garden_manager.h"
#include "shell/garden_time.h"
#include "shell/heart_mask.h"
#include "shell/menu_manager.h"
#include "ui/notification_manager.h"
#include "ui/number.h"

namespace bloomlet::scene {
namespace {

// Pairs an item's serial number with its sprite; sn 0 stands for the plain garden, which is no
// catalogue item.
struct BackgroundPicture {
  int sn;
  const char* file;
};
// The plain garden and the background goods of the item catalogue.
constexpr BackgroundPicture kBackgrounds[] = {
    {0, "Sprites/Backgrounds/ci_bg_plain"},      {304, "Sprites/Items/ci_bg_spring_meadow"},
    {305, "Sprites/Items/ci_bg_starry_night"},   {306, "Sprites/Items/ci_bg_autumn_lane"},
    {368, "Sprites/Items/ci_bg_ruby_terrace"},   {369, "Sprites/Items/ci_bg_peridot_grove"},
    {370, "Sprites/Items/ci_bg_diamond_palace"},
};

engine::Node& AddNode(engine::Node& parent, const std::string& name, bool active = true) {
  engine::Node& node = parent.scene().CreateNode(name, &parent);
  node.SetActive(active);
  return node;
}

engine::Text& AddText(engine::Node& parent, const std::string& name, const std::string& text = {}) {
  return AddNode(parent, name).AddComponent<engine::Text>(text);
}

// The 80 by 40 hit area is one starting size for every button; the layout code names the size each
// one gets on the canvas. The image has no sprite yet.
engine::Button& AddButton(engine::Node& parent, const std::string& name, bool active = true) {
  engine::Node& node = AddNode(parent, name, active);
  node.AddComponent<engine::BoxHitArea>(engine::Vec2{80, 40});
  node.AddComponent<engine::Image>();
  return node.AddComponent<engine::Button>();
}

engine::Node& AddHolder(engine::Node& parent, const std::string& name) {
  engine::Node& holder = AddNode(parent, name);
  AddNode(holder, "Icon").AddComponent<engine::Image>();
  return holder;
}

std::shared_ptr<const engine::Sprite> Picture(engine::Scene& scene, const std::string& file) {
  return scene.resources().LoadSprite(file);
}

// The sprites are loaded once, in digit order, so that the index is the digit: number[7] shows
// "Sprites/Numbers/7". The prefab captures the list by value, because it builds digits long after
// this function's local list is gone; the copies share the same sprites.
engine::Prefab DigitTemplate(engine::Scene& scene) {
  std::vector<std::shared_ptr<const engine::Sprite>> pictures;
  for (int digit = 0; digit < 10; ++digit) {
    pictures.push_back(Picture(scene, "Sprites/Numbers/" + std::to_string(digit)));
  }
  return engine::Prefab("Digit", [pictures](engine::Node& root) {
    root.AddComponent<engine::Image>();
    root.AddComponent<ui::Number>().number = pictures;
  });
}

// MenuManager sits on the active "Menu" node and only the box below it starts inactive, so the
// menu can be opened by a component that is itself active. The handlers' [&menu] and [&manager]
// refer to the components, not to local variables, and stay valid as long as those components
// live.
void BuildMenu(engine::Node& hud, shell::GardenManager& manager) {
  engine::Node& menuNode = AddNode(hud, "Menu");
  auto& menu = menuNode.AddComponent<shell::MenuManager>();
  engine::Node& box = AddNode(menuNode, "MenuBox", false);
  menu.menuBox = &box;
  AddButton(hud, "BtnMenu").onClick.Add([&menu] { menu.ToggleMenu(); });
  AddButton(box, "BtnMaintenance").onClick.Add([&manager] { manager.ShowMaintenance(); });
  AddButton(box, "BtnVIPExpiry").onClick.Add([&manager] { manager.ShowVIPExpiry(); });
}

void BuildPageControl(engine::Node& hud, shell::GardenManager& manager) {
  engine::Node& page = AddNode(hud, "GardenPage");
  manager.GardenPage = &page;
  manager.txtGardenPage = &AddText(page, "TxtGardenPage", "Garden Page 1");
  engine::Button& prev = AddButton(page, "BtnPrevPage", false);
  // Page numbers passed to the manager count from 0 while the caption counts from 1, so 0 loads
  // "Garden Page 1". The previous button starts hidden because that is the first page.
  prev.onClick.Add([&manager] { manager.LoadGardenPage(0); });
  engine::Button& next = AddButton(page, "BtnNextPage");
  next.onClick.Add([&manager] { manager.LoadGardenPage(1); });
  // The manager gets the buttons' nodes rather than the buttons, so it can show and hide each one
  // whole.
  manager.btnPrevPage = &prev.node();
  manager.btnNextPage = &next.node();
  manager.Page2Lock = &AddNode(hud, "Page2Lock", false);
  engine::Button& expand = AddButton(hud, "BtnPage2Expand", false);
  expand.onClick.Add([&manager] { manager.PurchaseGardenPage2(); });
  manager.btnPage2Expand = &expand.node();
}

// One row of the action bar. The name is used for the node name and the controller's text, and
// need not match the state: "Move" runs Transplant and "Remove" runs Delete. A changed name must
// be changed in the layout's list too.
struct ActionButton {
  const char* name;
  field::ActionState state;
  field::ActionMode mode;
  bool oneTouch;
};

constexpr ActionButton kCoupleActions[] = {
    {"Sow", field::ActionState::Sow, field::ActionMode::Items, false},
    {"Accessory", field::ActionState::Settings, field::ActionMode::Items, false},
    {"Move", field::ActionState::Transplant, field::ActionMode::Action, false},
    {"Harvest", field::ActionState::Harvest, field::ActionMode::Action, false},
    {"Bug", field::ActionState::Bug, field::ActionMode::Action, false},
    {"Water", field::ActionState::Water, field::ActionMode::Action, true},
    {"Fertilize", field::ActionState::Fertilize, field::ActionMode::Action, true},
    {"Dust", field::ActionState::Dust, field::ActionMode::Action, true},
    {"Nutrients", field::ActionState::Nutrients, field::ActionMode::Action, false},
    {"Revive", field::ActionState::Revival, field::ActionMode::Action, false},
    {"Remove", field::ActionState::Delete, field::ActionMode::Action, false},
};

// One button per care action: "Btn<Name>", with "Btn<Name>OneTouchOn" /
// "Btn<Name>OneTouchOff" beside the care buttons (shown once the couple owns
// one-touch care; the shown one switches it).
void BuildActionBar(engine::Node& bar) {
  for (const ActionButton& entry : kCoupleActions) {
    // For Water this gives "BtnWater", "BtnWaterOneTouchOn" and "BtnWaterOneTouchOff", all
    // children of the bar itself; the layout looks for them under exactly these paths.
    const std::string name = std::string("Btn") + entry.name;
    engine::Button& button = AddButton(bar, name);
    auto& controller = button.node().AddComponent<field::ActionController>();
    controller.actionState = entry.state;
    controller.actionMode = entry.mode;
    controller.actionText = entry.name;
    controller.btnAction = &button;
    controller.imgActionText = &AddNode(button.node(), "ActionText", false);
    // Eight of the eleven actions end here and leave their controller's one-touch references
    // unset.
    if (!entry.oneTouch) {
      continue;
    }
    // Both nodes are created before either toggle is filled in, since each toggle needs the
    // other's node as btnOther. They start hidden, and the controller keeps both so that it can
    // bring one up.
    engine::Button& on = AddButton(bar, name + "OneTouchOn", false);
    engine::Button& off = AddButton(bar, name + "OneTouchOff", false);
    auto& onToggle = on.node().AddComponent<field::OneTouchToggle>();
    onToggle.actionState = entry.state;
    onToggle.btnOther = &off.node();
    auto& offToggle = off.node().AddComponent<field::OneTouchToggle>();
    offToggle.actionState = entry.state;
    offToggle.btnOther = &on.node();
    controller.btnOneTouchOn = &on.node();
    controller.btnOneTouchOff = &off.node();
  }
}

// Builds the parts that differ between the two gardens, in the couple garden's state: its bar and
// infos are active, the secret ones are not, and only the button leading to the secret garden
// shows. The coupon infos made here become the parents of the bags in BuildCounters.
void BuildModeParts(engine::Node& hud, shell::GardenManager& manager) {
  manager.cgActionBar = &AddNode(hud, "CgActionBar");
  BuildActionBar(*manager.cgActionBar);
  manager.sgActionBar = &AddNode(hud, "SgActionBar", false);
  engine::Button& toCouple = AddButton(hud, "BtnCG", false);
  toCouple.onClick.Add([&manager] { manager.EnterCoupleGarden(); });
  engine::Button& toSecret = AddButton(hud, "BtnSG");
  toSecret.onClick.Add([&manager] { manager.EnterSecretGarden(); });
  manager.btnCG = &toCouple.node();
  manager.btnSG = &toSecret.node();
  manager.cgInfo = &AddNode(hud, "CgInfo");
  manager.sgInfo = &AddNode(hud, "SgInfo", false);
  manager.cgCouponInfo = &AddNode(hud, "CgCouponInfo");
  manager.sgCouponInfo = &AddNode(hud, "SgCouponInfo", false);
}

void BuildCounters(engine::Node& hud, shell::GardenManager& manager) {
  manager.txtGardenPoint = &AddText(hud, "TxtGardenPoint", "0");
  manager.txtCouplePoint = &AddText(hud, "TxtCouplePoint", "0");
  // The ratings start hidden because they share their slots with the points, which are shown
  // first.
  engine::Node& gardenRating = AddNode(hud, "GardenRating", false);
  engine::Node& coupleRating = AddNode(hud, "CoupleRating", false);
  manager.gardenRating = &gardenRating;
  manager.coupleRating = &coupleRating;
  manager.gardenRatingImage = &gardenRating.AddComponent<engine::Image>();
  manager.coupleRatingImage = &coupleRating.AddComponent<engine::Image>();
  // Each garden's bags show with its own coupon info.
  manager.txtDenBag = &AddText(*manager.cgCouponInfo, "TxtDenBag", "x0");
  manager.txtHeartBag = &AddText(*manager.cgCouponInfo, "TxtHeartBag", "x0");
  manager.txtItemBag = &AddText(*manager.cgCouponInfo, "TxtItemBag", "x0");
  manager.txtHerbBag = &AddText(*manager.sgCouponInfo, "TxtHerbBag", "x0");
  manager.holderWater = {&AddHolder(hud, "WaterHolder")};
  manager.holderFertilizer = {&AddHolder(hud, "FertilizerHolder")};
  manager.holderNutrient = &AddHolder(hud, "NutrientHolder");
  manager.holderRevival = {&AddHolder(hud, "RevivalHolder")};
  // The pool node is inactive, so digits kept under it are not on screen.
  manager.digits.holderPool = &AddNode(hud, "DigitPool", false);
  manager.digits.itemNumber = DigitTemplate(hud.scene());
  engine::Node& clock = AddNode(hud, "GardenClock");
  clock.AddComponent<engine::Text>();
  clock.AddComponent<shell::GardenTime>();
}

// The background goes with the garden view, behind the field.
void BuildBackground(engine::Node& gardenNode, engine::Node& view) {
  engine::Node& node = AddNode(view, "Background");
  node.SetLocalPosition({0, 0, 10});
  // Starts without a picture; BackgroundManager holds this renderer together with the list of
  // pictures to choose from, all loaded up front so that a change of background needs no loading.
  // It sits on the garden node, apart from the view that carries the picture.
  auto& renderer = node.AddComponent<engine::SpriteRenderer>(nullptr, -100);
  auto& background = gardenNode.AddComponent<shell::BackgroundManager>();
  background.background = &renderer;
  for (const BackgroundPicture& entry : kBackgrounds) {
    background.coupleBackground.push_back({entry.sn, Picture(gardenNode.scene(), entry.file)});
  }
  engine::Node& secret = AddNode(view, "SecretBackground");
  // Local z 10 cancels the view's own -10, as for the couple background; order -99 against -100
  // puts this one in front of it when both are enabled.
  secret.SetLocalPosition({0, 0, 10});
  auto& secretRenderer = secret.AddComponent<engine::SpriteRenderer>(
      Picture(gardenNode.scene(), "Sprites/Backgrounds/sg_bg_secret"), -99);
  // The renderer is switched off, not the node, so SecretBackdrop stays on an active node and can
  // switch the renderer on.
  secretRenderer.SetEnabled(false);
  secret.AddComponent<SecretBackdrop>().renderer = &secretRenderer;
}

}  // namespace

shell::GardenManager& BuildGardenScreen(engine::Node& gardenNode, engine::Node& canvas,
                                        engine::Node& loginScreen) {
  engine::Scene& scene = gardenNode.scene();
  // Held until the function returns, so that the components created below wake only once the
  // references between them are filled in, including loginScreen, which is set last.
  const auto batch = scene.DeferAwake();
  auto& manager = gardenNode.AddComponent<shell::GardenManager>();
  gardenNode.AddComponent<ui::NotificationManager>();
  // Where the garden view stands (x 0: couple garden, 10.3: secret garden);
  // the screen layout gives it its camera.
  engine::Node& view = AddNode(gardenNode, "GardenCamera");
  manager.camera = &view;
  BuildBackground(gardenNode, view);

  // Under every other screen of the canvas.
  engine::Node& screen = AddNode(canvas, "GardenScreen");
  screen.SetAsFirstSibling();
  engine::Node& hud = AddNode(screen, "GardenHud");
  // Must come before BuildCounters, which dereferences the manager's cgCouponInfo and
  // sgCouponInfo.
  BuildModeParts(hud, manager);
  BuildCounters(hud, manager);
  BuildPageControl(hud, manager);
  BuildMenu(hud, manager);
  // Beside the garden screen, so that they can cover what the canvas draws
  // over it (the client scene puts them in place).
  manager.gardenLoadingScreen = &AddNode(canvas, "GardenLoading", false);
  manager.secretGardenLoadingScreen = &AddNode(canvas, "SecretGardenLoading", false);
  engine::Node& mask = AddNode(screen, "HeartMask");
  mask.AddComponent<shell::HeartMask>();
  AddNode(mask, "HeartMaskContent");
  manager.loginScreen = &loginScreen;
  // The manager belongs to gardenNode; the reference is good for as long as that node keeps it.
  return manager;
}

}  // namespace bloomlet::scene
