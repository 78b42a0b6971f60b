#pragma once

#include <memory>
#include <string>
#include <vector>

#include "access/client_component.h"

namespace bloomlet::engine {
class WebView;
}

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
  engine::WebView* webView() const { return webView_.get(); }

  void Update() override;

 protected:
  void OnDestroyed() override;

 private:
  void OnPageFinished(int status, const std::string& url);
  void ReadLoginResult(const std::string& html);
  void RemoveWebView();

  std::unique_ptr<engine::WebView> webView_;
  std::vector<std::unique_ptr<engine::WebView>> closingViews_;
};

}  // namespace bloomlet::access
