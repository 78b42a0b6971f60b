#include "services/web/publisher_portal_service.h"

#include <httplib.h>

#include "services/web/sign_in_form.h"
#include "services/web/web_support.h"

namespace bloomlet::services {
namespace {

constexpr const char* kLoginPath = "/play/games/login.aspx";
constexpr const char* kAckPath = "/play/games/ack_token.aspx";
constexpr const char* kLoginQuery = "?id=facebook&gsid=231";
constexpr const char* kTitle = "Log in with Facebook";
constexpr std::size_t kTicketLength = 32;

// Guards both the GET and the POST of the form. kLoginQuery repeats the same two values in the
// form's action, so the three literals must change together or the posted form would be refused.
bool IsFacebookLogin(const httplib::Request& request) {
  return request.get_param_value("id") == "facebook" && request.get_param_value("gsid") == "231";
}

}  // namespace

PublisherPortalService::PublisherPortalService(Store& store, SignInGuard& guard,
                                               PublisherPortalOptions options)
    : store_(store), guard_(guard), options_(std::move(options)) {}

void PublisherPortalService::Register(httplib::Server& server) {
  SignInForm{.service = kName,
             .path = kLoginPath,
             .action = std::string(kLoginPath) + kLoginQuery,
             .title = kTitle,
             .userLabel = "Email or user name",
             .button = "Log in",
             .accepts = IsFacebookLogin,
             .refusalReason = "not the Facebook login of the garden",
             .refusalBody = "<p>Unknown login.</p>",
             .ticketKind = PageTicketKind::kFacebookLogin,
             .redirectTo = options_.publicBaseUrl + kAckPath + "?ticket="}
      .Register(server, store_, guard_);

  server.Get(kAckPath, [this](const httplib::Request& request, httplib::Response& response) {
    std::string why;
    const auto ticket = WebSupport::Parameter(request, "ticket", kTicketLength, &why);
    const auto userSN =
        ticket ? store_.Tokens().ConsumePageTicket(PageTicketKind::kFacebookLogin, *ticket)
               : std::nullopt;
    const auto account = userSN ? store_.Accounts().Find(*userSN) : std::nullopt;
    if (!account) {
      WebSupport::LogRefusal(kName, request, ticket ? "unknown or used ticket" : why);
      WebSupport::ReplyHtml(
          response, 200,
          WebSupport::Page(kTitle, "<p>This sign-in has expired. Please sign in again.</p>"));
      return;
    }
    const std::string token = store_.Tokens().IssueFacebookToken(account->userSN);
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
