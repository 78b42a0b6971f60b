#pragma once

// The in-app web view of the two web logins (the publisher's login page and
// the Facebook page) as scene objects. Node names, unique in the scene:
//
//   LoginWebView            LoginWebViewPanel (always active)
//     WebViewFrame          shown while a login page is open
//       Shade, Bar, Page
//       WebViewUrl          Text: the page's address
//       WebViewText         Text: the page's visible text beside its form
//       WebViewSpinner      shown while a page loads
//       BtnWebViewBack      Button "< Back": the page before (when the view
//                           allows it and there is one)
//       BtnWebViewClose     Button "Close": back to the login screen
//       WebForm             WebFormPanel: the page's form as widgets
//
// A script or front end reads the page and fills and submits its forms
// through CurrentView().

#include "engine/component.h"

namespace bloomlet::engine {
class Node;
class Text;
class WebView;
}  // namespace bloomlet::engine

namespace bloomlet::scene {

class LoginWebViewPanel : public engine::Component {
 public:
  engine::Node* frame = nullptr;
  engine::Text* txtUrl = nullptr;
  engine::Text* txtPage = nullptr;
  engine::Node* spinner = nullptr;
  engine::Node* btnBack = nullptr;

  // The open login page of the web login or the Facebook login; null when
  // none is open.
  engine::WebView* CurrentView() const;
  // Closes the open login page; the login screen shows again.
  void Close() const;
  void Update() override;
};

engine::Node& BuildLoginWebView(engine::Node& parent);

}  // namespace bloomlet::scene
