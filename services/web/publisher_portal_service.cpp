#include "services/web/publisher_portal_service.h"

#include <httplib.h>

#include "services/web/web_support.h"

namespace bloomlet::services {
namespace {

constexpr const char* kLoginPath = "/play/games/login.aspx";
constexpr const char* kAckPath = "/play/games/ack_token.aspx";
constexpr const char* kLoginQuery = "?id=facebook&gsid=231";
constexpr const char* kTitle = "Log in with Facebook";
constexpr std::size_t kMaxFieldLength = 64;
constexpr std::size_t kTicketLength = 32;

bool IsFacebookLogin(const httplib::Request& request) {
  return request.get_param_value("id") == "facebook" && request.get_param_value("gsid") == "231";
}

std::string LoginForm(const std::string& userName, const std::string& notice) {
  std::string body = "<h1>" + WebSupport::HtmlEscape(kTitle) + "</h1>";
  if (!notice.empty()) {
    body += "<p class=\"error\">" + WebSupport::HtmlEscape(notice) + "</p>";
  }
  body +=
      std::string("<form method=\"post\" action=\"") + kLoginPath + "?id=facebook&amp;gsid=231\">";
  body += "<label>Email or user name <input type=\"text\" name=\"username\" value=\"" +
          WebSupport::HtmlEscape(userName) + "\"></label>";
  body += "<label>Password <input type=\"password\" name=\"password\"></label>";
  body += "<button type=\"submit\">Log in</button></form>";
  return WebSupport::Page(kTitle, body);
}

}  // namespace

PublisherPortalService::PublisherPortalService(Store& store, PublisherPortalOptions options)
    : store_(store), options_(std::move(options)) {}

void PublisherPortalService::Register(httplib::Server& server) {
  server.Get(kLoginPath, [](const httplib::Request& request, httplib::Response& response) {
    if (!IsFacebookLogin(request)) {
      WebSupport::LogRefusal(kName, request, "not the Facebook login of the garden");
      WebSupport::ReplyHtml(response, 400, WebSupport::Page(kTitle, "<p>Unknown login.</p>"));
      return;
    }
    WebSupport::ReplyHtml(response, 200, LoginForm("", ""));
  });

  server.Post(kLoginPath, [this](const httplib::Request& request, httplib::Response& response) {
    if (!IsFacebookLogin(request)) {
      WebSupport::LogRefusal(kName, request, "not the Facebook login of the garden");
      WebSupport::ReplyHtml(response, 400, WebSupport::Page(kTitle, "<p>Unknown login.</p>"));
      return;
    }
    std::string why;
    const auto userName = WebSupport::Parameter(request, "username", kMaxFieldLength, &why);
    const auto password =
        userName ? WebSupport::Parameter(request, "password", kMaxFieldLength, &why) : std::nullopt;
    if (!userName || !password || userName->empty() || password->empty()) {
      WebSupport::ReplyHtml(response, 200,
                            LoginForm(userName.value_or(""), "Enter your user name and password."));
      return;
    }
    const auto account = store_.CheckPassword(*userName, *password);
    if (!account) {
      WebSupport::LogRefusal(kName, request, "wrong user name or password");
      WebSupport::ReplyHtml(response, 200, LoginForm(*userName, "Invalid user name or password."));
      return;
    }
    const std::string ticket =
        store_.IssuePageTicket(PageTicketKind::kFacebookLogin, account->userSN);
    response.set_redirect(options_.publicBaseUrl + kAckPath + "?ticket=" + ticket, 303);
  });

  server.Get(kAckPath, [this](const httplib::Request& request, httplib::Response& response) {
    std::string why;
    const auto ticket = WebSupport::Parameter(request, "ticket", kTicketLength, &why);
    const auto userSN =
        ticket ? store_.ConsumePageTicket(PageTicketKind::kFacebookLogin, *ticket) : std::nullopt;
    const auto account = userSN ? store_.FindAccount(*userSN) : std::nullopt;
    if (!account) {
      WebSupport::LogRefusal(kName, request, ticket ? "unknown or used ticket" : why);
      WebSupport::ReplyHtml(
          response, 200,
          WebSupport::Page(kTitle, "<p>This sign-in has expired. Please sign in again.</p>"));
      return;
    }
    const std::string token = store_.IssueFacebookToken(account->userSN);
    WebSupport::ReplyHtml(
        response, 200,
        "<html><head></head><body>INFB|" + account->userName + "|" + token + "</body></html>");
  });

  server.Get(kVipPage, [](const httplib::Request&, httplib::Response& response) {
    WebSupport::ReplyHtml(
        response, 200,
        WebSupport::Page("Bloomlet VIP",
                         "<h1>Bloomlet VIP</h1><p>Bloomlet needs a VIP membership. VIP codes "
                         "come from the game's administrators; redeem one on the VIP screen "
                         "of the garden.</p>"));
  });
}

}  // namespace bloomlet::services
