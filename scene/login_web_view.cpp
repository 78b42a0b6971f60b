/*
 * Mirrors the login's current web view onto text and picture nodes. LoginWebViewPanel asks for the
 * view again in each Update and on a click of the back button instead of keeping a pointer, then
 * copies its visibility, address, text, spinner and back state to the widgets. BuildLoginWebView
 * makes those widgets and gives the panel its pointers.
 */
#include "scene/login_web_view.h"

#include "access/login_server_manager.h"
#include "access/login_web_manager.h"
#include "engine/box_hit_area.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "engine/web_view.h"

namespace bloomlet::scene {

// The web login's view comes first; the login server's is used when the web manager or its view is
// missing. The result can be null, so callers check it.
engine::WebView* LoginWebViewPanel::CurrentView() const {
  if (auto* web = access::LoginWebManager::Instance(scene()); web != nullptr && web->webView()) {
    return web->webView();
  }
  if (auto* login = access::LoginServerManager::Instance(scene())) {
    return login->webView();
  }
  return nullptr;
}

// The panel sits on the root, not on the frame, so hiding the frame leaves the panel's own node
// active.
void LoginWebViewPanel::Update() {
  engine::WebView* view = CurrentView();
  const bool shown = view != nullptr && view->visible();
  if (frame != nullptr && frame->activeSelf() != shown) {
    frame->SetActive(shown);
  }
  if (!shown) {
    return;
  }
  if (txtUrl != nullptr && txtUrl->text() != view->url()) {
    txtUrl->SetText(view->url());
  }
  // While a page loads, the previous text stays up.
  if (txtPage != nullptr && !view->IsLoading()) {
    // A page's form is drawn as widgets with their own labels.
    txtPage->SetText(view->forms().empty() ? view->visibleText()
                                           : view->document().textOutsideForms());
  }
  if (spinner != nullptr) {
    spinner->SetActive(view->spinnerVisible());
  }
  if (btnBack != nullptr) {
    btnBack->SetActive(view->backButtonEnabled() && view->CanGoBack());
  }
}

engine::Node& BuildLoginWebView(engine::Node& parent) {
  engine::Scene& scene = parent.scene();
  const auto batch = scene.DeferAwake();
  engine::Node& root = scene.CreateNode("LoginWebView", &parent);
  auto& panel = root.AddComponent<LoginWebViewPanel>();
  engine::Node& frame = scene.CreateNode("WebViewFrame", &root);
  panel.frame = &frame;
  panel.txtUrl = &scene.CreateNode("WebViewUrl", &frame).AddComponent<engine::Text>();
  panel.txtPage = &scene.CreateNode("WebViewText", &frame).AddComponent<engine::Text>();
  panel.spinner = &scene.CreateNode("WebViewSpinner", &frame);
  panel.spinner->AddComponent<engine::Image>();
  engine::Node& back = scene.CreateNode("BtnWebViewBack", &frame);
  back.AddComponent<engine::BoxHitArea>(engine::Vec2{80, 40});
  back.AddComponent<engine::Image>();
  back.AddComponent<engine::Button>().onClick.Add([&panel] {
    if (engine::WebView* view = panel.CurrentView()) {
      view->GoBack();
    }
  });
  panel.btnBack = &back;
  // Hidden until Update finds a visible view.
  frame.SetActive(false);
  return root;
}

}  // namespace bloomlet::scene
