#include "services/garden_server/garden_entry_handlers.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "services/garden_server/garden_message.h"
#include "services/garden_server/garden_messages.h"
#include "services/garden_server/garden_opcodes.h"
#include "services/garden_server/garden_server.h"

namespace bloomlet::services {
namespace {

namespace LoginResult {
constexpr std::uint8_t UnknownUser = 2;
constexpr std::uint8_t Banned = 6;
constexpr std::uint8_t SessionExpired = 8;
constexpr std::uint8_t NoVip = 9;
}  // namespace LoginResult

constexpr std::uint8_t kNotThisUser = 3;
constexpr std::uint8_t kNoCouple = 7;
constexpr std::uint8_t kNotThisCouple = 3;
constexpr std::uint8_t kUnknownField = 4;
constexpr std::uint8_t kNotSaved = 5;

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

void RefuseLogin(GardenRequest& request, std::uint8_t result, std::string_view why) {
  request.server.LogRequest(
      request, std::string("Login refused (") + std::to_string(result) + "): " + std::string(why));
  request.Refuse(result);
  request.connection.Close({});
}

// The couple's garden with the day's slot machine counters given; none, with
// the request refused, when they could not be saved.
CoupleGarden* RefreshedGarden(GardenRequest& request, std::uint32_t weddingSN) {
  GardenServer& server = request.server;
  CoupleGarden& garden = server.Garden(weddingSN);
  GardenChange change(garden);
  if (RefreshDailyCounters(change.next, server.Rules(), server.Clock().Now())) {
    change.TouchDocument();
    if (!server.Commit(garden, change)) {
      request.Refuse(kNotSaved);
      return nullptr;
    }
  }
  return &garden;
}

}  // namespace

void HandleLogin(GardenRequest& request) {
  const std::uint32_t userSN = request.payload.ReadDWord();
  const std::uint32_t ccuKey = request.payload.ReadDWord();
  request.payload.ReadByte();  // the premium flag: the account's own is used
  if (!request.PayloadDone()) {
    return;
  }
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
  if (!store.Tokens().CheckCcuKey(userSN, ccuKey)) {
    RefuseLogin(request, LoginResult::SessionExpired, "session key is not live");
    return;
  }
  if (account->banned) {
    RefuseLogin(request, LoginResult::Banned, "account is banned");
    return;
  }
  if (account->vipExpiry <= store.Now()) {
    RefuseLogin(request, LoginResult::NoVip, "no VIP membership");
    return;
  }
  request.session.stage = GardenStage::kLoggedIn;
  request.session.userSN = userSN;
  request.session.gender = account->gender;
  request.session.gameName = account->gameName;
  request.session.userName = account->userName;
  request.session.homePremium = account->homePremium;
  request.server.BindUser(request);
  request.Reply(GardenMessage(GardenOpcode::Login, GardenResult::Success)
                    .DWord(account->wallet.den)
                    .DWord(account->wallet.cash)
                    .DWord(account->wallet.eventCash)
                    .Finish());
}

void HandleRequestCoupleInfo(GardenRequest& request) {
  const std::string name = request.payload.ReadSafeString();
  if (!request.PayloadDone()) {
    return;
  }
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
  request.Reply(GardenMessage(GardenOpcode::RequestCoupleInfo, GardenResult::Success)
                    .DWord(couple->weddingSN)
                    .DWord(couple->maleSN)
                    .DWord(couple->femaleSN)
                    .Finish());
}

void HandleLoadGarden(GardenRequest& request) {
  const std::uint32_t weddingSN = request.payload.ReadDWord();
  request.payload.ReadDWord();
  request.payload.ReadDWord();
  const std::uint8_t fieldIndex = request.payload.ReadByte();
  if (!request.PayloadDone()) {
    return;
  }
  if (request.session.stage == GardenStage::kInGarden) {
    request.Refuse(GardenResult::Ignored);
    return;
  }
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
    server.ReleaseIfEmpty(weddingSN);
    return;
  }
  const std::optional<Couple> couple = server.GetStore().Accounts().FindCouple(weddingSN);
  GardenPresence presence;
  if (couple) {
    const std::uint32_t self = request.session.userSN;
    presence.male = couple->maleSN == self || server.IsInGarden(weddingSN, couple->maleSN);
    presence.female = couple->femaleSN == self || server.IsInGarden(weddingSN, couple->femaleSN);
  }
  request.Reply(LoadGardenMessage(garden->state, presence));
  server.EnterGarden(request, garden->state);
}

void HandleServerTime(GardenRequest& request) {
  if (!request.PayloadDone()) {
    return;
  }
  const TimeOfDay time = LocalTimeOfDay(request.server.Clock().Now());
  request.Reply(GardenMessage(GardenOpcode::ServerTime, GardenResult::Success)
                    .Word(time.hour)
                    .Word(time.minute)
                    .Word(time.second)
                    .Finish());
}

void HandleGachaKingWormInfo(GardenRequest& request) {
  if (!request.PayloadDone()) {
    return;
  }
  const CoupleGarden* garden = RefreshedGarden(request, request.session.weddingSN);
  if (garden != nullptr) {
    request.Reply(GachaKingWormInfoMessage(garden->state));
  }
}

void HandleLoadSecretGarden(GardenRequest& request) {
  const std::uint32_t weddingSN = request.payload.ReadDWord();
  request.payload.ReadDWord();
  request.payload.ReadDWord();
  if (!request.PayloadDone()) {
    return;
  }
  if (request.session.weddingSN == 0 || weddingSN != request.session.weddingSN) {
    request.Refuse(kNotThisCouple);
    return;
  }
  constexpr int kSecretTiles = 80;
  constexpr int kUnlockedTiles = 40;
  GardenMessage answer(GardenOpcode::LoadSecretGarden, GardenResult::Success);
  answer.DWord(weddingSN).Byte(1).Byte(1);  // both partners accepted its terms
  for (int tile = 0; tile < kSecretTiles; ++tile) {
    answer.Byte(tile < kUnlockedTiles ? 1 : 0);
  }
  answer.DWord(0).DWord(0).Byte(0).Byte(0);  // seeds, items, herbs, herb drops
  request.Reply(answer.Finish());
}

void HandleExitSecretGarden(GardenRequest& request) {
  if (!request.PayloadDone()) {
    return;
  }
  request.Reply(GardenMessage(GardenOpcode::ExitSecretGarden, GardenResult::Success).Finish());
}

}  // namespace bloomlet::services
