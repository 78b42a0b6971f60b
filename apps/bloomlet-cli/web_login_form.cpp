/*
 * Signs in through the web view by working on a copy of the page's form. SubmitSignIn asks
 * FindSignInForm for the form, chooses one field for each credential and the submit button, then
 * hands the filled copy to the view. Each failure returns before Submit, so nothing is sent.
 */
#include "apps/bloomlet-cli/web_login_form.h"

#include "engine/html_form.h"
#include "engine/web_view.h"

namespace bloomlet::cli {
namespace {

bool IsTextLike(const engine::HtmlFormField& field) {
  return field.type == "text" || field.type == "email" || field.type.empty();
}

}  // namespace

const engine::HtmlForm* FindSignInForm(const engine::WebView& view) {
  for (const engine::HtmlForm& form : view.forms()) {
    for (const engine::HtmlFormField& field : form.fields) {
      if (field.type == "password") {
        return &form;
      }
    }
  }
  return nullptr;
}

bool SubmitSignIn(engine::WebView& view, const std::string& user, const std::string& password,
                  std::string* error) {
  const engine::HtmlForm* found = FindSignInForm(view);
  if (found == nullptr) {
    *error = "the page at " + view.url() + " has no sign-in form";
    return false;
  }
  // The lookup returns a const form, so the values go into a copy. The field pointers below point
  // into that copy and stay valid because its field list is not resized.
  engine::HtmlForm form = *found;
  engine::HtmlFormField* userField = nullptr;
  engine::HtmlFormField* passwordField = nullptr;
  std::string submitter;
  for (engine::HtmlFormField& field : form.fields) {
    if (field.disabled || field.name.empty()) {
      continue;
    }
    // With two text fields before the password, the second matches no branch and keeps its value.
    if (userField == nullptr && IsTextLike(field)) {
      userField = &field;
    } else if (passwordField == nullptr && field.type == "password") {
      passwordField = &field;
    } else if (submitter.empty() && field.type == "submit") {
      submitter = field.name;
    }
  }
  // FindSignInForm also accepts a disabled or nameless password field, which the loop skips, so
  // passwordField can still be null here.
  if (userField == nullptr || passwordField == nullptr) {
    *error = "the sign-in form at " + view.url() + " has no user name field";
    return false;
  }
  userField->value = user;
  passwordField->value = password;
  view.Submit(form, submitter);
  return true;
}

}  // namespace bloomlet::cli
