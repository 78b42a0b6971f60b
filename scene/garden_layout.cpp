/*
 * Gives the nodes of an already built garden screen their places, sizes, pictures and captions.
 * LayOutGarden sets up the garden view's camera first, then hands one Layout to the helpers, which
 * reach their nodes by path under "Canvas". The paths are spelled out both here and where the
 * nodes are created, so a rename has to be made in both. Positions are relative to the parent
 * node: directly under the HUD they read as canvas coordinates, while each window is first moved
 * to the canvas centre and its parts are measured from there.
 */
#include "scene/garden_layout.h"

#include <string>

#include "engine/camera.h"
#include "engine/grid_layout.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "scene/layout.h"
#include "scene/screen_layout.h"

namespace bloomlet::scene {
namespace {

using namespace layout;  // NOLINT: the layout helpers read as a small language

const std::string kHud = "Canvas/GardenScreen/GardenHud";
constexpr Color kBarInk = Color::FromBytes(255, 255, 255);
// Centre line of the top bar: 720 - 34 = 686, half the bar's height of 68 below the canvas's upper
// edge.
constexpr float kTopY = kCanvasHeight - 34;
constexpr Vec2 kDigit{16, 24};

// Needs both the view and the field; if either is missing it logs a warning and leaves the view
// untouched, while LayOutGarden still goes on with the rest of the screen.
void PlaceGardenView(engine::Scene& scene) {
  engine::Node* view = scene.Find("Garden/GardenCamera");
  engine::Node* field = scene.Find("Field");
  if (view == nullptr || field == nullptr) {
    Log::Warning("[Screen Layout] Garden/GardenCamera or Field not found");
    return;
  }
  const engine::Vec3 at = view->localPosition();
  // Keeps x, since that tells which garden the view stands at. The backgrounds hang under the view
  // at local z 10, so z -10 here brings them back to 0, level with the garden node.
  view->SetLocalPosition({at.x, kGardenViewY, -10});
  auto* camera = view->GetComponent<engine::Camera>();
  if (camera == nullptr) {
    camera = &view->AddComponent<engine::Camera>();
  }
  // Half the visible height in field units: 720 / 2 / 54 is about 6.67. The 16 tile rows of 0.64
  // are 10.24 units, or about 553 pixels, which fits the 572 pixels between the bottom bar (80
  // high) and the top bar (lower edge at 652).
  camera->SetOrthographicSize(kCanvasHeight / 2 / kGardenPixelsPerUnit);
  camera->Show(*view);
  camera->Show(*field);
}

void LayOutTopBar(Layout& l) {
  l.Backdrop(kHud, "TopBar", {kCanvasWidth / 2, kCanvasHeight - 34}, {kCanvasWidth, 68},
             "Sprites/UI/bar");
  // Each caption, then its slot: the points or the rating take turns there.
  constexpr float kGardenSlotX = 140;
  constexpr float kCoupleSlotX = 345;
  constexpr Vec2 kRatingSize{116, 40};
  l.Caption(kHud, "GardenPointCaption", "Garden", {40, kTopY}, 16, kBarInk);
  l.Label(kHud + "/TxtGardenPoint", {kGardenSlotX, kTopY}, 22, kBarInk);
  l.Picture(kHud + "/GardenRating", {kGardenSlotX, kTopY}, kRatingSize, nullptr);
  l.Caption(kHud, "CouplePointCaption", "Couple", {242, kTopY}, 16, kBarInk);
  l.Label(kHud + "/TxtCouplePoint", {kCoupleSlotX, kTopY}, 22, kBarInk);
  l.Picture(kHud + "/CoupleRating", {kCoupleSlotX, kTopY}, kRatingSize, nullptr);
  // The page switch is moved as a whole; its label and arrows are placed relative to it, so the
  // arrows at -130 and 130 stand at canvas x 510 and 770.
  l.At(kHud + "/GardenPage", {640, kTopY});
  l.Label(kHud + "/GardenPage/TxtGardenPage", {0, 0}, 22, kBarInk);
  l.Titled(kHud + "/GardenPage/BtnPrevPage", {-130, 0}, {56, 40}, Look::Blue, "<", 22);
  l.Titled(kHud + "/GardenPage/BtnNextPage", {130, 0}, {56, 40}, Look::Blue, ">", 22);
  l.Titled(kHud + "/BtnPage2Expand", {840, kTopY}, {150, 40}, Look::Secondary, "Unlock page 2");
  l.Label(kHud + "/GardenClock", {kCanvasWidth - 12, 16}, 14, kBarInk, Align::Right);
  // The menu drops down from its button, clear of the care counters on the
  // right.
  constexpr float kMenuX = 990;
  l.Titled(kHud + "/BtnMenu", {kMenuX, kTopY}, {100, 40}, Look::Blue, "Menu");
  const std::string box = kHud + "/Menu/MenuBox";
  // Hangs the box just below the bar: its centre is 720 - 68 - 76 = 576 and it is 140 high, so its
  // top is at 646 against the bar's lower edge at 652. Its right edge, 990 + 85 = 1075, stays left
  // of the counters, which begin at 1080.
  l.At(box, {kMenuX, kCanvasHeight - 68 - 76});
  l.Backdrop(box, "Panel", {0, 0}, {170, 140}, "Sprites/UI/panel");
  l.Titled(box + "/BtnMaintenance", {0, 30}, {150, 44}, Look::Secondary, "Maintenance", 17);
  l.Titled(box + "/BtnVIPExpiry", {0, -30}, {150, 44}, Look::Secondary, "VIP expiry", 17);
}

// The bags on the left, the care counters on the right: a pill with an icon
// and the count in it.
void LayOutCounters(Layout& l) {
  // Each garden's bags go with its coupon info: the herbs stand where the
  // dens do in the couple garden.
  const struct {
    const char* info;
    const char* text;
    const char* picture;
    float y;
  } bags[] = {{"CgCouponInfo", "TxtDenBag", "Sprites/Field/counter_dens", 600},
              {"CgCouponInfo", "TxtHeartBag", "Sprites/Field/counter_hearts", 550},
              {"CgCouponInfo", "TxtItemBag", "Sprites/Field/counter_gifts", 500},
              {"SgCouponInfo", "TxtHerbBag", "Sprites/Field/counter_herbs", 600}};
  for (const auto& bag : bags) {
    const std::string info = kHud + "/" + bag.info;
    l.Backdrop(info, std::string(bag.text) + "Back", {100, bag.y}, {160, 40}, bag.picture);
    // Set 12 pixels right of the pill's centre because the icon is part of the pill's picture.
    l.Label(info + "/" + bag.text, {112, bag.y}, 20, kInk);
  }
  const struct {
    const char* holder;
    const char* icon;
    float y;
  } holders[] = {{"WaterHolder", "Sprites/Field/icon_water", 600},
                 {"FertilizerHolder", "Sprites/Field/icon_fertilizer", 550},
                 {"NutrientHolder", "Sprites/Field/icon_nutrient", 500},
                 {"RevivalHolder", "Sprites/Field/icon_revival", 450}};
  for (const auto& holder : holders) {
    l.Backdrop(kHud, std::string(holder.holder) + "Back", {1160, holder.y}, {160, 40},
               "Sprites/Field/counter_pill");
    // The backdrop is a sibling of the holder, not its child, so the grid that arranges the
    // holder's children does not move it.
    if (engine::Node* node = l.At(kHud + "/" + holder.holder, {1160, holder.y})) {
      node->AddComponent<engine::GridLayout>(kDigit, Vec2{2, 0}, 8);
    }
    l.Picture(kHud + "/" + std::string(holder.holder) + "/Icon", {0, 0}, {24, 24}, holder.icon);
  }
}

void LayOutActionBar(Layout& l) {
  // Must match the names in the garden screen's action table, as each is turned into the node name
  // "Btn" + name and also serves as the caption. Buttons are 100 wide and 105 apart, so the
  // eleventh is centred at 70 + 10 * 105 = 1120 and ends at 1170.
  static const char* const kActions[] = {"Sow",       "Accessory", "Move",      "Harvest",
                                         "Bug",       "Water",     "Fertilize", "Dust",
                                         "Nutrients", "Revive",    "Remove"};
  l.Backdrop(kHud, "BottomBar", {kCanvasWidth / 2, 40}, {kCanvasWidth, 80}, "Sprites/UI/bar");
  const std::string bar = kHud + "/CgActionBar";
  l.At(bar, {0, 0});
  float x = 70;
  for (const char* action : kActions) {
    const std::string name = bar + "/Btn" + action;
    l.Titled(name, {x, 52}, {100, 38}, Look::Secondary, action, 16);
    if (engine::Node* marker = l.scene().Find(name + "/ActionText")) {
      marker->SetLocalPosition({0, -24, 0});
      marker
          ->AddComponent<engine::Image>(l.scene().resources().LoadSprite("Sprites/UI/button_rose"))
          .SetSize({90, 8});
    }
    // Only Water, Fertilize and Dust are built with this pair, so its presence decides, not a
    // second list of names. Both buttons get the same place because one replaces the other.
    if (l.scene().Find(name + "OneTouchOn") != nullptr) {
      l.Titled(name + "OneTouchOn", {x, 16}, {100, 26}, Look::Primary, "Auto on", 13);
      l.Titled(name + "OneTouchOff", {x, 16}, {100, 26}, Look::Blue, "Auto off", 13);
    }
    x += 105;
  }
  // The two garden switches share one spot: each leads to the garden that is not on show.
  l.Titled(kHud + "/BtnSG", {100, 140}, {170, 44}, Look::Blue, "Secret garden");
  l.Titled(kHud + "/BtnCG", {100, 140}, {170, 44}, Look::Blue, "Couple garden");
  l.Titled(kHud + "/CgCouponInfo/BtnItemCollect", {100, 200}, {170, 44}, Look::Primary,
           "Collect items");
}

void LayOutLoading(Layout& l) {
  for (const char* name : {"GardenLoading", "SecretGardenLoading"}) {
    const std::string root = std::string("Canvas/") + name;
    l.At(root, {kCanvasWidth / 2, kCanvasHeight / 2});
    // A veil over the field while it fills; the pointer goes through.
    l.Backdrop(root, "Veil", {0, 0}, {kCanvasWidth, kCanvasHeight}, nullptr, kShade);
    l.Caption(root, "Text", "Loading the garden ...", {0, 0}, 28, kBarInk);
  }
}

void LayOutItemCollect(Layout& l) {
  const std::string root = "Canvas/ItemCollect";
  // The panel is absent when its builder found no item collect manager or window; the rest of the
  // layout does not depend on it.
  if (l.scene().Find(root) == nullptr) {
    return;
  }
  l.At(root, {kCanvasWidth / 2, kCanvasHeight / 2});
  l.Backdrop(root, "Panel", {0, 0}, {660, 500}, "Sprites/UI/panel");
  l.Shade(root);
  l.Caption(root, "Title", "Collect items", {0, 205}, 28, kInk);
  const struct {
    const char* toggle;
    const char* icon;
    const char* words;
    float x;
  } kinds[] = {{"ToggleDens", "Sprites/Field/coupon_dens", "Dens", -200},
               {"ToggleHearts", "Sprites/Field/coupon_hearts", "Hearts", 0},
               {"ToggleGifts", "Sprites/Field/coupon_giftbox", "Gifts", 200}};
  for (const auto& kind : kinds) {
    const std::string path = root + "/" + kind.toggle;
    l.At(path, {kind.x, 150});
    // The icon becomes the label's sibling under the toggle, so its -20 counts from the toggle's
    // centre: it lands between the check box at -55 and the words at 20.
    if (engine::Node* icon = l.Caption(path, "Label", kind.words, {20, 0}, 20, kInk)) {
      engine::Node& picture = l.scene().CreateNode("Icon", icon->parent());
      picture.SetLocalPosition({-20, 0, 0});
      picture.AddComponent<engine::Image>(l.scene().resources().LoadSprite(kind.icon))
          .SetSize({30, 30});
    }
  }
  l.Label(root + "/No Item Text", {0, 10}, 22, kSoftInk);
  l.At(root + "/Content", {0, 10});
  l.Titled(root + "/BtnCollectHalf", {-185, -175}, {190, 46}, Look::Secondary, "Collect half");
  l.Titled(root + "/BtnCollectAll", {0, -175}, {140, 46}, Look::Primary, "Collect all");
  l.Titled(root + "/BtnItemCollectClose", {165, -175}, {140, 46}, Look::Blue, "Close");
  const std::string popup = root + "/Confirm Popup";
  l.Backdrop(popup, "Panel", {0, 0}, {480, 220}, "Sprites/UI/panel");
  l.Shade(popup);
  l.Label(popup + "/Text", {0, 40}, 20, kInk, Align::Center, 420);
  l.Titled(popup + "/BtnConfirmCollect", {-100, -50}, {170, 46}, Look::Primary, "Collect");
  l.Titled(popup + "/BtnCancelCollect", {100, -50}, {170, 46}, Look::Blue, "Cancel");
}

void LayOutReward(Layout& l) {
  const std::string root = "Canvas/GainItem";
  // The window is only placed here; the item picture gets a size but no sprite, and the texts get
  // a style but no words.
  l.At(root, {kCanvasWidth / 2, kCanvasHeight / 2});
  l.Backdrop(root, "Panel", {0, 0}, {480, 380}, "Sprites/UI/panel");
  l.Shade(root);
  l.Picture(root + "/ItemImage", {0, 70}, {110, 110}, nullptr);
  l.Label(root + "/TxtName", {0, -15}, 24, kInk);
  l.Label(root + "/TxtQuantity", {0, -48}, 20, kSoftInk);
  l.Label(root + "/TxtCost", {0, -75}, 18, kSoftInk);
  l.Label(root + "/TxtDescription", {0, -100}, 16, kSoftInk, Align::Center, 420);
  if (engine::Node* digits = l.At(root + "/NumberHolder", {0, 150})) {
    digits->AddComponent<engine::GridLayout>(kDigit, Vec2{2, 0}, 10);
  }
  l.Titled(root + "/BtnRewardConfirm", {0, -150}, {170, 46}, Look::Primary, "OK");
}

}  // namespace

// Run it after the garden screen, item collection and reward panel have been built, and once per
// scene: the camera is reused if present, but the grids, marker images and toggle icons are added
// without looking for earlier ones.
void LayOutGarden(engine::Scene& scene) {
  PlaceGardenView(scene);
  Layout layout(scene);
  LayOutTopBar(layout);
  LayOutCounters(layout);
  LayOutActionBar(layout);
  LayOutLoading(layout);
  LayOutItemCollect(layout);
  LayOutReward(layout);
}

}  // namespace bloomlet::scene
