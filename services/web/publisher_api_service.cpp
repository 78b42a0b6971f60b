#include "services/web/publisher_api_service.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "base/hex.h"
#include "base/log.h"
#include "net/helper.h"
#include "services/relay/membership.h"
#include "services/web/sign_in_form.h"
#include "services/web/web_support.h"

namespace bloomlet::services {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxFieldLength = 64;
constexpr std::size_t kSessionKeyLength = 32;

// Outcome codes of the login, PIN and account data replies.
struct Code {
  // The code is text because the record carries error_code as a JSON string. An empty message is
  // either sent as it is or replaced through the two-argument Record.
  const char* code;
  const char* message;
};
constexpr Code kOk{"0", ""};
constexpr Code kSuspended{"1", "Account suspended."};
constexpr Code kNoCouple{"2", "No couple found for this account."};
constexpr Code kBadPinFormat{"3", "The second PIN has six digits."};
constexpr Code kInvalidRequest{"4", "Invalid request."};
constexpr Code kWrongPin{"5", "Invalid Pin."};
constexpr Code kNoGameSession{"6", "No game session. Log in to Danzora on the PC."};
constexpr Code kSessionExpired{"7", "Session expired."};
constexpr Code kMaintenance{"8", ""};
constexpr Code kPinNotConfigured{"9", "No second PIN configured."};
constexpr Code kPinBlocked{"10", "Second PIN blocked."};
constexpr Code kGameSessionEnded{"11", "The game session ended. Log in to Danzora on the PC."};
constexpr Code kNoVip{"96", "No VIP membership."};
constexpr Code kAccountGone{"97", "The account of this session no longer exists."};
constexpr Code kPinNotVerified{"98", "The second PIN of this session is not verified."};
constexpr Code kInternal{"99", "Internal error."};
constexpr const char* kDiskFull = "The server's disk is full. Please try again later.";

json Record(const Code& code, const std::string& message) {
  return {{"error_code", code.code}, {"message", message}};
}

json Record(const Code& code) {
  return Record(code, code.message);
}

}  // namespace

PublisherApiService::PublisherApiService(Store& store, SignInGuard& guard,
                                         PublisherApiOptions options)
    : store_(store), guard_(guard), options_(std::move(options)) {}

void PublisherApiService::Register(httplib::Server& server) {
  const std::string envStart = std::string(kPath) + "envstart.php";
  SignInForm{.service = kName,
             .path = envStart,
             .action = envStart + "?appver=" + kAppVersion,
             .title = "Danzora account sign-in",
             .userLabel = "User name",
             .button = "Sign in",
             .accepts =
                 [](const httplib::Request& request) {
                   return request.get_param_value("appver") == kAppVersion;
                 },
             .refusalReason = "unsupported app version",
             .refusalBody = "<p>Unsupported app version.</p>",
             .ticketKind = PageTicketKind::kWebLogin,
             .redirectTo = options_.publicBaseUrl + kPath + "request.php?action=0&ticket="}
      .Register(server, store_, guard_);

  server.Get(std::string(kPath) + "request.php", [this](const httplib::Request& request,
                                                        httplib::Response& response) {
    const std::string action = request.get_param_value("action");
    json record;
    try {
      if (action == "0") {
        record = LoginResult(request);
      } else if (action == "1") {
        record = CheckPin(request);
      } else if (action == "2") {
        record = AccountData(request);
      } else {
        record = Record(kInvalidRequest);
      }
    } catch (const StoreError& failure) {
      Log::Error(std::string("[") + kName + "] request.php failed: " + failure.what());
      record = failure.DiskFull() ? Record(kInternal, kDiskFull) : Record(kInternal);
    } catch (const std::exception& failure) {
      Log::Error(std::string("[") + kName + "] request.php failed: " + failure.what());
      record = Record(kInternal);
    }
    const std::string code = record["error_code"].get<std::string>();
    if (code != kOk.code) {
      WebSupport::LogRefusal(kName, request, "action " + action + " answered code " + code);
    }
    if (action == "0") {
      // The web view reads this page's text.
      WebSupport::ReplyHtml(response, 200,
                            "<html><body>" + WebSupport::Seal(record) + "</body></html>");
    } else {
      WebSupport::ReplySealed(response, 200, record);
    }
  });
}

json PublisherApiService::LoginResult(const httplib::Request& request) {
  if (const auto notice = store_.GetSetting(ServiceSettings::kMaintenance)) {
    return Record(kMaintenance, *notice);
  }
  std::string why;
  const auto ticket = WebSupport::Parameter(request, "ticket", kSessionKeyLength, &why);
  if (!ticket) {
    return Record(kInvalidRequest);
  }
  const auto userSN = store_.Tokens().ConsumePageTicket(PageTicketKind::kWebLogin, *ticket);
  if (!userSN) {
    return Record(kSessionExpired, "This sign-in has expired. Please sign in again.");
  }
  const auto account = store_.Accounts().Find(*userSN);
  if (!account) {
    return Record(kAccountGone);
  }
  if (account->banned) {
    return Record(kSuspended);
  }
  json record = Record(kOk);
  record["session_key"] = store_.Tokens().OpenWebSession(account->userSN);
  return record;
}

std::optional<json> PublisherApiService::Resolve(const httplib::Request& request, Stage stage,
                                                 std::string& sessionKey, Account& account,
                                                 Couple& couple) {
  std::string why;
  const auto key = WebSupport::Parameter(request, "sessionkey", kSessionKeyLength, &why);
  if (request.get_param_value("appver") != kAppVersion || !key || key->empty()) {
    return Record(kInvalidRequest);
  }
  if (const auto notice = store_.GetSetting(ServiceSettings::kMaintenance)) {
    return Record(kMaintenance, *notice);
  }
  const auto session = store_.Tokens().FindWebSession(*key);
  if (!session) {
    return Record(kSessionExpired);
  }
  const auto found = store_.Accounts().Find(session->userSN);
  if (!found) {
    return Record(kAccountGone);
  }
  if (stage == Stage::kAccountData && !session->pinVerified) {
    return Record(kPinNotVerified);
  }
  if (found->banned) {
    return Record(kSuspended);
  }
  const auto foundCouple = store_.Accounts().FindCoupleOf(found->userSN);
  if (!foundCouple) {
    return Record(kNoCouple);
  }
  const UnixSeconds now = store_.Now();
  if (found->gameSessionExpiry <= now) {
    return Record(stage == Stage::kPin ? kNoGameSession : kGameSessionEnded);
  }
  if (CheckMembership(*found, now) != MembershipStatus::kActive) {
    return Record(kNoVip);
  }
  sessionKey = *key;
  account = *found;
  couple = *foundCouple;
  return std::nullopt;
}

json PublisherApiService::CheckPin(const httplib::Request& request) {
  std::string sessionKey;
  Account account;
  Couple couple;
  if (auto refusal = Resolve(request, Stage::kPin, sessionKey, account, couple)) {
    return *refusal;
  }
  if (!account.hasPin) {
    return Record(kPinNotConfigured);
  }
  if (account.pinBlocked) {
    return Record(kPinBlocked);
  }
  std::string why;
  const auto pin = WebSupport::Parameter(request, "userpin", kMaxFieldLength, &why);
  if (!pin || pin->size() != 6 || !WebSupport::IsDecimal(*pin, 6)) {
    return Record(kBadPinFormat);
  }
  const PinCheck check = store_.Accounts().CheckPin(account.userSN, *pin);
  switch (check.outcome) {
    case PinOutcome::kAccepted:
      store_.Tokens().SetWebSessionPinVerified(sessionKey, true);
      return Record(kOk);
    case PinOutcome::kWrong:
      return Record(kWrongPin, "Invalid Pin. " + std::to_string(check.attemptsLeft) +
                                   (check.attemptsLeft == 1 ? " try" : " tries") + " left.");
    case PinOutcome::kBlocked:
      return Record(kPinBlocked);
    case PinOutcome::kNotConfigured:
      return Record(kPinNotConfigured);
    case PinOutcome::kUnknownAccount:
      return Record(kAccountGone);
  }
  return Record(kInternal);
}

json PublisherApiService::AccountData(const httplib::Request& request) {
  std::string sessionKey;
  Account account;
  Couple couple;
  if (auto refusal = Resolve(request, Stage::kAccountData, sessionKey, account, couple)) {
    return *refusal;
  }
  // Each verified PIN fetches the account data once.
  store_.Tokens().SetWebSessionPinVerified(sessionKey, false);
  const std::uint32_t ccuKey = store_.Tokens().IssueCcuKey(account.userSN);
  const Bytes nick = net::Helper::ConvertToThaiString(account.gameName);
  json record = Record(kOk);
  record["usersn"] = std::to_string(account.userSN);
  record["ccukey"] = std::to_string(ccuKey);
  record["username"] = account.gameName;
  record["usergender"] = account.gender == Gender::Male ? "M" : "F";
  record["userexp"] = std::to_string(account.exp);
  record["userlevel"] = std::to_string(account.level);
  record["weddingsn"] = std::to_string(couple.weddingSN);
  record["couplelevel"] = std::to_string(couple.coupleLevel);
  record["coupleexp"] = std::to_string(couple.coupleExp);
  record["server_ip"] = options_.gardenHost;
  record["server_port"] = std::to_string(options_.gardenPort);
  record["userden"] = std::to_string(account.wallet.den);
  record["usercash"] = std::to_string(account.wallet.cash);
  record["usernick_hex"] = HexEncode(nick);
  record["usernick_size"] = std::to_string(nick.size());
  record["expiryunix"] = static_cast<double>(account.vipExpiry);
  return record;
}

}  // namespace bloomlet::services
