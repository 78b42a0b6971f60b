#pragma once

// The login screen, opaque over the garden. Node names (unique in the
// scene, so Scene::Find("BtnLogin") works from a script or a front end):
//
//   LoginScreen
//     Backdrop              the background picture; keeps the pointer
//     LoginButtons          the login buttons (hidden while connecting)
//       BtnLogin            Button: user name and password login
//       BtnFacebookLogin    Button: Facebook login
//       BtnWebLogin         Button: web login with the second PIN
//     LoginField            the user name and password panel (hidden at start)
//       Username            InputField
//       Password            InputField (password)
//       BtnLoginConfirm     Button: sends the login
//       BtnRelayServer      Button: signs in through the relay server
//     LoadingSpinner        busy indicator (hidden at start)
//     RememberID            Image + RememberIDToggle
//     Title, Subtitle
//
// The managers are scene components that live elsewhere (they outlive the
// screen being shown or hidden); the builder sets their references and binds
// the buttons to them.

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::access {
class LoginServerManager;
class LoginWebManager;
}  // namespace bloomlet::access

namespace bloomlet::scene {

engine::Node& BuildLoginScreen(engine::Node& parent, access::LoginServerManager& loginServer,
                               access::LoginWebManager& loginWeb);

// Back to the login buttons, as at start: the input panel and the spinner
// hidden, the password typed for the last login gone.
void ResetLoginScreen(access::LoginServerManager& loginServer);

}  // namespace bloomlet::scene
