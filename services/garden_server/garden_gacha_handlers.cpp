/*
 * Serves spins on the normal and golden machines and the purchase of further spins. GachaGarden
 * first commits the day's counters, so the checks that follow read today's numbers, and a later
 * refusal leaves the new day in place. A spin then gathers the used spin and the drawn prize in
 * one GardenChange, which Apply fills, while a recharge gathers the wallet move and the added
 * spins. Pushes to the couple go out after that change is committed.
 */
#include "services/garden_server/garden_gacha_handlers.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "data/game_tables.h"
#include "garden_wire/mark_bank_gacha_messages.h"
#include "services/garden_server/garden_bank.h"
#include "services/garden_server/garden_checks.h"
#include "services/garden_server/garden_gacha.h"
#include "services/garden_server/garden_messages.h"
#include "services/garden_server/garden_results.h"
#include "services/garden_server/garden_server.h"

namespace bloomlet::services {
namespace {

constexpr std::uint32_t kCouplePointsSN = 6929;
constexpr std::uint32_t kKingWormSN = 0;
constexpr std::uint32_t kNutrientSN = 14;
constexpr std::uint32_t kPlotDeedSN = 99;
constexpr std::uint32_t kSeedSN = 270;
constexpr std::uint8_t kAvatarItem = 1;
constexpr GardenSeconds kHour = 3600;

// Adds in int and caps at 255, as the sum could wrap in a byte: 250 + 10 gives 255, not 4.
std::uint8_t AddSpins(std::uint8_t spins, std::uint8_t more) {
  return static_cast<std::uint8_t>(std::min(int{spins} + int{more}, 255));
}

// The couple's garden with the day's counters given; none, with the request
// refused, when they could not be saved.
CoupleGarden* GachaGarden(GardenRequest& request) {
  GardenServer& server = request.server;
  CoupleGarden& garden = server.Garden(request.session.weddingSN);
  GardenChange change(garden);
  // The commit is made only when the refresh changed something, so a second request on the same
  // day costs no extra save.
  if (gacha::RefreshGachaDay(change.next, server.Rules(), server.Tables(), server.Clock().Now())) {
    change.TouchDocument();
    if (!CommitChange(request, garden, change)) {
      return nullptr;
    }
  }
  return &garden;
}

// SNs 371 to 374 go to the management bag from either machine, 15 and 92 to 95 only when won on
// the golden one.
bool IsManagementGood(std::uint32_t itemSN, bool golden) {
  const bool booster = itemSN >= 371 && itemSN <= 374;
  return booster || (golden && (itemSN == 15 || (itemSN >= 92 && itemSN <= 95)));
}

// A timed good of `hours` more: refreshed when running, else appended.
// Whether it was appended.
bool RefreshTimedItem(std::vector<GardenTimedItem>& items, std::uint32_t itemSN,
                      std::uint32_t hours, GardenSeconds now, GardenSeconds* expiresAt) {
  // An expiresAt of 0 means the item has no end, so it counts as running. Entries that have run
  // out are passed over and left in the list.
  const auto running = std::find_if(items.begin(), items.end(), [&](const GardenTimedItem& item) {
    return item.dwItemSN == itemSN && (item.expiresAt == 0 || item.expiresAt > now);
  });
  if (running == items.end()) {
    items.push_back({itemSN, now + hours * kHour});
    *expiresAt = items.back().expiresAt;
    return true;
  }
  // An item without an end must keep its 0; adding hours would turn it into a time long past.
  if (running->expiresAt != 0) {
    // The hours go on top of the old end, not on top of now: an item with 2 hours left that wins
    // 24 more runs for 26.
    running->expiresAt += hours * kHour;
  }
  *expiresAt = running->expiresAt;
  return false;
}

// What a won prize adds beside the bags, for the answer and the pushes.
struct Won {
  // Set only when a worm was really released, and decides whether Spin pushes the new state.
  bool kingWorm = false;
  std::uint32_t remainHour = 0;
  std::string expiry;
};

// The king worm on the first open page without one; false when both have
// theirs.
bool ReleaseKingWorm(GardenState& garden) {
  if (garden.byKingWorm == 0) {
    garden.byKingWorm = 1;
    return true;
  }
  // The second page's worm needs that page to be open; the first page's worm comes first in any
  // case.
  if (garden.bySecondPage != 0 && garden.bykingWorm2 == 0) {
    garden.bykingWorm2 = 1;
    return true;
  }
  return false;
}

// Puts the prize into the pending change without committing it. The order of the checks matters:
// couple points are told by SN and avatar items by type, and both return before the garden goods
// are matched, so an avatar item with SN 99 is still a gift and no plot deed.
Won Apply(GardenRequest& request, GardenChange& change, const GachaPrize& prize, bool golden) {
  GardenServer& server = request.server;
  const GardenSeconds now = server.Clock().Now();
  GardenState& next = change.next;
  Won won;
  if (prize.itemSN == kCouplePointsSN) {
    change.AddCouplePoints(prize.count);
    return won;
  }
  if (prize.type == kAvatarItem) {
    // The gift goes to the partner who spun, with that partner's gender. Its duration has 16 bits,
    // so a longer one is cut to 65535 instead of wrapping.
    change.AddGift({request.session.userSN, prize.itemSN,
                    static_cast<std::uint16_t>(std::min<std::uint32_t>(prize.duration, 65535)),
                    static_cast<std::uint8_t>(request.session.gender)});
    return won;
  }
  if (prize.itemSN == kKingWormSN) {
    won.kingWorm = ReleaseKingWorm(next);
  } else if (IsManagementGood(prize.itemSN, golden)) {
    AddToBag(next.myManagement, prize.itemSN, prize.count);
  } else if (prize.itemSN == kPlotDeedSN) {
    // A deed gets an entry of its own even beside one still running, unlike the bank book below,
    // whose running entry is extended.
    next.myItem.push_back({kPlotDeedSN, now + prize.duration * kHour});
  } else if (golden && prize.itemSN == kNutrientSN) {
    next.dwVitaminCount += 1;
  } else if (golden && prize.itemSN == kSeedSN) {
    AddToBag(next.mySeed, prize.itemSN, prize.count);
  } else if (golden && prize.itemSN == bank::kBankBookSN) {
    GardenSeconds expiresAt = 0;
    // The bank book is opened only when its entry is new. A win that extends a running book skips
    // OpenBankBook.
    if (RefreshTimedItem(next.myItem, prize.itemSN, prize.duration, now, &expiresAt)) {
      const data::GameTables* tables = server.Tables();
      bank::OpenBankBook(next, request.session.weddingSN, tables ? &tables->bankMissions : nullptr,
                         server.Random());
    }
    // Whole hours, rounded down: 5400 seconds left are sent as 1. An item without an end gives 0
    // here and an empty expiry text.
    won.remainHour = expiresAt == 0 ? 0 : static_cast<std::uint32_t>((expiresAt - now) / kHour);
    won.expiry = ExpiryText(expiresAt);
  } else if (golden) {
    // Golden prizes that matched no SN above land in the accessory bag.
    AddToBag(next.myAccessories, prize.itemSN, prize.count);
  }
  return won;
}

template <typename Answer>
Answer PrizeAnswer(std::uint8_t spinsLeft, const GachaPrize& prize) {
  Answer answer;
  // The two answers name their spin counter differently, so the field is picked at compile time by
  // which one the type has.
  if constexpr (requires { answer.byGachaGoldCount; }) {
    answer.byGachaGoldCount = spinsLeft;
  } else {
    answer.byGachaCount = spinsLeft;
  }
  answer.byGachaRewardType = prize.type;
  answer.dwGachaItemSN = prize.itemSN;
  answer.dwGachaDuration = prize.duration;
  answer.dwGachaItemCount = prize.count;
  return answer;
}

// The shared course of both machines. `golden` must fit the message types, as it picks the prize
// table and the counter while Answer fixes the fields sent.
template <typename Request, typename Answer>
void Spin(GardenRequest& request, bool golden) {
  Request asked;
  if (!request.ReadPayload(asked)) {
    return;
  }
  CoupleGarden* garden = GachaGarden(request);
  if (garden == nullptr) {
    return;
  }
  GardenServer& server = request.server;
  const std::vector<GachaPrize>& prizes =
      golden ? server.Rules().goldenGachaPrizes : server.Rules().gachaPrizes;
  const std::uint8_t spins = golden ? garden->state.byGachaGoldCount : garden->state.byGachaCount;
  // Both tests must come before the draw: Draw needs a table that is not empty, and with 0 spins
  // the subtraction below would go under zero.
  if (spins == 0 || prizes.empty()) {
    request.Refuse(GardenResult::NoSpins, "no spins left");
    return;
  }
  // Made after GachaGarden's own commit, so it starts from the refreshed counters. Spin and prize
  // share this change, so a prize is not saved without the spin it cost.
  GardenChange change(*garden);
  (golden ? change.next.byGachaGoldCount : change.next.byGachaCount) = spins - 1;
  const GachaPrize& prize = gacha::Draw(prizes, server.Random());
  const Won won = Apply(request, change, prize, golden);
  change.TouchDocument();
  Answer answer = PrizeAnswer<Answer>(static_cast<std::uint8_t>(spins - 1), prize);
  // Only an answer type with these fields carries the time left of a won timed item.
  if constexpr (requires { answer.dwRemainHour; }) {
    answer.dwRemainHour = won.remainHour;
    answer.szExpiryDate = won.expiry;
  }
  if (CommitAndAnswer(request, *garden, change, answer) && won.kingWorm) {
    server.PushToCouple(garden->weddingSN, GachaKingWormInfoMessage(garden->state));
  }
}

}  // namespace

void HandleGachaReward(GardenRequest& request) {
  Spin<wire::GachaRewardRequest, wire::GachaRewardAnswer>(request, false);
}

void HandleGachaGoldenReward(GardenRequest& request) {
  Spin<wire::GachaGoldenRewardRequest, wire::GachaGoldenRewardAnswer>(request, true);
}

// Buys spins for one machine, with Cash for the golden one and Dens for the normal one. Each
// refusal comes before the commit, so neither wallet nor counters move on it.
void HandleRefilGacha(GardenRequest& request) {
  wire::RefilGachaRequest asked;
  if (!request.ReadPayload(asked)) {
    return;
  }
  // 0 is the normal machine and 1 the golden one; any other value is refused before the garden is
  // touched.
  if (asked.byGolden > 1) {
    request.Refuse(GardenResult::BadAction, "machine " + std::to_string(asked.byGolden));
    return;
  }
  const bool golden = asked.byGolden == 1;
  CoupleGarden* garden = GachaGarden(request);
  if (garden == nullptr) {
    return;
  }
  GardenServer& server = request.server;
  const GardenState& state = garden->state;
  const std::uint8_t left = golden ? state.byGachaGoldRecharge : state.byGachaRecharge;
  // Past this check `left` is at least 1, so the `left - 1` below cannot wrap.
  if (left == 0) {
    request.Refuse(GardenResult::NoRechargeLeft, "no recharges left");
    return;
  }
  const std::uint32_t userSN = request.session.userSN;
  const std::optional<Wallet> wallet = server.Gardens().WalletOf(userSN);
  if (!wallet) {
    request.Refuse(GardenResult::NotSaved, "no wallet for user " + std::to_string(userSN));
    return;
  }
  GardenChange change(*garden);
  // A local copy for the answer's balances; what is committed is the difference given to
  // MoveWallet.
  Wallet after = *wallet;
  if (golden) {
    if (wallet->cash < gacha::kGoldenRechargeCash) {
      request.Refuse(GardenResult::NotEnoughCash, "too little Cash for a recharge");
      return;
    }
    after.cash -= gacha::kGoldenRechargeCash;
    // Widened to a signed 64-bit value before the minus, since negating the unsigned amount would
    // give a huge positive number.
    change.MoveWallet({userSN, 0, -std::int64_t{gacha::kGoldenRechargeCash}});
    change.next.byGachaGoldRecharge = left - 1;
    change.next.byGachaGoldCount =
        AddSpins(state.byGachaGoldCount, server.Rules().rechargeGoldenSpins);
  } else {
    // The price follows from how many recharges are used: with an allowance of 5 and 5 left none
    // is used, so it is the first price, 50,000.
    const std::uint32_t price = gacha::RechargePrice(
        gacha::RechargeAllowance(server.Rules(), server.Tables(), state.dwGardenPoint), left);
    if (wallet->den < price) {
      request.Refuse(GardenResult::NotEnoughDens, "too few Dens for a recharge");
      return;
    }
    after.den -= price;
    change.MoveWallet({userSN, -std::int64_t{price}, 0});
    change.next.byGachaRecharge = left - 1;
    change.next.byGachaCount = AddSpins(state.byGachaCount, server.Rules().rechargeSpins);
  }
  change.TouchDocument();
  if (!CommitChange(request, *garden, change)) {
    return;
  }
  request.Answer(
      wire::RefilGachaAnswer{GardenResult::Success, 0, after.den, after.cash, after.eventCash});
  // The buyer has the answer with the new balances; the couple's other connections get the
  // machine's counters instead, as the balances are the buyer's own.
  for (const ConnectionId id : server.Registry().ConnectionsOfGroup(garden->weddingSN)) {
    if (id != request.connection.Id()) {
      server.Send(id, GachaKingWormInfoMessage(garden->state));
    }
  }
}

}  // namespace bloomlet::services
