#pragma once

// Finds and fills the sign-in form of a page in the web view, as a person
// types into it: the first text field gets the user name and the password
// field the password.

#include <optional>
#include <string>
#include <vector>

#include "engine/html_form.h"

namespace bloomlet::engine {
class WebView;
}  // namespace bloomlet::engine

namespace bloomlet::cli {

// The first form with a password field; null when none.
const engine::HtmlForm* FindSignInForm(const std::vector<engine::HtmlForm>& forms);
const engine::HtmlForm* FindSignInForm(const engine::WebView& view);

// A sign-in form filled in, and the name of its submit button (empty: none).
struct FilledSignIn {
  engine::HtmlForm form;
  std::string submitter;
};

// `form` with the user name in its first text field and the password in its
// password field; none when it lacks either.
std::optional<FilledSignIn> FillSignInForm(const engine::HtmlForm& form, const std::string& user,
                                           const std::string& password);

// Fills and submits the sign-in form; false, with `error` set, when the page
// has none or it lacks a user name field.
bool SubmitSignIn(engine::WebView& view, const std::string& user, const std::string& password,
                  std::string* error);

}  // namespace bloomlet::cli
