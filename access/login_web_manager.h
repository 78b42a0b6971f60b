#pragma once

#include <string>

#include "access/client_component.h"
#include "access/web_view_holder.h"

namespace bloomlet::access {

// The web login: the publisher's login page in an in-app web view, whose end
// page hands back a sealed session key for the second PIN. A stored quick-
// login pair skips the page. Main thread only.
class LoginWebManager : public ClientComponent<LoginWebManager> {
 public:
  LoginWebManager();
  ~LoginWebManager() override;

  // The web login button.
  void WebLogin();

  // The login page while it is open.
  engine::WebView* webView() const { return webView_.view(); }
  // The user leaves the login page: it closes, the login screen stays.
  void CloseWebView() { RemoveWebView(); }

  void Update() override;

 protected:
  void OnDestroyed() override;

 private:
  void OnPageFinished(int status, const std::string& url);
  void ReadLoginResult(const std::string& html);
  void RemoveWebView();

  WebViewHolder webView_;
};

}  // namespace bloomlet::access
