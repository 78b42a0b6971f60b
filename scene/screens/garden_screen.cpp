/*
 * Builds the garden screen: the view node with its backgrounds, then the heads-up display with
 * action bar, counters, page control, menu and partner line, and the loading veils. The builders
 * fill the fields of one GardenManager, and their buttons call back into it. BuildModeParts has to
 * run before BuildCounters, which adds the bags to nodes the former creates. The starting state is
 * the couple garden on page 1, with the secret garden's parts hidden. ShowField comes afterwards,
 * since it needs the view node stored in the manager.
 */
#include "scene/screens/garden_screen.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/camera.h"
#include "engine/grid_layout.h"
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
#include "scene/screens/canvas_style.h"
#include "scene/screens/secret_backdrop.h"
#include "shell/background_manager.h"
#include "shell/garden_manager.h"
#include "shell/garden_time.h"
#include "shell/heart_mask.h"
#include "shell/menu_manager.h"
#include "shell/partner_line.h"
#include "ui/notification_manager.h"
#include "ui/number.h"

namespace bloomlet::scene {
namespace {

using engine::Vec2;
using Align = engine::Text::Alignment;

// Pixels a field unit on the canvas: the couple grid (24 × 16 tiles of
// 0.64) fits between the top bar and the care buttons.
constexpr float kGardenPixelsPerUnit = 54;
// Where the garden view looks on the field (its x is the garden's: 0 for
// the couple garden).
constexpr float kGardenViewY = -0.1F;

// The middle of the top bar: the bar is 68 high, so its centre is at 720 - 34 = 686 and it covers
// 652 to 720.
constexpr float kTopY = kCanvasHeight - 34;
constexpr Vec2 kDigit{16, 24};
constexpr TextStyle kBarText{22, kLabel};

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

std::shared_ptr<const engine::Sprite> Picture(engine::Scene& scene, const std::string& file) {
  return scene.resources().LoadSprite(file);
}

// Used where the manager or a controller decides later whether the button is shown; the node is
// complete, just inactive.
engine::Button& AddHiddenButton(engine::Node& parent, const std::string& name, Vec2 position,
                                const ButtonStyle& style, const std::string& words) {
  engine::Button& button = AddButton(parent, name, position, style, words);
  button.node().SetActive(false);
  return button;
}

// Loads the ten digit sprites once and shares them among all digits made from the prefab. The list
// is built in order, so index 7 holds the picture of 7, and it is captured by value because the
// prefab outlives this function.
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

// The menu drops down from its button, clear of the care counters on the
// right.
void BuildMenu(engine::Node& hud, shell::GardenManager& manager) {
  // The 170 wide panel covers 905 to 1075 here, 5 short of the care counters, whose pills start at
  // 1160 - 80 = 1080.
  constexpr float kMenuX = 990;
  engine::Node& menuNode = AddNode(hud, "Menu");
  auto& menu = menuNode.AddComponent<shell::MenuManager>();
  // The box stands at 720 - 68 - 76 = 576. Its panel, 320 high and centred 90 lower, reaches up to
  // 576 - 90 + 160 = 646, just under the top bar's edge at 652.
  engine::Node& box = AddNode(menuNode, "MenuBox", {kMenuX, kCanvasHeight - 68 - 76}, false);
  // Room for the two entries here and the three the economy's panels add.
  AddBackdrop(box, "Panel", {0, -90}, {170, 320}, "Sprites/UI/panel");
  menu.menuBox = &box;
  // Placed on the display and not in the box, so that it stays visible while the box is hidden.
  engine::Button& open =
      AddButton(hud, "BtnMenu", {kMenuX, kTopY}, Fitted({100, 40}, Look::Blue), "Menu");
  open.onClick.Add([&menu] { menu.ToggleMenu(); });
  AddTooltip(open.node(), "Maintenance and VIP expiry");
  constexpr ButtonStyle kItem = Fitted({150, 44}, Look::Secondary, 17);
  // Entries are 60 apart, at 30 and -30; one added below continues at -90.
  AddButton(box, "BtnMaintenance", {0, 30}, kItem, "Maintenance").onClick.Add([&manager] {
    manager.ShowMaintenance();
  });
  AddButton(box, "BtnVIPExpiry", {0, -30}, kItem, "VIP expiry").onClick.Add([&manager] {
    manager.ShowVIPExpiry();
  });
}

void BuildPageControl(engine::Node& hud, shell::GardenManager& manager) {
  constexpr ButtonStyle kArrow = Fitted({56, 40}, Look::Blue, 22);
  engine::Node& page = AddNode(hud, "GardenPage", {640, kTopY});
  manager.GardenPage = &page;
  manager.txtGardenPage = &AddText(page, "TxtGardenPage", {0, 0}, kBarText, "Garden Page 1");
  // Hidden while Next is shown, which fits the first page. Pages count from 0 in LoadGardenPage,
  // so 0 is the page the texts call 1.
  engine::Button& prev = AddHiddenButton(page, "BtnPrevPage", {-130, 0}, kArrow, "<");
  prev.onClick.Add([&manager] { manager.LoadGardenPage(0); });
  engine::Button& next = AddButton(page, "BtnNextPage", {130, 0}, kArrow, ">");
  next.onClick.Add([&manager] { manager.LoadGardenPage(1); });
  AddTooltip(prev.node(), "Garden page 1");
  AddTooltip(next.node(), "Garden page 2");
  // The manager keeps the nodes rather than the buttons, since showing and hiding works on nodes.
  manager.btnPrevPage = &prev.node();
  manager.btnNextPage = &next.node();
  // An empty, inactive node: it has no picture or hit area of its own.
  manager.Page2Lock = &AddNode(hud, "Page2Lock", {}, false);
  // A child of the display and not of GardenPage, so switching the page control off does not take
  // this button with it.
  engine::Button& expand = AddHiddenButton(hud, "BtnPage2Expand", {840, kTopY},
                                           Fitted({150, 40}, Look::Secondary), "Unlock page 2");
  expand.onClick.Add([&manager] { manager.PurchaseGardenPage2(); });
  AddTooltip(expand.node(), "Buy the second garden page");
  manager.btnPage2Expand = &expand.node();
}

// One entry of the action bar. `name` serves three times, as part of the node names, as the
// controller's actionText and as the label, so renaming an entry changes all three.
struct ActionButton {
  const char* name;
  field::ActionState state;
  field::ActionMode mode;
  // True for Water, Fertilize and Dust; these entries also get the pair of automatic care buttons.
  bool oneTouch;
  const char* tooltip;
};

// The order here is the order on screen, from left to right.
constexpr ActionButton kCoupleActions[] = {
    {"Sow", field::ActionState::Sow, field::ActionMode::Items, false, "Sow a seed from your bag"},
    {"Accessory", field::ActionState::Settings, field::ActionMode::Items, false,
     "Place an accessory"},
    {"Move", field::ActionState::Transplant, field::ActionMode::Action, false,
     "Move a plant or an accessory"},
    {"Harvest", field::ActionState::Harvest, field::ActionMode::Action, false,
     "Harvest full-grown plants"},
    {"Bug", field::ActionState::Bug, field::ActionMode::Action, false, "Hammer the bugs"},
    {"Water", field::ActionState::Water, field::ActionMode::Action, true, "Water thirsty plants"},
    {"Fertilize", field::ActionState::Fertilize, field::ActionMode::Action, true,
     "Fertilize hungry plants"},
    {"Dust", field::ActionState::Dust, field::ActionMode::Action, true, "Dust dusty plants"},
    {"Nutrients", field::ActionState::Nutrients, field::ActionMode::Action, false,
     "Give a plant nutrients"},
    {"Revive", field::ActionState::Revival, field::ActionMode::Action, false,
     "Revive a dead plant"},
    {"Remove", field::ActionState::Delete, field::ActionMode::Action, false, "Remove an accessory"},
};

// One button per care action along the bottom: "Btn<Name>", with
// "Btn<Name>OneTouchOn" / "Btn<Name>OneTouchOff" below the care buttons
// (shown once the couple owns one-touch care; the shown one switches it).
void BuildActionBar(engine::Node& bar) {
  constexpr ButtonStyle kAction = Fitted({100, 38}, Look::Secondary, 16);
  const auto marker = Picture(bar.scene(), "Sprites/UI/button_rose");
  // Centres are 105 apart and buttons 100 wide, so the eleven entries run from x 70 to 70 + 10 ×
  // 105 = 1120 and end at 1170, within the canvas's 1280. Three more would pass the right edge.
  float x = 70;
  for (const ActionButton& entry : kCoupleActions) {
    const std::string name = std::string("Btn") + entry.name;
    // Made without words on purpose: the label is added further down, after the marker, and so
    // lies over it.
    engine::Button& button = AddButton(bar, name, {x, 52}, kAction);
    auto& controller = button.node().AddComponent<field::ActionController>();
    controller.actionState = entry.state;
    controller.actionMode = entry.mode;
    controller.actionText = entry.name;
    controller.btnAction = &button;
    // A thin strip, hidden at first. At y -24 and 8 high it covers -28 to -20, just below the
    // button, whose lower edge is at -19.
    engine::Node& actionText = AddNode(button.node(), "ActionText", {0, -24}, false);
    actionText.AddComponent<engine::Image>(marker).SetSize({90, 8});
    controller.imgActionText = &actionText;
    AddButtonLabel(button, entry.name, kAction);
    AddTooltip(button.node(), entry.tooltip);
    // Both switches take the same place, so at most one of them should be active at a time. They
    // cover y 3 to 29, under the care button, which starts at 52 - 19 = 33.
    if (entry.oneTouch) {
      engine::Button& on = AddHiddenButton(bar, name + "OneTouchOn", {x, 16},
                                           Fitted({100, 26}, Look::Primary, 13), "Auto on");
      engine::Button& off = AddHiddenButton(bar, name + "OneTouchOff", {x, 16},
                                            Fitted({100, 26}, Look::Blue, 13), "Auto off");
      // Each toggle holds the other's node, so both buttons have to exist before either toggle is
      // filled in.
      auto& onToggle = on.node().AddComponent<field::OneTouchToggle>();
      onToggle.actionState = entry.state;
      onToggle.btnOther = &off.node();
      auto& offToggle = off.node().AddComponent<field::OneTouchToggle>();
      offToggle.actionState = entry.state;
      offToggle.btnOther = &on.node();
      AddTooltip(on.node(), "Automatic care is on: press to stop it");
      AddTooltip(off.node(), "Automatic care is off: press to start it");
      controller.btnOneTouchOn = &on.node();
      controller.btnOneTouchOff = &off.node();
    }
    x += 105;
  }
}

// Creates each garden's own containers, the couple garden's active and the secret garden's not. It
// has to come before BuildCounters, which dereferences cgCouponInfo and sgCouponInfo.
void BuildModeParts(engine::Node& hud, shell::GardenManager& manager) {
  manager.cgActionBar = &AddNode(hud, "CgActionBar");
  BuildActionBar(*manager.cgActionBar);
  // Left empty here, unlike the couple garden's bar, which is filled at once.
  manager.sgActionBar = &AddNode(hud, "SgActionBar", {}, false);
  constexpr ButtonStyle kSwitch = Fitted({170, 44}, Look::Blue);
  // The two switches share one place and one size. The one that leads to the garden already shown
  // is hidden, so at the start BtnSG is the visible one.
  engine::Button& toCouple = AddHiddenButton(hud, "BtnCG", {100, 140}, kSwitch, "Couple garden");
  toCouple.onClick.Add([&manager] { manager.EnterCoupleGarden(); });
  engine::Button& toSecret = AddButton(hud, "BtnSG", {100, 140}, kSwitch, "Secret garden");
  toSecret.onClick.Add([&manager] { manager.EnterSecretGarden(); });
  AddTooltip(toCouple.node(), "Back to the couple garden");
  AddTooltip(toSecret.node(), "Grow herbs in the secret garden");
  manager.btnCG = &toCouple.node();
  manager.btnSG = &toSecret.node();
  manager.cgInfo = &AddNode(hud, "CgInfo");
  manager.sgInfo = &AddNode(hud, "SgInfo", {}, false);
  manager.cgCouponInfo = &AddNode(hud, "CgCouponInfo");
  manager.sgCouponInfo = &AddNode(hud, "SgCouponInfo", {}, false);
}

// A bag's count in a pill with its picture, on the left; each garden's bags
// go with its coupon info.
engine::Text& AddBag(engine::Node& info, const std::string& name, const char* picture, float y,
                     const char* tooltip) {
  // The backdrop has no hit area, so the tooltip needs the pill's size. The count is a sibling of
  // the pill and stands 12 right of its centre.
  AddTooltip(AddBackdrop(info, name + "Back", {100, y}, {160, 40}, picture).node(), tooltip,
             {160, 40});
  return AddText(info, name, {112, y}, {20, kInk}, "x0");
}

// A care counter on the right: a pill with the icon and the count's digits.
engine::Node& AddHolder(engine::Node& hud, const std::string& name, const char* icon, float y,
                        const char* tooltip) {
  AddTooltip(
      AddBackdrop(hud, name + "Back", {1160, y}, {160, 40}, "Sprites/Field/counter_pill").node(),
      tooltip, {160, 40});
  // The pill is a sibling, not a child, because the grid below would otherwise lay it out as one
  // of its cells.
  engine::Node& holder = AddNode(hud, name, {1160, y});
  // Made before any digit, so the icon takes the first cell of the grid and the digits follow it.
  AddNode(holder, "Icon").AddComponent<engine::Image>(Picture(hud.scene(), icon)).SetSize({24, 24});
  // Eight cells to a line take 8 × 16 + 7 × 2 = 142 of the pill's 160: the icon and up to seven
  // digits.
  holder.AddComponent<engine::GridLayout>(kDigit, Vec2{2, 0}, 8);
  return holder;
}

// Each caption's slot holds the points or the rating, by turns.
void BuildCounters(engine::Node& hud, shell::GardenManager& manager) {
  constexpr float kGardenSlotX = 140;
  constexpr float kCoupleSlotX = 345;
  constexpr Vec2 kRatingSize{116, 40};
  // A backdrop moves to the first place, so the bar lies behind the parts already on the display
  // as well as those still to come.
  AddBackdrop(hud, "TopBar", {kCanvasWidth / 2, kTopY}, {kCanvasWidth, 68}, "Sprites/UI/bar");
  manager.txtGardenPoint = &AddText(hud, "TxtGardenPoint", {kGardenSlotX, kTopY}, kBarText, "0");
  manager.txtCouplePoint = &AddText(hud, "TxtCouplePoint", {kCoupleSlotX, kTopY}, kBarText, "0");
  // Hidden, and in the same place as the points text: the two share a slot, so showing both at
  // once would overlap them.
  engine::Node& gardenRating = AddNode(hud, "GardenRating", {kGardenSlotX, kTopY}, false);
  engine::Node& coupleRating = AddNode(hud, "CoupleRating", {kCoupleSlotX, kTopY}, false);
  manager.gardenRating = &gardenRating;
  manager.coupleRating = &coupleRating;
  manager.gardenRatingImage = &gardenRating.AddComponent<engine::Image>();
  manager.gardenRatingImage->SetSize(kRatingSize);
  manager.coupleRatingImage = &coupleRating.AddComponent<engine::Image>();
  manager.coupleRatingImage->SetSize(kRatingSize);
  // The tooltip sits on a node of its own. On the points or the rating it would come and go as the
  // two take turns.
  AddTooltip(AddNode(hud, "GardenPointSlot", {kGardenSlotX, kTopY}),
             "Garden points and garden rating", kRatingSize);
  AddTooltip(AddNode(hud, "CouplePointSlot", {kCoupleSlotX, kTopY}),
             "Couple points and couple level", kRatingSize);
  // The herbs stand where the dens do in the couple garden.
  engine::Node& cg = *manager.cgCouponInfo;
  manager.txtDenBag =
      &AddBag(cg, "TxtDenBag", "Sprites/Field/counter_dens", 600, "Dens coupons on this page");
  manager.txtHeartBag =
      &AddBag(cg, "TxtHeartBag", "Sprites/Field/counter_hearts", 550, "Heart coupons on this page");
  manager.txtItemBag =
      &AddBag(cg, "TxtItemBag", "Sprites/Field/counter_gifts", 500, "Gift coupons on this page");
  // At the same height as the dens' pill, which is free of conflict because cgCouponInfo and
  // sgCouponInfo do not start active together.
  manager.txtHerbBag = &AddBag(*manager.sgCouponInfo, "TxtHerbBag", "Sprites/Field/counter_herbs",
                               600, "Herb coupons in the secret garden");
  manager.holderWater = {
      &AddHolder(hud, "WaterHolder", "Sprites/Field/icon_water", 600, "Water left")};
  manager.holderFertilizer = {
      &AddHolder(hud, "FertilizerHolder", "Sprites/Field/icon_fertilizer", 550, "Fertilizer left")};
  manager.holderNutrient =
      &AddHolder(hud, "NutrientHolder", "Sprites/Field/icon_nutrient", 500, "Nutrients left");
  manager.holderRevival = {
      &AddHolder(hud, "RevivalHolder", "Sprites/Field/icon_revival", 450, "Revival potions left")};
  // Covers y 0 to 80, which takes in the care buttons, up to 52 + 19 = 71, and the switches below
  // them.
  AddBackdrop(hud, "BottomBar", {kCanvasWidth / 2, 40}, {kCanvasWidth, 80}, "Sprites/UI/bar");
  manager.digits.holderPool = &AddNode(hud, "DigitPool", {}, false);
  manager.digits.itemNumber = DigitTemplate(hud.scene());
  // Right-aligned at x 1268, so the time grows to the left and keeps its distance of 12 from the
  // canvas edge.
  engine::Text& clock =
      AddText(hud, "GardenClock", {kCanvasWidth - 12, 16}, {14, kLabel, Align::Right});
  clock.node().AddComponent<shell::GardenTime>();
}

// The partner on the left, under the switch between the gardens.
void BuildPartnerLine(engine::Node& hud) {
  engine::Node& root = AddNode(hud, "PartnerLine", {100, 300});
  auto& line = root.AddComponent<shell::PartnerLine>();
  AddBackdrop(root, "Back", {0, 0}, {180, 84}, "Sprites/UI/panel");
  // The root has no hit area of its own, so it gets one as large as the panel picture and the
  // whole box answers to the pointer.
  AddTooltip(root, "Your partner, and the tool in their hand", {180, 84});
  line.presenceDot = &AddNode(root, "PresenceDot", {-72, 22})
                          .AddComponent<engine::Image>(Picture(hud.scene(), "Sprites/UI/dot"));
  // Starts at x -60, to the right of the dot at -72; the two lines below have no dot and start
  // further left, at -78.
  line.txtName =
      &AddText(root, "TxtPartnerName", {-60, 22}, {18, kInk, Align::Left, 0}, "Your partner");
  line.txtPresence = &AddText(root, "TxtPartnerPresence", {-78, 0}, {15, kSoftInk, Align::Left});
  line.txtHolding = &AddText(root, "TxtPartnerHolding", {-78, -22}, {16, kInk, Align::Left});
}

// The background goes with the garden view, behind the field.
void BuildBackground(engine::Node& gardenNode, engine::Node& view) {
  engine::Node& node = AddNode(view, "Background");
  // Replaces the depth of 0 from AddNode; 10 cancels the view's own -10, which puts the background
  // at the garden node's depth.
  node.SetLocalPosition({0, 0, 10});
  // Starts without a sprite, since the picture depends on the background in use.
  auto& renderer = node.AddComponent<engine::SpriteRenderer>(nullptr, -100);
  auto& background = gardenNode.AddComponent<shell::BackgroundManager>();
  background.background = &renderer;
  for (const BackgroundPicture& entry : kBackgrounds) {
    // All pictures are loaded up front and paired with their sn, with sn 0 for the plain garden,
    // so a new background needs just an entry in the table.
    background.coupleBackground.push_back({entry.sn, Picture(gardenNode.scene(), entry.file)});
  }
  engine::Node& secret = AddNode(view, "SecretBackground");
  secret.SetLocalPosition({0, 0, 10});
  auto& secretRenderer = secret.AddComponent<engine::SpriteRenderer>(
      Picture(gardenNode.scene(), "Sprites/Backgrounds/sg_bg_secret"), -99);
  // The renderer is switched off and not the node, so the SecretBackdrop on the same node stays
  // active and can switch it on.
  secretRenderer.SetEnabled(false);
  secret.AddComponent<SecretBackdrop>().renderer = &secretRenderer;
}

// A veil over the field while it fills; the pointer goes through.
engine::Node& AddLoadingVeil(engine::Node& canvas, const std::string& name) {
  engine::Node& root = AddNode(canvas, name, kCanvasCentre, false);
  // AddBackdrop and not AddShade, although both would look the same: AddShade adds the hit area
  // that stops the pointer.
  AddBackdrop(root, "Veil", {0, 0}, kCanvasSize, nullptr, kShade);
  AddText(root, "Text", {0, 0}, {28, kLabel}, "Loading the garden ...");
  return root;
}

}  // namespace

// Returns the manager with its fields filled; `loginScreen` is stored and not changed here.
shell::GardenManager& BuildGardenScreen(engine::Node& gardenNode, engine::Node& canvas,
                                        engine::Node& loginScreen) {
  engine::Scene& scene = gardenNode.scene();
  // Kept in a local until the function returns, so that the deferral covers the whole build and
  // components do not wake while their fields are still unset.
  const auto batch = scene.DeferAwake();
  auto& manager = gardenNode.AddComponent<shell::GardenManager>();
  // Long enough to read a number before the rating takes its place.
  manager.period = kPointsRatingPeriod;
  gardenNode.AddComponent<ui::NotificationManager>();
  // Where the garden view stands (x 0: couple garden, 10.3: secret garden).
  engine::Node& view = AddNode(gardenNode, "GardenCamera");
  // The depth of -10 is the one the backgrounds' local 10 is matched to, so the two change
  // together.
  view.SetLocalPosition({0, kGardenViewY, -10});
  manager.camera = &view;
  BuildBackground(gardenNode, view);

  // Under every other screen of the canvas.
  engine::Node& screen = AddNode(canvas, "GardenScreen");
  screen.SetAsFirstSibling();
  engine::Node& hud = AddNode(screen, "GardenHud");
  // Before BuildCounters, which uses the coupon containers made here.
  BuildModeParts(hud, manager);
  BuildCounters(hud, manager);
  BuildPageControl(hud, manager);
  BuildMenu(hud, manager);
  BuildPartnerLine(hud);
  AddText(hud, "GardenPointCaption", {40, kTopY}, {16, kLabel}, "Garden");
  AddText(hud, "CouplePointCaption", {242, kTopY}, {16, kLabel}, "Couple");
  // Beside the garden screen, so that they can cover what the canvas draws
  // over it (the client scene puts them in place).
  manager.gardenLoadingScreen = &AddLoadingVeil(canvas, "GardenLoading");
  manager.secretGardenLoadingScreen = &AddLoadingVeil(canvas, "SecretGardenLoading");
  // Added to the screen after the display, so it lies over it.
  engine::Node& mask = AddNode(screen, "HeartMask");
  mask.AddComponent<shell::HeartMask>();
  AddNode(mask, "HeartMaskContent");
  manager.loginScreen = &loginScreen;
  return manager;
}

// Needs a manager from BuildGardenScreen, because garden.camera is dereferenced without a check. A
// second call finds the existing Camera and adds no other.
void ShowField(shell::GardenManager& garden, engine::Node& field) {
  engine::Node& view = *garden.camera;
  auto* camera = view.GetComponent<engine::Camera>();
  if (camera == nullptr) {
    camera = &view.AddComponent<engine::Camera>();
  }
  // The size is half the visible height in field units: 360 / 54 is about 6.67. The grid's 16 ×
  // 0.64 = 10.24 units then take about 553 pixels, which fits the 572 between the bottom bar at 80
  // and the top bar at 652.
  camera->SetOrthographicSize(kCanvasHeight / 2 / kGardenPixelsPerUnit);
  // The view is shown as well as the field because the backgrounds are its children and not the
  // field's.
  camera->Show(view);
  camera->Show(field);
}

}  // namespace bloomlet::scene
