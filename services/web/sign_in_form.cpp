#include "services/web/sign_in_form.h"

#include <httplib.h>

#include <chrono>
#include <memory>
#include <thread>

#include "base/log.h"
#include "services/login_server/sign_in_guard.h"
#include "services/store/store.h"
#include "services/web/web_support.h"

namespace bloomlet::services {
namespace {

constexpr std::size_t kMaxFieldLength = 64;
// Within the HTTPS guard's 10 s for a request.
constexpr auto kLongestWait = std::chrono::seconds(4);
constexpr const char* kTooManyTries =
    "Too many failed sign-ins. Please wait a minute and try again.";
constexpr const char* kDiskFull = "The server's disk is full. Please try again later.";
constexpr const char* kFailed = "The sign-in failed. Please try again later.";

// False, with the refusal sent, for a request that is not meant for `form`.
bool Accepted(const SignInForm& form, const httplib::Request& request,
              httplib::Response& response) {
  if (form.accepts(request)) {
    return true;
  }
  // The title and body come from the form's own fields; refusalBody is passed on as ready markup,
  // unlike the notices in Page, which are escaped.
  WebSupport::LogRefusal(form.service, request, form.refusalReason);
  WebSupport::ReplyHtml(response, 400, WebSupport::Page(form.title, form.refusalBody));
  return false;
}

void CheckSignIn(const SignInForm& form, Store& store, SignInGuard& guard,
                 const httplib::Request& request, httplib::Response& response) {
  std::string why;
  const auto userName = WebSupport::Parameter(request, "username", kMaxFieldLength, &why);
  const auto password =
      userName ? WebSupport::Parameter(request, "password", kMaxFieldLength, &why) : std::nullopt;
  if (!userName || !password || userName->empty() || password->empty()) {
    WebSupport::ReplyHtml(response, 200,
                          form.Page(userName.value_or(""), "Enter your user name and password."));
    return;
  }
  // A slowed-down try waits its turn when the wait is short; a longer one is
  // told to come back, never answered as wrong.
  const auto wait = guard.WaitFor(request.remote_addr, *userName);
  if (wait > kLongestWait) {
    WebSupport::LogRefusal(form.service, request, "too many failed sign-ins");
    WebSupport::ReplyHtml(response, 200, form.Page(*userName, kTooManyTries));
    return;
  }
  std::this_thread::sleep_for(wait);
  const SignInGuard::Result checked = guard.CheckNow(request.remote_addr, *userName, *password);
  if (!checked.failure.empty()) {
    Log::Error(std::string("[") + form.service +
               "] sign-in failed in the store: " + checked.failure);
    WebSupport::ReplyHtml(response, 500,
                          form.Page(*userName, checked.diskFull ? kDiskFull : kFailed));
    return;
  }
  const std::optional<Account>& account = checked.account;
  if (!account) {
    WebSupport::LogRefusal(form.service, request, "wrong user name or password");
    WebSupport::ReplyHtml(response, 200, form.Page(*userName, "Invalid user name or password."));
    return;
  }
  const std::string ticket = store.Tokens().IssuePageTicket(form.ticketKind, account->userSN);
  response.set_redirect(form.redirectTo + ticket, 303);
}

}  // namespace

std::string SignInForm::Page(const std::string& userName, const std::string& notice) const {
  std::string body = "<h1>" + WebSupport::HtmlEscape(title) + "</h1>";
  if (!notice.empty()) {
    body += "<p class=\"error\">" + WebSupport::HtmlEscape(notice) + "</p>";
  }
  // Posts to `action` and not to `path`, because the action also carries the query values that
  // `accepts` tests.
  body += "<form method=\"post\" action=\"" + WebSupport::HtmlEscape(action) + "\">";
  body += "<label>" + WebSupport::HtmlEscape(userLabel) +
          " <input type=\"text\" name=\"username\" value=\"" + WebSupport::HtmlEscape(userName) +
          "\"></label>";
  body += "<label>Password <input type=\"password\" name=\"password\"></label>";
  body += "<button type=\"submit\">" + WebSupport::HtmlEscape(button) + "</button></form>";
  return WebSupport::Page(title, body);
}

void SignInForm::Register(httplib::Server& server, Store& store, SignInGuard& guard) const {
  const auto form = std::make_shared<const SignInForm>(*this);
  server.Get(path, [form](const httplib::Request& request, httplib::Response& response) {
    if (Accepted(*form, request, response)) {
      WebSupport::ReplyHtml(response, 200, form->Page("", ""));
    }
  });
  server.Post(path,
              [form, &store, &guard](const httplib::Request& request, httplib::Response& response) {
                if (Accepted(*form, request, response)) {
                  CheckSignIn(*form, store, guard, request, response);
                }
              });
}

}  // namespace bloomlet::services
