/*
 * Builds the login screen and ties it to the login managers in both directions. Clicks call into
 * the login server manager, the web login manager or the relay manager, while the login server
 * manager receives pointers to the input fields, the button group, the panel and the spinner.
 * ResetLoginScreen later works through those same pointers, so it needs only the manager. The
 * login and web managers are captured by reference and must outlive the buttons.
 */
#include "scene/screens/login_screen.h"

#include "access/login_server_manager.h"
#include "access/login_web_manager.h"
#include "access/relay_server_manager.h"
#include "access/remember_id_toggle.h"
#include "engine/box_hit_area.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "scene/screens/canvas_style.h"

namespace bloomlet::scene {
namespace {

// The other two login buttons borrow only its size and choose their own look.
constexpr ButtonStyle kWide{{300, 52}, Look::Primary};
constexpr engine::Vec2 kFieldSize{320, 46};

engine::Node& AddRememberID(engine::Node& root) {
  engine::Node& remember = AddNode(root, "RememberID", {-70, -215});
  remember.AddComponent<engine::BoxHitArea>(engine::Vec2{32, 32});
  remember.AddComponent<engine::Image>(root.scene().resources().LoadSprite("Sprites/UI/check"));
  remember.AddComponent<access::RememberIDToggle>();
  AddBackdrop(remember, "Box", {0, 0}, {32, 32}, "Sprites/UI/check_box");
  AddText(remember, "Label", {28, 0}, {20, kLabel, engine::Text::Alignment::Left}, "Remember ID");
  return remember;
}

}  // namespace

engine::Node& BuildLoginScreen(engine::Node& parent, access::LoginServerManager& loginServer,
                               access::LoginWebManager& loginWeb) {
  engine::Scene& scene = parent.scene();
  // Held until the function returns, so that components added below wake with the manager's
  // references already set. It needs a name: an unnamed temporary would end on this very line.
  const auto batch = scene.DeferAwake();
  engine::Node& root = AddNode(parent, "LoginScreen", kCanvasCentre);
  AddBackdrop(root, "Backdrop", {0, 0}, kCanvasSize, "Sprites/UI/login_background")
      .node()
      .AddComponent<engine::BoxHitArea>(kCanvasSize);

  engine::Node& buttons = AddNode(root, "LoginButtons", {0, -20});
  // This button and the Facebook one take the same path and differ only in the flag: false here,
  // true there.
  AddButton(buttons, "BtnLogin", {0, 70}, kWide, "Login").onClick.Add([&loginServer] {
    loginServer.ConnectToServer(false);
  });
  engine::Button& facebook =
      AddButton(buttons, "BtnFacebookLogin", {0, 0}, {kWide.size, Look::Blue}, "Facebook");
  facebook.onClick.Add([&loginServer] { loginServer.ConnectToServer(true); });
  AddButton(buttons, "BtnWebLogin", {0, -70}, {kWide.size, Look::Secondary}, "Web Login")
      .onClick.Add([&loginWeb] { loginWeb.WebLogin(); });

  // Centred on the same point as LoginButtons, so the two are meant to take turns;
  // ResetLoginScreen hides this one and shows the other.
  engine::Node& field = AddNode(root, "LoginField", {0, -20});
  AddBackdrop(field, "Panel", {0, -20}, {400, 290}, "Sprites/UI/panel");
  engine::InputField& username = AddInputField(field, "Username", {0, 70}, kFieldSize, "User name");
  engine::InputField& password = AddInputField(field, "Password", {0, 12}, kFieldSize, "Password");
  password.SetContentType(engine::InputField::ContentType::Password);
  AddButton(field, "BtnLoginConfirm", {0, -52}, {{170, 50}}, "OK").onClick.Add([&loginServer] {
    loginServer.Login();
  });
  // Signs in through the relay server instead of the login server's own connect.
  AddButton(field, "BtnRelayServer", {0, -112}, {{170, 40}, Look::Blue, 18, {170, 40}},
            "Relay Server")
      .onClick.Add([&scene] {
        // Looked up at the click, not at build time, so the relay manager may appear later; with
        // none in the scene the click does nothing. The capture refers to the Scene object itself,
        // so it does not depend on this function's locals.
        if (auto* relay = access::RelayServerManager::Instance(scene)) {
          relay->ConnectToRelayServerThread();
        }
      });

  engine::Node& spinner = AddSpinner(root, "LoadingSpinner", {0, -20});
  AddRememberID(root);
  AddText(root, "Title", {0, 200}, {80, engine::Color::FromBytes(196, 62, 108)}, "Bloomlet");
  AddText(root, "Subtitle", {0, 138}, {26, engine::Color::FromBytes(150, 70, 100)},
          "One garden, tended by two");

  loginServer.txtUsername = &username;
  loginServer.txtPassword = &password;
  loginServer.loginField = &field;
  // Despite its name this gets the whole button group, so switching it also switches the Facebook
  // and web login buttons.
  loginServer.btnLogin = &buttons;
  loginServer.btnFacebookLogin = &facebook.node();
  loginServer.loadingSpinner = &spinner;
  return root;
}

// Each reference is tested on its own, so a manager with only some of them set is still reset as
// far as it can be.
void ResetLoginScreen(access::LoginServerManager& loginServer) {
  if (loginServer.loginField != nullptr) {
    loginServer.loginField->SetActive(false);
  }
  if (loginServer.loadingSpinner != nullptr) {
    loginServer.loadingSpinner->SetActive(false);
  }
  if (loginServer.btnLogin != nullptr) {
    loginServer.btnLogin->SetActive(true);
  }
  // Only the password is cleared; the user name stays in its field.
  if (loginServer.txtPassword != nullptr) {
    loginServer.txtPassword->SetText({});
  }
}

}  // namespace bloomlet::scene
