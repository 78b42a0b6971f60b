#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "access/client_component.h"
#include "access/i_login_server_client.h"
#include "access/web_view_holder.h"
#include "access/worker_threads.h"
#include "base/bytes.h"
#include "net/server_client.h"

namespace bloomlet::engine {
class InputField;
class Node;
class HttpClient;
struct HttpResponse;
class WebView;
}  // namespace bloomlet::engine

namespace bloomlet::net {
class MessageReader;
}

namespace bloomlet::access {

class DZServerInfo;
class GameServerManager;
class RelayWebManager;

enum class LoginMode : std::int32_t {
  UserID = 0,
  Facebook = 1,
};

// The first half of the password and Facebook logins: the server directory,
// the login server connection, the user name and password panel (or the
// Facebook page), the login request through the web relay, and on success
// the hand-over to the game server client.
class LoginServerManager : public ClientComponent<LoginServerManager>, public ILoginServerClient {
 public:
  LoginServerManager();
  ~LoginServerManager() override;

  // Scene references.
  engine::InputField* txtUsername = nullptr;
  engine::InputField* txtPassword = nullptr;
  engine::Node* loginField = nullptr;
  engine::Node* btnLogin = nullptr;
  engine::Node* btnFacebookLogin = nullptr;
  engine::Node* loadingSpinner = nullptr;

  std::atomic<bool> isLoginProcess{false};
  // Never set; Login refuses to run while it is true.
  std::atomic<bool> isLoginSuccess{false};
  // Main thread only.
  LoginMode loginMode = LoginMode::UserID;

  bool isConnected() const { return server_.isConnected(); }
  // The Facebook page while it is open; main thread.
  engine::WebView* webView() const { return webView_.view(); }
  // The user leaves the Facebook page: it closes, back to the login buttons.
  void CloseWebView();

  // Bound to the login screen (main thread).
  void ConnectToServer(bool FacebookLogin);
  void Login();
  void FacebookLogin();

  // Main thread.
  void LoginConnectSuccess();
  void RelayConnectFailure();
  // Back to the login buttons; closes the login session.
  void DisconnectFromServer() override;

  // Blocks the calling thread until connected or failed.
  void ConnectToLoginServer();
  void DisconnectFromLoginServer();
  // Sends over the login session if there is one; any thread.
  void SendPacket(const Bytes& packet);
  // Builds the login request, stores the login id and relays it; false
  // (with the message shown or logged) when it was not sent.
  bool SendLogin(const std::string& username, const std::string& password,
                 const std::string& clientVer, bool fbLogin);

  void Start() override;
  void Update() override;

  // The session's receive handler: one deciphered reply, on the receive
  // thread (or the caller's).
  void OnPacketReceived(const net::ReceiveArgs& args);

 protected:
  void OnAwake() override;
  void OnDestroyed() override;

 private:
  void OnDirectoryReply(const engine::HttpResponse& response);
  void StopWaiting(const std::string& message);
  void OnConnectSuccess();
  void OnConnectFail();
  void ReceiveLoginResult(net::MessageReader& reader);
  // Ends the login with the message of `code`.
  void RefuseLogin(std::uint8_t code);
  static void LogIfShort(const net::MessageReader& reader);
  void OnFacebookPageFinished(int status, const std::string& url);
  void OnFacebookPageError(int code, const std::string& message);
  void RemoveWebView();
  std::string UsernameText() const;
  engine::HttpClient& Http();

  // Resolved on the main thread when the scene starts.
  DZServerInfo* info_ = nullptr;
  GameServerManager* game_ = nullptr;
  RelayWebManager* relay_ = nullptr;

  std::unique_ptr<engine::HttpClient> http_;
  WebViewHolder webView_;
  WorkerThreads workers_;
  // Last: goes first, so no handler runs into a half-destroyed component.
  net::ServerClient server_;
};

}  // namespace bloomlet::access
