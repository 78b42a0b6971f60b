#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/http_url.h"

namespace bloomlet::engine {

// One control of a form: input (its type: "text", "password", "hidden",
// "checkbox", "radio", "submit", ...), "textarea", "select" or "button".
struct HtmlFormField {
  std::string name;
  std::string type;
  std::string value;
  // Checkbox and radio state.
  bool checked = false;
  bool disabled = false;
  // The values a select offers, in order.
  std::vector<std::string> options;
  // What a person reads for it: a text field's label (its <label>, else its
  // placeholder, else the text just before it); a button's caption.
  std::string label;
};

// A form as the page wrote it. Change the fields like a person filling it in
// and hand the form to the web view to submit.
struct HtmlForm {
  std::string id;
  std::string name;
  // As written; empty means the page's own address.
  std::string action;
  // "get" or "post".
  std::string method = "get";
  std::vector<HtmlFormField> fields;

  HtmlFormField* Find(std::string_view fieldName);
  const HtmlFormField* Find(std::string_view fieldName) const;

  // Types into a text-like field or textarea, picks a select's option, or
  // checks the radio button of that name with that value (the others of the
  // group uncheck). False when there is no such field or choice.
  bool Set(std::string_view fieldName, std::string_view value);
  // Ticks or clears a checkbox. False when there is no such checkbox.
  bool SetChecked(std::string_view fieldName, bool checked);

  // The name/value pairs a browser sends, in document order: named, enabled
  // controls; checkboxes and radios only when checked; buttons only when
  // `submitter` names the one pressed; file and reset controls never.
  HttpFields Submission(std::string_view submitter = {}) const;
};

}  // namespace bloomlet::engine
