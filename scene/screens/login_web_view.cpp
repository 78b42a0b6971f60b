/*
 * Mirrors, in canvas widgets, the web view of whichever login manager has one. Update polls that
 * view and copies its address, text, spinner and back state, so nothing has to notify the panel.
 * Clicks go the other way: Back to the view, Close to the manager that owns it. CurrentView and
 * Close must ask the managers in the same order, or Close could shut a view other than the one on
 * display.
 */
#include "scene/screens/login_web_view.h"

#include "access/login_server_manager.h"
#include "access/login_web_manager.h"
#include "engine/button.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "engine/web_view.h"
#include "scene/screens/canvas_style.h"
#include "scene/screens/web_form_panel.h"

namespace bloomlet::scene {

// The web login's view wins when both managers have one. The result may be null and is looked up
// afresh for each use instead of being stored.
engine::WebView* LoginWebViewPanel::CurrentView() const {
  if (auto* web = access::LoginWebManager::Instance(scene()); web != nullptr && web->webView()) {
    return web->webView();
  }
  if (auto* login = access::LoginServerManager::Instance(scene())) {
    return login->webView();
  }
  return nullptr;
}

void LoginWebViewPanel::Close() const {
  if (auto* web = access::LoginWebManager::Instance(scene()); web != nullptr && web->webView()) {
    web->CloseWebView();
    // One press closes one view: if both managers have one, the login server's stays and can be
    // shown by the next Update.
    return;
  }
  if (auto* login = access::LoginServerManager::Instance(scene()); login && login->webView()) {
    login->CloseWebView();
  }
}

void LoginWebViewPanel::Update() {
  engine::WebView* view = CurrentView();
  const bool shown = view != nullptr && view->visible();
  if (frame != nullptr && frame->activeSelf() != shown) {
    frame->SetActive(shown);
  }
  // While hidden, the widgets keep their last contents; they are refreshed once a view is visible
  // again.
  if (!shown) {
    return;
  }
  if (txtUrl != nullptr && txtUrl->text() != view->url()) {
    txtUrl->SetText(view->url());
  }
  // During loading the previous page's text stays up.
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
  // Delays waking until the panel's pointers are filled in.
  const auto batch = scene.DeferAwake();
  engine::Node& root = AddNode(parent, "LoginWebView", kCanvasCentre);
  auto& panel = root.AddComponent<LoginWebViewPanel>();
  engine::Node& frame = AddNode(root, "WebViewFrame");
  AddBackdrop(frame, "Page", {0, -20}, {1200, 640}, nullptr, kPage);
  AddBackdrop(frame, "Bar", {0, 330}, {kCanvasWidth, 60}, "Sprites/UI/bar");
  AddShade(frame);
  panel.frame = &frame;
  panel.txtUrl =
      &AddText(frame, "WebViewUrl", {-500, 330}, {16, kLabel, engine::Text::Alignment::Left});
  panel.txtPage =
      &AddText(frame, "WebViewText", {0, 210}, {20, kInk, engine::Text::Alignment::Center, 1080});
  panel.spinner = &AddSpinner(frame, "WebViewSpinner", {0, 0});
  engine::Button& back =
      AddButton(frame, "BtnWebViewBack", {-575, 330}, Fitted({110, 40}, Look::Blue), "< Back");
  back.onClick.Add([&panel] {
    if (engine::WebView* view = panel.CurrentView()) {
      view->GoBack();
    }
  });
  panel.btnBack = &back.node();
  engine::Button& close =
      AddButton(frame, "BtnWebViewClose", {575, 330}, Fitted({110, 40}, Look::Primary), "Close");
  close.onClick.Add([&panel] { panel.Close(); });
  AddTooltip(close.node(), "Back to the login screen");
  AddNode(frame, "WebForm", {0, 40}).AddComponent<WebFormPanel>();
  // Only the frame is hidden. The panel sits on the root, which stays active so that Update can
  // show the frame again.
  frame.SetActive(false);
  return root;
}

}  // namespace bloomlet::scene
