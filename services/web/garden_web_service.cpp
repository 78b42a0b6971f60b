#include "services/web/garden_web_service.h"

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "base/hex.h"
#include "base/log.h"
#include "services/relay/membership.h"
#include "services/web/relay_text.h"
#include "services/web/web_support.h"

namespace bloomlet::services {
namespace {

using nlohmann::json;

constexpr const char* kInvalidRequest = "Invalid request.";
// Nine digits reach 999,999,999 at most, which fits a 32-bit int, so std::stoi cannot go out of
// range; ten digits could.
constexpr std::size_t kMaxVersionDigits = 9;
constexpr std::size_t kMaxCodeLength = 64;

// Starts with each field at a neutral value, so a refusal has the same shape as a success and
// handlers overwrite just what they know.
json RelayRecord(bool error, const std::string& message) {
  return {{"error", error},  {"message", message}, {"data", ""},
          {"servertype", 0}, {"session", ""},      {"vip_expiry", 0}};
}

// The client ignores replies whose status is not a success, so a refusal is a
// success whose record carries the error for the user to read.
void Malformed(httplib::Response& response, const httplib::Request& request, const std::string& why,
               const json& record = RelayRecord(true, kInvalidRequest)) {
  WebSupport::LogRefusal(GardenWebService::kName, request, why);
  WebSupport::ReplySealed(response, 200, record);
}

constexpr const char* kDiskFull = "The server's disk is full. Please try again later.";
constexpr const char* kStoreFailed =
    "The server could not complete the request. Please try again later.";

// A failure of the database is answered, like every refusal, as a record the
// client shows.
httplib::Server::Handler Guarded(httplib::Server::Handler handler) {
  return
      [handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
        try {
          handler(request, response);
        } catch (const StoreError& failure) {
          Log::Error(std::string("[") + GardenWebService::kName + "] " + request.path +
                     " failed: " + failure.what());
          WebSupport::ReplySealed(response, 200,
                                  RelayRecord(true, failure.DiskFull() ? kDiskFull : kStoreFailed));
        }
      };
}

// The account of `userName`; none, with the refusal sent, when there is none.
std::optional<Account> FindAccountOrRefuse(const Store& store, std::string_view userName,
                                           httplib::Response& response) {
  auto account = store.Accounts().FindByName(userName);
  if (!account) {
    WebSupport::ReplySealed(response, 200, RelayRecord(true, MembershipTexts::kUnknownAccount));
  }
  return account;
}

std::uint32_t WireExpiry(UnixSeconds expiry) {
  // Clamps instead of wrapping: a negative expiry becomes 0, and 5,000,000,000 becomes
  // 4,294,967,295 where a bare cast would give 705,032,704.
  return expiry <= 0 ? 0u : static_cast<std::uint32_t>(std::min<UnixSeconds>(expiry, UINT32_MAX));
}

}  // namespace

GardenWebService::GardenWebService(Store& store, RelayGate& relay, GardenWebOptions options)
    : store_(store), relay_(relay), options_(std::move(options)) {}

void GardenWebService::Register(httplib::Server& server) {
  server.Get(
      "/authenticate.php",
      Guarded([this](const httplib::Request& request, httplib::Response& response) {
        const auto refusal = [](const std::string& message) {
          return json{{"error", true}, {"message", message}};
        };
        std::string why;
        const auto version = WebSupport::Parameter(request, "version", kMaxVersionDigits, &why);
        if (!version || !WebSupport::IsDecimal(*version, kMaxVersionDigits)) {
          Malformed(response, request, version ? "the version is not a number" : why,
                    refusal("Invalid client version."));
          return;
        }
        if (const auto notice = store_.GetSetting(ServiceSettings::kMaintenance)) {
          WebSupport::ReplySealed(response, 200, refusal("Server Maintenance. " + *notice));
          return;
        }
        if (std::stoi(*version) < options_.minimumClientVersion) {
          WebSupport::ReplySealed(
              response, 200,
              refusal("This version of Bloomlet is no longer supported. Please update the app."));
          return;
        }
        const ServerDirectory& directory = options_.directory;
        const json record = {{"error", false},
                             {"message", ""},
                             {"GM_RELAY_SERVER_IP", directory.relayHost},
                             {"GM_RELAY_SERVER_PORT", directory.relayPort},
                             {"GM_LS_SERVER_IP", directory.loginHost},
                             {"GM_LS_SERVER_PORT", directory.loginPort},
                             {"GM_LS_SERVER_VERSION", directory.loginServerVersion},
                             {"GM_GS_SERVER_PORT", directory.gameServerPort}};
        WebSupport::ReplySealed(response, 200, record);
      }));

  server.Get(
      "/session.php", Guarded([this](const httplib::Request& request, httplib::Response& response) {
        std::string why;
        const auto text = WebSupport::OpenParameter(request, "data", &why);
        if (!text) {
          Malformed(response, request, why);
          return;
        }
        const std::optional<RelayText> relayText = RelayText::Parse(*text, &why);
        if (!relayText) {
          Malformed(response, request, why);
          return;
        }
        const RelayTarget target = relayText->target;
        const RelayOutcome outcome = relay_.Relay(target, relayText->request, relayText->session);
        json record = RelayRecord(!outcome.accepted, outcome.message);
        record["servertype"] = static_cast<int>(target);
        if (outcome.accepted) {
          record["data"] = HexEncode(outcome.bytes);
          record["session"] = outcome.session;
          record["vip_expiry"] = WireExpiry(outcome.vipExpiry);
        } else {
          WebSupport::LogRefusal(kName, request, "relay refused: " + outcome.message);
        }
        WebSupport::ReplySealed(response, 200, record);
      }));

  server.Get("/verify.php",
             Guarded([this](const httplib::Request& request, httplib::Response& response) {
               std::string why;
               const auto text = WebSupport::OpenParameter(request, "data", &why);
               const auto loginId = text ? LoginId::Parse(*text) : std::nullopt;
               if (!loginId) {
                 Malformed(response, request, text ? "not a login id" : why);
                 return;
               }
               const auto account = FindAccountOrRefuse(store_, loginId->userName, response);
               if (!account) {
                 return;
               }
               json record = RelayRecord(false, "");
               switch (CheckMembership(*account, store_.Now())) {
                 case MembershipStatus::kBanned:
                   record = RelayRecord(true, MembershipTexts::kBanned);
                   break;
                 case MembershipStatus::kNoVip:
                   record = RelayRecord(true, MembershipTexts::kNoVip);
                   break;
                 case MembershipStatus::kActive:
                   break;
               }
               record["vip_expiry"] = WireExpiry(account->vipExpiry);
               WebSupport::ReplySealed(response, 200, record);
             }));

  server.Get(
      "/redeemvip.php",
      Guarded([this](const httplib::Request& request, httplib::Response& response) {
        std::string why;
        const auto text = WebSupport::OpenParameter(request, "data", &why);
        const auto cut = text ? text->find('~') : std::string::npos;
        const auto loginId =
            cut != std::string::npos ? LoginId::Parse(text->substr(0, cut)) : std::nullopt;
        const std::string code = cut != std::string::npos ? text->substr(cut + 1) : std::string();
        if (!loginId || code.empty() || code.size() > kMaxCodeLength ||
            code.find('~') != std::string::npos) {
          Malformed(response, request, text ? "not login id~code" : why);
          return;
        }
        const auto account = FindAccountOrRefuse(store_, loginId->userName, response);
        if (!account) {
          return;
        }
        if (account->banned) {
          WebSupport::ReplySealed(response, 200, RelayRecord(true, MembershipTexts::kBanned));
          return;
        }
        const RedeemResult result = store_.Accounts().RedeemVipCode(account->userSN, code);
        json record;
        switch (result.outcome) {
          case RedeemOutcome::kRedeemed:
            record = RelayRecord(false, MembershipTexts::Activated(result.days));
            break;
          case RedeemOutcome::kAlreadyRedeemed:
            record = RelayRecord(true, MembershipTexts::kUsedCode);
            break;
          case RedeemOutcome::kUnknownCode:
            record = RelayRecord(true, MembershipTexts::kInvalidCode);
            break;
          case RedeemOutcome::kUnknownAccount:
            record = RelayRecord(true, MembershipTexts::kUnknownAccount);
            break;
        }
        if (result.outcome != RedeemOutcome::kRedeemed) {
          WebSupport::LogRefusal(kName, request,
                                 "redemption refused: " + record["message"].get<std::string>());
        }
        record["vip_expiry"] = WireExpiry(result.vipExpiry);
        WebSupport::ReplySealed(response, 200, record);
      }));

  server.Get("/analytics.php",
             Guarded([this](const httplib::Request& request, httplib::Response& response) {
               std::string why;
               const auto userSN = WebSupport::OpenParameter(request, "data1", &why);
               const auto userName =
                   userSN ? WebSupport::OpenParameter(request, "data2", &why) : std::nullopt;
               if (!userSN || !userName) {
                 Malformed(response, request, why);
                 return;
               }
               if (!WebSupport::IsDecimal(*userSN, 10) || userName->size() > 64) {
                 Malformed(response, request, "not a user serial number and name");
                 return;
               }
               store_.RecordAnalytics(*userSN, *userName);
               WebSupport::ReplySealed(response, 200, json{{"error", false}, {"message", ""}});
             }));
}

}  // namespace bloomlet::services
