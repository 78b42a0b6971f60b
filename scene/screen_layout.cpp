/*
 * Gives the built screens their places, sizes and pictures, with one function for each screen.
 * ApplyScreenLayout makes sure there is a camera, then passes one Layout through the functions,
 * which share no other state. Each finds its nodes by path under "Canvas", so the paths must match
 * the names used by the builders, and the widgets must exist first. Backdrops, shades and captions
 * are created without looking for earlier ones, so this is meant to run once for a scene.
 */
#include "scene/screen_layout.h"

#include <string>

#include "access/pin_manager.h"
#include "base/log.h"
#include "engine/box_hit_area.h"
#include "engine/camera.h"
#include "engine/grid_layout.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/prefab.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/spin.h"
#include "engine/text.h"
#include "engine/text_fit.h"
#include "scene/layout.h"
#include "scene/web_form_panel.h"

namespace bloomlet::scene {
namespace {

using namespace layout;  // NOLINT: the layout helpers read as a small language
using engine::Color;
using engine::Vec2;
using engine::Vec3;
using Align = engine::Text::Alignment;

// Screen roots stand here, at (640, 360) from the bottom left. Positions below a root then count
// from the middle of the screen, so a negative y lies in the lower half.
constexpr Vec2 kCentre{kCanvasWidth / 2, kCanvasHeight / 2};
constexpr Vec2 kWide{300, 52};
constexpr Vec2 kMid{170, 50};
constexpr Vec2 kFieldSize{320, 46};

// LoginButtons and LoginField share the place {0, -20} because they take turns: ResetLoginScreen
// shows the one and hides the other. The panel picture belongs to the field, so it is hidden along
// with it.
void LayOutLogin(Layout& l) {
  const std::string root = "Canvas/LoginScreen";
  l.At(root, kCentre);
  // Opaque over the garden, and it keeps the pointer from it.
  if (engine::Node* backdrop = l.Backdrop(root, "Backdrop", {0, 0}, {kCanvasWidth, kCanvasHeight},
                                          "Sprites/UI/login_background")) {
    backdrop->AddComponent<engine::BoxHitArea>(Vec2{kCanvasWidth, kCanvasHeight});
  }
  l.Caption(root, "Title", "Bloomlet", {0, 200}, 80, Color::FromBytes(196, 62, 108));
  l.Caption(root, "Subtitle", "One garden, tended by two", {0, 138}, 26,
            Color::FromBytes(150, 70, 100));
  l.At(root + "/LoginButtons", {0, -20});
  l.Button(root + "/LoginButtons/BtnLogin", {0, 70}, kWide, Look::Primary);
  l.Button(root + "/LoginButtons/BtnFacebookLogin", {0, 0}, kWide, Look::Blue);
  l.Button(root + "/LoginButtons/BtnWebLogin", {0, -70}, kWide, Look::Secondary);
  l.At(root + "/LoginField", {0, -20});
  l.Backdrop(root + "/LoginField", "Panel", {0, -20}, {400, 290}, "Sprites/UI/panel");
  l.Field(root + "/LoginField/Username", {0, 70}, kFieldSize);
  l.Field(root + "/LoginField/Password", {0, 12}, kFieldSize);
  l.Button(root + "/LoginField/BtnLoginConfirm", {0, -52}, kMid, Look::Primary);
  l.Button(root + "/LoginField/BtnRelayServer", {0, -112}, {170, 40}, Look::Blue, 18, {170, 40});
  if (engine::Node* spinner = l.At(root + "/LoadingSpinner", {0, -20})) {
    if (auto* image = spinner->GetComponent<engine::Image>()) {
      image->SetSprite(l.scene().resources().LoadSprite("Sprites/UI/spinner"));
      image->SetSize({72, 72});
    }
    // Checked first so that a spinner that already has a Spin does not get a second one.
    if (spinner->GetComponent<engine::Spin>() == nullptr) {
      spinner->AddComponent<engine::Spin>();
    }
  }
  if (engine::Node* remember = l.At(root + "/RememberID", {-70, -215})) {
    if (auto* image = remember->GetComponent<engine::Image>()) {
      image->SetSprite(l.scene().resources().LoadSprite("Sprites/UI/check"));
    }
    if (auto* area = remember->GetComponent<engine::BoxHitArea>()) {
      area->SetSize({32, 32});
    }
    l.Backdrop(root + "/RememberID", "Box", {0, 0}, {32, 32}, "Sprites/UI/check_box");
    // The box reaches 16 pixels to the right of its centre and the text starts at 28, which leaves
    // a gap of 12.
    l.Label(root + "/RememberID/Label", {28, 0}, 20, Color::FromBytes(255, 255, 255), Align::Left);
  }
}

// Keys keep one look wherever the shuffle puts them (the key below the grid
// has a smaller hit area).
constexpr Vec2 kKeyPicture{68, 68};

// Styles the keys that PinGroup and PinParent hold at this moment, so the keys must have been
// created before; one added later keeps its old look.
void LayOutPinPanel(Layout& l) {
  const std::string root = "Canvas/SecondPin";
  l.At(root, kCentre);
  // Written from front to back, as each backdrop goes behind the one before: the slots lie on the
  // panel and the panel lies on the shade.
  l.Backdrop(root, "DotSlots", {0, 205}, {230, 36}, "Sprites/UI/pin_slots");
  l.Backdrop(root, "Panel", {0, 0}, {440, 620}, "Sprites/UI/panel");
  l.Shade(root);
  l.Caption(root, "Title", "Enter your second PIN", {0, 255}, 26, kInk);
  if (engine::Node* dots = l.At(root + "/PinDots", {0, 205})) {
    dots->AddComponent<engine::GridLayout>(Vec2{20, 20}, Vec2{14, 0}, 6);
  }
  if (engine::Node* group = l.At(root + "/PinGroup", {0, 70})) {
    group->AddComponent<engine::GridLayout>(Vec2{72, 72}, Vec2{18, 12}, 3);
    for (engine::Node* key : group->children()) {
      // The key gets {0, 0} here because its place in the group is the grid's business; this call
      // is for the hit area, picture and label.
      l.Button(key->Path(), {0, 0}, {72, 72}, Look::Key, 30, kKeyPicture);
    }
  }
  // The tenth key lands below the grid's last row (PinManager places it).
  l.At(root + "/PinParent", {-3.8f, 35});
  if (engine::Node* holder = l.scene().Find(root + "/PinParent")) {
    for (engine::Node* key : holder->children()) {
      // The offsets of holder and key add up: -3.8 + 3.8 = 0 and 35 - 133 = -98, so the key is
      // centred, 98 below the middle of the panel. Changing one offset means changing the other.
      l.Button(key->Path(), {3.8f, -133}, {50, 50}, Look::Key, 30, kKeyPicture);
    }
  }
  l.Button(root + "/BtnPinClear", {-100, -198}, {170, 50}, Look::Secondary);
  l.Button(root + "/BtnPinConfirm", {100, -198}, {170, 50}, Look::Primary);
  l.Button(root + "/BtnPinCancel", {0, -252}, {140, 40}, Look::Blue, 18);
  engine::Node* access = l.scene().Find("Access");
  if (auto* pin = access != nullptr ? access->GetComponent<access::PinManager>() : nullptr) {
    auto dot = l.scene().resources().LoadSprite("Sprites/UI/pin_dot");
    // The sprite is captured by value, so the prefab keeps its own hold on it after this function
    // has returned.
    pin->imgPin = engine::Prefab("PinDot", [dot](engine::Node& node) {
      node.AddComponent<engine::Image>(dot).SetSize({16, 16});
    });
  }
}

// The 420 high panel reaches from -210 to 210. The buttons at -130 are 50 high and end at -155, so
// they stay inside it; a lower row needs a taller panel.
void LayOutVipPanel(Layout& l) {
  const std::string root = "Canvas/VIPPanel";
  l.At(root, kCentre);
  l.Backdrop(root, "Panel", {0, 0}, {560, 420}, "Sprites/UI/panel");
  l.Shade(root);
  l.Caption(root, "Title", "VIP membership", {0, 165}, 28, kInk);
  l.Label(root + "/VIPUsername", {0, 115}, 22, kInk);
  l.Label(root + "/VIPExpiry", {0, 80}, 20, kSoftInk);
  l.Field(root + "/RedemptionCode", {0, 20}, {380, 46});
  l.Field(root + "/ConfirmUsername", {0, -40}, {380, 46});
  l.Button(root + "/BtnRedeem", {-100, -130}, kMid, Look::Primary);
  l.Button(root + "/BtnVIPClose", {100, -130}, kMid, Look::Blue);
}

// The backdrops hang on the frame, not the root, so they vanish when LoginWebViewPanel hides the
// frame. The bar at 330 is 60 high and fills 300 to 360, up to the top edge; the page at -20 is
// 640 high and ends at 300, just where the bar begins.
void LayOutWebView(Layout& l) {
  const std::string root = "Canvas/LoginWebView";
  l.At(root, kCentre);
  const std::string frame = root + "/WebViewFrame";
  l.Backdrop(frame, "Page", {0, -20}, {1200, 640}, nullptr, kPage);
  l.Backdrop(frame, "Bar", {0, 330}, {kCanvasWidth, 60}, "Sprites/UI/bar");
  l.Shade(frame);
  l.Label(frame + "/WebViewUrl", {-560, 330}, 16, Color::FromBytes(255, 255, 255), Align::Left);
  l.Label(frame + "/WebViewText", {0, 210}, 20, kInk, Align::Center, 1080);
  // Spans x from -630 to -570, which leaves 10 pixels before the address starts at -560.
  l.Button(frame + "/BtnWebViewBack", {-600, 330}, {60, 40}, Look::Blue, 18);
  if (engine::Node* spinner = l.At(frame + "/WebViewSpinner", {0, 0})) {
    if (auto* image = spinner->GetComponent<engine::Image>()) {
      image->SetSprite(l.scene().resources().LoadSprite("Sprites/UI/spinner"));
      image->SetSize({72, 72});
    }
    if (spinner->GetComponent<engine::Spin>() == nullptr) {
      spinner->AddComponent<engine::Spin>();
    }
  }
  // The form's node is created here under the frame, so it is shown and hidden with the page.
  if (engine::Node* frameNode = l.scene().Find(frame)) {
    engine::Node& form = l.scene().CreateNode("WebForm", frameNode);
    form.SetLocalPosition({0, 40, 0});
    form.AddComponent<WebFormPanel>();
  }
}

// The settings button and version label hang directly on the canvas, so their positions count from
// its bottom left corner: the button's centre is at (1200, 686). The widgets under the Settings
// root count from the centre again.
void LayOutSettings(Layout& l) {
  l.Button("Canvas/BtnSettings", {kCanvasWidth - 80, kCanvasHeight - 34}, {130, 40}, Look::Blue,
           18);
  l.Label("Canvas/VersionLabel", {kCanvasWidth - 12, 36}, 14, Color::FromBytes(230, 230, 230),
          Align::Right);
  const std::string root = "Canvas/Settings";
  l.At(root, kCentre);
  const std::string panel = root + "/SettingsPanel";
  l.Backdrop(panel, "Panel", {0, 0}, {420, 380}, "Sprites/UI/panel");
  l.Shade(panel);
  l.Caption(panel, "Title", "Settings", {0, 145}, 28, kInk);
  l.Button(panel + "/BtnSoundOn", {-95, 60}, kMid, Look::Secondary, 22, kMid);
  l.Button(panel + "/BtnSoundOff", {95, 60}, kMid, Look::Secondary, 22, kMid);
  l.Button(panel + "/BtnLogout", {0, -20}, kWide, Look::Primary);
  l.Button(panel + "/BtnSettingsClose", {0, -110}, kMid, Look::Blue);
  // The question has its own panel and shade, separate from those of SettingsPanel, so it does not
  // depend on that panel being shown.
  const std::string confirm = root + "/ConfirmLogout";
  l.Backdrop(confirm, "Panel", {0, 0}, {460, 220}, "Sprites/UI/panel");
  l.Shade(confirm);
  l.Caption(confirm, "Question", "Log out of the garden?", {0, 50}, 24, kInk);
  l.Button(confirm + "/BtnConfirmLogout", {-100, -40}, kMid, Look::Primary);
  l.Button(confirm + "/BtnCancelLogout", {100, -40}, kMid, Look::Blue);
}

void LayOutMessageBox(Layout& l) {
  const std::string root = "Canvas/MessageBox";
  l.At(root, kCentre);
  const std::string panel = root + "/MessageBoxPanel";
  // Kept because the TextFit below needs this picture to resize it.
  engine::Node* frame = l.Backdrop(panel, "Panel", {0, 0}, {600, 280}, "Sprites/UI/panel");
  l.Shade(panel);
  l.Label(panel + "/MessageText", {0, 35}, 22, kInk, Align::Center, 540);
  l.Button(panel + "/BtnMessageConfirm", {0, -85}, kMid, Look::Primary);
  // The panel grows with its text and keeps the button below it.
  engine::Node* panelNode = l.scene().Find(panel);
  // The widgets are already styled by now; without the panel or its picture the box just keeps its
  // fixed size.
  if (panelNode == nullptr || frame == nullptr) {
    return;
  }
  auto& fit = panelNode->AddComponent<engine::TextFit>();
  if (engine::Node* text = panelNode->FindChild("MessageText")) {
    fit.text = text->GetComponent<engine::Text>();
  }
  fit.frame = frame->GetComponent<engine::Image>();
  fit.footer = panelNode->FindChild("BtnMessageConfirm");
  fit.footerSize = kMid;
  fit.minSize = {420, 200};
  fit.padding = {34, 34};
  fit.gap = 28;
  // Comes last, since it works from the text, frame, footer and sizes set above.
  fit.Fit();
}

}  // namespace

// A main camera that already exists is left as it is. The Layout helpers look nodes up at once and
// keep no list for later, so the screens have to be built before this call.
void ApplyScreenLayout(engine::Scene& scene) {
  if (engine::Camera::main(scene) == nullptr) {
    engine::Node& camera = scene.CreateNode("Main Camera");
    camera.SetLocalPosition({kCanvasWidth / 2, kCanvasHeight / 2, -10});
    // The orthographic size is half the visible height: 360 around a centre at y = 360 shows 0 to
    // 720, which makes one world unit one canvas pixel.
    camera.AddComponent<engine::Camera>().SetOrthographicSize(kCanvasHeight / 2);
  }
  Layout layout(scene);
  LayOutLogin(layout);
  LayOutPinPanel(layout);
  LayOutVipPanel(layout);
  LayOutWebView(layout);
  LayOutSettings(layout);
  LayOutMessageBox(layout);
}

}  // namespace bloomlet::scene
