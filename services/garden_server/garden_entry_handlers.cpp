/*
 * Takes a connection from login to a loaded garden, and answers the clock and slot machine
 * queries. The steps build on each other through the session: login sets the stage and the user,
 * the couple request stores the wedding SN, and loading accepts only that SN before the session
 * enters the garden. Requests that show the daily counters first refresh them and save the result,
 * so the client is not shown counters that the store failed to take.
 */
#include "services/garden_server/garden_entry_handlers.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "garden_wire/entry_messages.h"
#include "garden_wire/mark_bank_gacha_messages.h"
#include "services/garden_server/garden_messages.h"
#include "services/garden_server/garden_results.h"
#include "services/garden_server/garden_server.h"

namespace bloomlet::services {
namespace {

namespace LoginResult {
constexpr std::uint8_t UnknownUser = 2;
constexpr std::uint8_t Banned = 6;
constexpr std::uint8_t SessionExpired = 8;
constexpr std::uint8_t NoVip = 9;
}  // namespace LoginResult

// Codes belong to their request: 3 tells a couple request that the name is wrong, and a load
// request that the wedding SN is.
constexpr std::uint8_t kNotThisUser = 3;
constexpr std::uint8_t kNoCouple = 7;
constexpr std::uint8_t kNotThisCouple = 3;
constexpr std::uint8_t kUnknownField = 4;
constexpr std::uint8_t kNotSaved = 5;

bool SameName(std::string_view a, std::string_view b) {
  // Both ends are passed, so names of different length never match: "Rose" equals "rOSE" but not
  // "Rose1".
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold,
    // hence the casts.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

void RefuseLogin(GardenRequest& request, std::uint8_t result, std::string_view why) {
  request.server.LogRequest(
      request, std::string("Login refused (") + std::to_string(result) + "): " + std::string(why));
  // Must come before Close, as the client can be told the result only while the connection is
  // open.
  request.Refuse(result);
  request.connection.Close({});
}

// The couple's garden with the day's slot machine counters given; none, with
// the request refused, when they could not be saved.
CoupleGarden* RefreshedGarden(GardenRequest& request, std::uint32_t weddingSN) {
  GardenServer& server = request.server;
  CoupleGarden& garden = server.Garden(weddingSN);
  GardenChange change(garden);
  // Commits only when the refresh reports a change, so further requests on the same day cost no
  // write.
  if (RefreshDailyCounters(change.next, server.Rules(), server.Clock().Now())) {
    change.TouchDocument();
    if (!server.Commit(garden, change)) {
      request.Refuse(kNotSaved);
      return nullptr;
    }
  }
  // Points at the server's own garden, not at a copy; the caller does not own it.
  return &garden;
}

}  // namespace

void HandleLogin(GardenRequest& request) {
  wire::LoginRequest login;
  if (!request.ReadPayload(login)) {
    return;
  }
  // The premium flag is the account's own, not the request's.
  const std::uint32_t userSN = login.dwUserSN;
  const std::uint32_t ccuKey = login.dwCCUKey;
  // A second login goes through plain Refuse and not RefuseLogin, so this path does not close the
  // connection of a user already logged in.
  if (request.session.stage != GardenStage::kConnected) {
    request.Refuse(GardenResult::Ignored);
    return;
  }
  Store& store = request.server.GetStore();
  const std::optional<Account> account = store.Accounts().Find(userSN);
  if (!account) {
    RefuseLogin(request, LoginResult::UnknownUser, "unknown user " + std::to_string(userSN));
    return;
  }
  // Comes before the ban and membership checks, so only the holder of a live key learns about
  // those.
  if (!store.Tokens().CheckCcuKey(userSN, ccuKey)) {
    RefuseLogin(request, LoginResult::SessionExpired, "session key is not live");
    return;
  }
  if (account->banned) {
    RefuseLogin(request, LoginResult::Banned, "account is banned");
    return;
  }
  // An expiry equal to the present moment already counts as expired.
  if (account->vipExpiry <= store.Now()) {
    RefuseLogin(request, LoginResult::NoVip, "no VIP membership");
    return;
  }
  // The session is filled only after every check has passed, and before BindUser, which is given
  // nothing but the request.
  request.session.stage = GardenStage::kLoggedIn;
  request.session.userSN = userSN;
  request.session.gender = account->gender;
  request.session.gameName = account->gameName;
  request.session.userName = account->userName;
  request.session.homePremium = account->homePremium;
  request.server.BindUser(request);
  request.Answer(wire::LoginAnswer{GardenResult::Success, account->wallet.den, account->wallet.cash,
                                   account->wallet.eventCash});
}

void HandleRequestCoupleInfo(GardenRequest& request) {
  wire::RequestCoupleInfoRequest asked;
  if (!request.ReadPayload(asked)) {
    return;
  }
  const std::string& name = asked.szUserName;
  // The client sends its in-game name; the login name names the same user.
  if (!SameName(name, request.session.gameName) && !SameName(name, request.session.userName)) {
    request.Refuse(kNotThisUser);
    return;
  }
  const std::optional<Couple> couple =
      request.server.GetStore().Accounts().FindCoupleOf(request.session.userSN);
  if (!couple) {
    request.Refuse(kNoCouple);
    return;
  }
  request.session.weddingSN = couple->weddingSN;
  request.Answer(wire::RequestCoupleInfoAnswer{GardenResult::Success, couple->weddingSN,
                                               couple->maleSN, couple->femaleSN});
}

void HandleLoadGarden(GardenRequest& request) {
  wire::LoadGardenRequest load;
  if (!request.ReadPayload(load)) {
    return;
  }
  const std::uint32_t weddingSN = load.dwWeddingSN;
  const std::uint8_t fieldIndex = load.byFieldIndex;
  if (request.session.stage == GardenStage::kInGarden) {
    request.Refuse(GardenResult::Ignored);
    return;
  }
  // A wedding SN of 0 means that no couple has been stored in the session; without the first test,
  // a request for SN 0 would match it.
  if (request.session.weddingSN == 0 || weddingSN != request.session.weddingSN) {
    request.Refuse(kNotThisCouple);
    return;
  }
  if (fieldIndex != 0) {
    request.Refuse(kUnknownField);
    return;
  }
  GardenServer& server = request.server;
  CoupleGarden* garden = RefreshedGarden(request, weddingSN);
  if (garden == nullptr) {
    // RefreshedGarden has already asked the server for the garden, so each exit from here until
    // EnterGarden must give it back if nobody is in it.
    server.ReleaseIfEmpty(weddingSN);
    return;
  }
  const std::optional<Couple> couple = server.GetStore().Accounts().FindCouple(weddingSN);
  GardenPresence presence;
  if (couple) {
    const std::uint32_t self = request.session.userSN;
    // The asker enters only at the end of this function, so IsInGarden cannot vouch for them yet;
    // their own SN is matched directly.
    presence.male = couple->maleSN == self || server.IsInGarden(weddingSN, couple->maleSN);
    presence.female = couple->femaleSN == self || server.IsInGarden(weddingSN, couple->femaleSN);
  }
  std::string error;
  const Bytes answer = LoadGardenMessage(garden->state, presence, &error);
  request.ReplyOrRefuse(answer, error);
  // Empty means the answer could not be written. ReplyOrRefuse has dealt with the client, and the
  // session must not enter a garden it did not receive.
  if (answer.empty()) {
    server.ReleaseIfEmpty(weddingSN);
    return;
  }
  // Comes after the reply, so that the client has the garden before the pushes that follow entry.
  server.EnterGarden(request, garden->state);
}

void HandleServerTime(GardenRequest& request) {
  wire::ServerTimeRequest asked;
  if (!request.ReadPayload(asked)) {
    return;
  }
  // The same clock drives the daily counter refresh, so the time told to the client and the change
  // of day agree.
  const TimeOfDay time = LocalTimeOfDay(request.server.Clock().Now());
  request.Answer(
      wire::ServerTimeAnswer{GardenResult::Success, time.hour, time.minute, time.second});
}

void HandleGachaKingWormInfo(GardenRequest& request) {
  wire::GachaKingWormInfoRequest asked;
  if (!request.ReadPayload(asked)) {
    return;
  }
  const CoupleGarden* garden = RefreshedGarden(request, request.session.weddingSN);
  // On null, RefreshedGarden has already refused the request.
  if (garden != nullptr) {
    request.Reply(GachaKingWormInfoMessage(garden->state));
  }
}

}  // namespace bloomlet::services
