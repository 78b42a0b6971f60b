/*
 * Edits the controls of a parsed form in place and turns them into the pairs to send. Set and
 * SetChecked locate a control through Find, and a refused change leaves the form as it was.
 * Submission only reads that state, so the same form can be submitted again with another button.
 */
#include "engine/html_form.h"

#include <algorithm>

namespace bloomlet::engine {

namespace {

bool IsCheckable(const HtmlFormField& field) {
  return field.type == "checkbox" || field.type == "radio";
}

bool IsButton(const HtmlFormField& field) {
  return field.type == "submit" || field.type == "button" || field.type == "image" ||
         field.type == "reset";
}

}  // namespace

HtmlFormField* HtmlForm::Find(std::string_view fieldName) {
  const auto it = std::find_if(fields.begin(), fields.end(),
                               [fieldName](const HtmlFormField& f) { return f.name == fieldName; });
  // The pointer goes into `fields`, so adding or removing fields makes it invalid. With duplicate
  // names the first in document order wins.
  return it == fields.end() ? nullptr : &*it;
}

const HtmlFormField* HtmlForm::Find(std::string_view fieldName) const {
  return const_cast<HtmlForm*>(this)->Find(fieldName);
}

bool HtmlForm::Set(std::string_view fieldName, std::string_view value) {
  HtmlFormField* const field = Find(fieldName);
  if (field == nullptr || IsButton(*field) || field->type == "checkbox") {
    return false;
  }
  if (field->type == "radio") {
    // The match is sought before anything is unchecked, so an unknown value keeps the old choice.
    // With radios S (checked) and M, "M" moves the check, while "L" returns false and S stays
    // checked.
    const auto match = std::find_if(fields.begin(), fields.end(), [&](const HtmlFormField& f) {
      return f.name == fieldName && f.type == "radio" && f.value == value;
    });
    if (match == fields.end()) {
      return false;
    }
    for (HtmlFormField& other : fields) {
      if (other.name == fieldName && other.type == "radio") {
        // Comparing addresses rather than values leaves one button checked even when two share a
        // value.
        other.checked = &other == &*match;
      }
    }
    return true;
  }
  if (field->type == "select" &&
      std::find(field->options.begin(), field->options.end(), value) == field->options.end()) {
    return false;
  }
  field->value = std::string(value);
  return true;
}

bool HtmlForm::SetChecked(std::string_view fieldName, bool checked) {
  HtmlFormField* const field = Find(fieldName);
  if (field == nullptr || field->type != "checkbox") {
    return false;
  }
  field->checked = checked;
  return true;
}

HttpFields HtmlForm::Submission(std::string_view submitter) const {
  HttpFields submitted;
  bool submitterUsed = false;
  for (const HtmlFormField& field : fields) {
    if (field.name.empty() || field.disabled || field.type == "file" || field.type == "reset") {
      continue;
    }
    if (IsCheckable(field) && !field.checked) {
      continue;
    }
    if (IsButton(field)) {
      // One press sends one button: later buttons of the same name are skipped.
      if (submitterUsed || submitter.empty() || field.name != submitter) {
        continue;
      }
      submitterUsed = true;
      if (field.type == "image") {
        // The spot clicked on the picture; a script clicks its corner.
        submitted.emplace_back(field.name + ".x", "0");
        submitted.emplace_back(field.name + ".y", "0");
        // An image named "map" sends map.x and map.y but no plain "map" pair.
        continue;
      }
    }
    submitted.emplace_back(field.name, field.value);
  }
  return submitted;
}

}  // namespace bloomlet::engine
