/*
 * Finds the sign-in form among a page's forms, fills a copy of it and submits that copy through
 * the web view. SubmitSignIn drives the rest: FindSignInForm picks the form by its password field
 * and FillSignInForm returns the filled copy with the name of a submit button. If either comes
 * back empty, the attempt ends with an error text and nothing is submitted.
 */
#include "apps/bloomlet-cli/web_login_form.h"

#include "engine/web_view.h"

namespace bloomlet::cli {
namespace {

// A field without a type counts as text, the default HTML gives an input.
bool IsTextLike(const engine::HtmlFormField& field) {
  return field.type == "text" || field.type == "email" || field.type.empty();
}

}  // namespace

const engine::HtmlForm* FindSignInForm(const std::vector<engine::HtmlForm>& forms) {
  for (const engine::HtmlForm& form : forms) {
    for (const engine::HtmlFormField& field : form.fields) {
      if (field.type == "password") {
        return &form;
      }
    }
  }
  return nullptr;
}

const engine::HtmlForm* FindSignInForm(const engine::WebView& view) {
  return FindSignInForm(view.forms());
}

std::optional<FilledSignIn> FillSignInForm(const engine::HtmlForm& form, const std::string& user,
                                           const std::string& password) {
  FilledSignIn filled{form, {}};
  // These point into the copy's field list, which must not grow or shrink until the values are
  // set.
  engine::HtmlFormField* userField = nullptr;
  engine::HtmlFormField* passwordField = nullptr;
  for (engine::HtmlFormField& field : filled.form.fields) {
    // A browser submits neither disabled nor nameless fields, so a value typed there would be
    // lost.
    if (field.disabled || field.name.empty()) {
      continue;
    }
    if (userField == nullptr && IsTextLike(field)) {
      userField = &field;
    } else if (passwordField == nullptr && field.type == "password") {
      passwordField = &field;
    } else if (filled.submitter.empty() && field.type == "submit") {
      filled.submitter = field.name;
    }
  }
  if (userField == nullptr || passwordField == nullptr) {
    return std::nullopt;
  }
  userField->value = user;
  passwordField->value = password;
  return filled;
}

bool SubmitSignIn(engine::WebView& view, const std::string& user, const std::string& password,
                  std::string* error) {
  const engine::HtmlForm* found = FindSignInForm(view);
  if (found == nullptr) {
    *error = "the page at " + view.url() + " has no sign-in form";
    return false;
  }
  const std::optional<FilledSignIn> filled = FillSignInForm(*found, user, password);
  if (!filled) {
    *error = "the sign-in form at " + view.url() + " has no user name field";
    return false;
  }
  view.Submit(filled->form, filled->submitter);
  return true;
}

}  // namespace bloomlet::cli
