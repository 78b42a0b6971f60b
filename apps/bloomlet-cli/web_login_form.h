#pragma once

// Finds and fills the sign-in form of a page in the web view, as a person
// types into it: the first text field gets the user name and the password
// field the password.

#include <string>

namespace bloomlet::engine {
class WebView;
struct HtmlForm;
}  // namespace bloomlet::engine

namespace bloomlet::cli {

// The first form of the page with a password field; null when none.
const engine::HtmlForm* FindSignInForm(const engine::WebView& view);

// Fills and submits the sign-in form; false, with `error` set, when the page
// has none or it lacks a user name field.
bool SubmitSignIn(engine::WebView& view, const std::string& user, const std::string& password,
                  std::string* error);

}  // namespace bloomlet::cli
