#pragma once

// The first form of the open login page as widgets under this node: a
// labelled input field per text or password control (the control's name is
// the node's name) and a button per submit control; the button submits the
// form through the web view, as a browser does. Rebuilt whenever a new page
// has arrived.

#include <string>

#include "engine/component.h"
#include "engine/html_form.h"

namespace bloomlet::scene {

class WebFormPanel : public engine::Component {
 public:
  void Update() override;
  const engine::HtmlForm& form() const { return form_; }

 private:
  void Rebuild(const engine::HtmlForm* form);
  engine::HtmlForm form_;
  std::string shownUrl_;
  std::string shownHtml_;
};

}  // namespace bloomlet::scene
