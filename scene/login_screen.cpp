/*
 * Builds the login screen's node tree and connects its buttons to the sign-in managers.
 * BuildLoginScreen makes the button group, the user name and password form, the spinner and the
 * remember box, then hands the main nodes to the LoginServerManager, through which
 * ResetLoginScreen later brings back the first view. Nodes get no positions here;
 * ApplyScreenLayout finds them by path, so a renamed node must be renamed there too. The click
 * handlers hold references, so the managers and the scene must outlive the buttons.
 */
#include "scene/login_screen.h"

#include "access/login_server_manager.h"
#include "access/login_web_manager.h"
#include "access/relay_server_manager.h"
#include "access/remember_id_toggle.h"
#include "engine/box_hit_area.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"

namespace bloomlet::scene {
namespace {

// Returns the Button so that the caller can attach its click handler. The words go on a child
// named "Label", the name Layout::Button looks up.
engine::Button& AddButton(engine::Node& parent, const std::string& name, const std::string& label) {
  engine::Node& node = parent.scene().CreateNode(name, &parent);
  node.AddComponent<engine::BoxHitArea>(engine::Vec2{160, 40});
  node.AddComponent<engine::Image>();
  node.scene().CreateNode("Label", &node).AddComponent<engine::Text>(label);
  return node.AddComponent<engine::Button>();
}

engine::InputField& AddInput(engine::Node& parent, const std::string& name,
                             const std::string& hint) {
  engine::Node& node = parent.scene().CreateNode(name, &parent);
  node.AddComponent<engine::BoxHitArea>(engine::Vec2{240, 40});
  auto& field = node.AddComponent<engine::InputField>();
  field.placeholder =
      &node.scene().CreateNode("Placeholder", &node).AddComponent<engine::Text>(hint);
  return field;
}

}  // namespace

engine::Node& BuildLoginScreen(engine::Node& parent, access::LoginServerManager& loginServer,
                               access::LoginWebManager& loginWeb) {
  engine::Scene& scene = parent.scene();
  // Taken before the first node is created and held until the function returns, so its scope also
  // covers the loginServer fields filled in at the end.
  const auto batch = scene.DeferAwake();
  engine::Node& root = scene.CreateNode("LoginScreen", &parent);

  engine::Node& buttons = scene.CreateNode("LoginButtons", &root);
  AddButton(buttons, "BtnLogin", "Login").onClick.Add([&loginServer] {
    loginServer.ConnectToServer(false);
  });
  engine::Button& facebook = AddButton(buttons, "BtnFacebookLogin", "Facebook");
  facebook.onClick.Add([&loginServer] { loginServer.ConnectToServer(true); });
  AddButton(buttons, "BtnWebLogin", "Web Login").onClick.Add([&loginWeb] { loginWeb.WebLogin(); });

  engine::Node& field = scene.CreateNode("LoginField", &root);
  engine::InputField& username = AddInput(field, "Username", "User name");
  engine::InputField& password = AddInput(field, "Password", "Password");
  password.SetContentType(engine::InputField::ContentType::Password);
  AddButton(field, "BtnLoginConfirm", "OK").onClick.Add([&loginServer] { loginServer.Login(); });
  // Signs in through the relay server instead of the login server's own connect.
  AddButton(field, "BtnRelayServer", "Relay Server").onClick.Add([&scene] {
    // Looked up at click time, so the relay manager need not exist when the screen is built;
    // without one the click does nothing.
    if (auto* relay = access::RelayServerManager::Instance(scene)) {
      relay->ConnectToRelayServerThread();
    }
  });

  engine::Node& spinner = scene.CreateNode("LoadingSpinner", &root);
  spinner.AddComponent<engine::Image>();

  engine::Node& remember = scene.CreateNode("RememberID", &root);
  remember.AddComponent<engine::BoxHitArea>(engine::Vec2{40, 40});
  remember.AddComponent<engine::Image>();
  remember.AddComponent<access::RememberIDToggle>();
  scene.CreateNode("Label", &remember).AddComponent<engine::Text>("Remember ID");

  loginServer.txtUsername = &username;
  loginServer.txtPassword = &password;
  loginServer.loginField = &field;
  // The whole button group, not the BtnLogin node, so switching it shows or hides the three
  // sign-in buttons together.
  loginServer.btnLogin = &buttons;
  loginServer.btnFacebookLogin = &facebook.node();
  loginServer.loadingSpinner = &spinner;
  return root;
}

// Goes back to the buttons, with the form and spinner hidden. The password is emptied while the
// user name stays. The null checks skip whatever has not been set.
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
  if (loginServer.txtPassword != nullptr) {
    loginServer.txtPassword->SetText({});
  }
}

}  // namespace bloomlet::scene
