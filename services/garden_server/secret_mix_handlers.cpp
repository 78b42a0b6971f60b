/*
 * Serves one mix request from its checks to the two answers. The session, the accepted terms, the
 * recipe and the couple's pace are settled first. Then ingredients are taken and products put on a
 * working copy of the garden, so a refusal on the way leaves the garden itself as it was. The pace
 * is set and the couple answered after the commit, when the stock has really changed.
 */
#include "services/garden_server/secret_mix_handlers.h"

#include <chrono>
#include <string>

#include "data/game_tables.h"
#include "garden_wire/secret_garden_messages.h"
#include "services/garden_server/garden_checks.h"
#include "services/garden_server/garden_results.h"
#include "services/garden_server/garden_server.h"
#include "services/garden_server/secret_mix.h"

namespace bloomlet::services {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The pace in real time at the garden clock's speed.
SteadyClock::duration AtClockSpeed(std::chrono::milliseconds pace, double speed) {
  // At speed 2 a pace of 9000 ms lasts 4500 ms; a speed of zero or less counts as 1, which keeps
  // the division defined.
  return std::chrono::duration_cast<SteadyClock::duration>(
      std::chrono::duration<double, std::milli>(pace.count() / (speed > 0 ? speed : 1.0)));
}

}  // namespace

void HandleSecretCombine(GardenRequest& request) {
  wire::SecretCombineRequest asked;
  if (!request.ReadPayload(asked)) {
    return;
  }
  if (!request.session.inSecretGarden) {
    request.Refuse(GardenResult::NotInSecretGarden, "not in the secret garden");
    return;
  }
  GardenServer& server = request.server;
  CoupleGarden& garden = server.Garden(request.session.weddingSN);
  const std::uint8_t use =
      request.session.gender == Gender::Female ? garden.state.byFemaleUse : garden.state.byMaleUse;
  if (use == 0) {
    request.Refuse(GardenResult::TermsNotAccepted, "the secret garden's terms are not accepted");
    return;
  }
  MixOrder order;
  std::string why;
  if (const std::uint8_t refused = CheckMixOrder(
          server.Tables() ? &server.Tables()->mixing : nullptr, asked, &order, &why)) {
    request.Refuse(refused, why);
    return;
  }
  const SteadyClock::time_point now = SteadyClock::now();
  // The hold comes before anything is taken or drawn, so a request served again later starts
  // afresh and pays its ingredients once.
  if (order.mode == kMixBrew && now < garden.mixDueAt) {
    request.connection.ServeAgainAfter(garden.mixDueAt - now);
    return;
  }
  GardenChange change(garden);
  if (const std::uint8_t refused = TakeIngredients(change.next, order, &why)) {
    request.Refuse(refused, why);
    return;
  }
  const SecretMixRules& rules = server.Rules().mixing;
  const MixOutcome outcome = DrawMixOutcome(order, rules, server.MixRandom());
  wire::SecretCombineAnswer mine;
  if (const std::uint8_t refused =
          PutMixProducts(change.next, order, outcome, rules, &mine, &why)) {
    request.Refuse(refused, why);
    return;
  }
  change.TouchDocument();
  if (mine.denGained != 0) {
    change.MoveWallet({request.session.userSN, mine.denGained, 0});
  }
  std::string error;
  // Both answers are encoded before the commit, so one that cannot be encoded refuses the mix with
  // the stock unchanged.
  const Bytes mineBytes = Encode(mine, &error);
  wire::SecretCombineAnswer partner = mine;
  partner.byComplete = 0;
  const Bytes partnerBytes = Encode(partner, &error);
  if (mineBytes.empty() || partnerBytes.empty()) {
    request.ReplyOrRefuse({}, error);
    return;
  }
  if (!CommitChange(request, garden, change)) {
    return;
  }
  if (order.mode == kMixBrew) {
    // Counted from the time read before the work, and set after the commit, so a refused mix costs
    // the couple no wait.
    garden.mixDueAt = now + AtClockSpeed(MixPace(order, outcome, rules), server.Clock().Speed());
  }
  server.AnswerCouple(request, mineBytes, partnerBytes);
}

}  // namespace bloomlet::services
