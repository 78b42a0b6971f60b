#include "scene/screens/web_form_panel.h"

#include "engine/box_hit_area.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "engine/web_view.h"
#include "scene/screens/canvas_style.h"
#include "scene/screens/login_web_view.h"

namespace bloomlet::scene {
namespace {

constexpr float kRowHeight = 64;
constexpr engine::Vec2 kFieldSize{360, 46};
constexpr float kFieldX = 100;
constexpr float kLabelGap = 16;
constexpr engine::Vec2 kButtonSize{220, 50};

bool IsTyped(const engine::HtmlFormField& field) {
  return field.type == "text" || field.type == "password" || field.type == "email" ||
         field.type == "number" || field.type == "tel" || field.type == "textarea";
}

bool IsSubmit(const engine::HtmlFormField& field) {
  return field.type == "submit" || field.type == "button";
}

}  // namespace

void WebFormPanel::Update() {
  const auto* panel = node().GetComponentInParent<LoginWebViewPanel>();
  engine::WebView* view = panel != nullptr ? panel->CurrentView() : nullptr;
  if (view == nullptr || view->IsLoading()) {
    return;
  }
  if (view->url() == shownUrl_ && view->html() == shownHtml_) {
    return;
  }
  shownUrl_ = view->url();
  shownHtml_ = view->html();
  Rebuild(view->forms().empty() ? nullptr : &view->forms().front());
}

void WebFormPanel::Rebuild(const engine::HtmlForm* form) {
  engine::Scene& s = scene();
  for (engine::Node* child : node().children()) {
    s.Destroy(*child);
  }
  form_ = form != nullptr ? *form : engine::HtmlForm{};
  float y = 0;
  for (const engine::HtmlFormField& field : form_.fields) {
    if (field.disabled) {
      continue;
    }
    if (IsTyped(field)) {
      engine::Node& row = s.CreateNode(field.name, &node());
      row.SetLocalPosition({kFieldX, y, 0});
      row.AddComponent<engine::BoxHitArea>(kFieldSize);
      auto& input = row.AddComponent<engine::InputField>();
      input.SetTextWithoutNotify(field.value);
      if (field.type == "password") {
        input.SetContentType(engine::InputField::ContentType::Password);
      }
      const std::string name = field.name;
      input.onValueChanged.Add([this, name](const std::string& text) { form_.Set(name, text); });
      engine::Node& label = s.CreateNode(field.name + " label", &node());
      // Ends a little before the field, however long it is.
      label.SetLocalPosition({kFieldX - kFieldSize.x / 2 - kLabelGap, y, 0});
      auto& text = label.AddComponent<engine::Text>(field.label.empty() ? field.name : field.label);
      text.SetFontSize(20);
      text.SetColor(kInk);
      text.SetAlignment(engine::Text::Alignment::Right);
      y -= kRowHeight;
    } else if (IsSubmit(field)) {
      engine::Node& row = s.CreateNode(field.name.empty() ? "Submit" : field.name, &node());
      row.SetLocalPosition({0, y - 10, 0});
      row.AddComponent<engine::BoxHitArea>(kButtonSize);
      row.AddComponent<engine::Image>(s.resources().LoadSprite("Sprites/UI/button_rose"));
      auto& label = s.CreateNode("Label", &row)
                        .AddComponent<engine::Text>(field.label.empty() ? std::string("Submit")
                                                                        : field.label);
      label.SetFontSize(22);
      const std::string submitter = field.name;
      row.AddComponent<engine::Button>().onClick.Add([this, submitter] {
        const auto* panel = node().GetComponentInParent<LoginWebViewPanel>();
        if (engine::WebView* view = panel != nullptr ? panel->CurrentView() : nullptr) {
          view->Submit(form_, submitter);
        }
      });
      y -= kRowHeight;
    }
  }
}

}  // namespace bloomlet::scene
