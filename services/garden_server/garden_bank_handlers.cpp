/*
 * Answers the couple's requests on their shared bank book: its state and history, deposits,
 * withdrawals and the reward for cleared missions. A handler decodes its payload, gets the garden
 * through BankGarden, which refuses or opens the book as needed, and tests the request against the
 * committed state. Those that change something edit a GardenChange, so a refused deposit or
 * withdrawal moves no Dens, and the wallet move, the bank entry and the new balance go into one
 * commit. The balance sent back is read from the garden after that commit.
 */
#include "services/garden_server/garden_bank_handlers.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>

#include "data/game_tables.h"
#include "garden_wire/mark_bank_gacha_messages.h"
#include "services/garden_server/garden_bank.h"
#include "services/garden_server/garden_checks.h"
#include "services/garden_server/garden_messages.h"
#include "services/garden_server/garden_results.h"
#include "services/garden_server/garden_server.h"

namespace bloomlet::services {
namespace {

constexpr std::size_t kHistoryPage = 20;
constexpr GardenSeconds kDay = 86400;
constexpr GardenSeconds kHour = 3600;

// The result points into the server's own tables and must not outlive them; without tables it is
// null and is handed on as null to the bank rules.
const data::GardenBankMissionTable* Missions(const GardenServer& server) {
  return server.Tables() != nullptr ? &server.Tables()->bankMissions : nullptr;
}

// The couple's garden when it holds a running bank book, opened the first
// time it is used; none, with the request refused, otherwise.
CoupleGarden* BankGarden(GardenRequest& request) {
  GardenServer& server = request.server;
  CoupleGarden& garden = server.Garden(request.session.weddingSN);
  if (!bank::HasBankBook(garden.state, server.Clock().Now())) {
    request.Refuse(GardenResult::NoBankBook, "the couple holds no running bank book");
    return nullptr;
  }
  // Opening is a commit of its own, so the book and its missions stay even when the handler
  // refuses the request afterwards. A book already open makes OpenBankBook return false, and the
  // change is dropped uncommitted.
  GardenChange change(garden);
  if (bank::OpenBankBook(change.next, garden.weddingSN, Missions(server), server.Random())) {
    change.TouchDocument();
    if (!CommitChange(request, garden, change)) {
      return nullptr;
    }
  }
  return &garden;
}

wire::BankHistoryEntry HistoryLine(const GardenBankEntry& entry, const std::string& name) {
  return {name, entry.kind == GardenBankEntry::kDeposit ? "Deposit" : "Withdrawal", entry.amount,
          ExpiryText(entry.at), entry.balance};
}

// Pages count from 0 and hold 20 entries: page 2 skips 40 and reads entries 41 to 60.
std::vector<wire::BankHistoryEntry> History(GardenServer& server, std::uint32_t weddingSN,
                                            std::uint16_t page) {
  std::unordered_map<std::uint32_t, std::string> names;
  std::vector<wire::BankHistoryEntry> lines;
  for (const GardenBankEntry& entry :
       server.Gardens().BankHistory(weddingSN, page * kHistoryPage, kHistoryPage)) {
    // Names are kept for the length of the page, so the account store is asked once per user
    // however many lines that user has. A user without an account gets an empty name, not a
    // missing line.
    auto found = names.find(entry.userSN);
    if (found == names.end()) {
      const std::optional<Account> account = server.GetStore().Accounts().Find(entry.userSN);
      found = names.emplace(entry.userSN, account ? account->gameName : std::string()).first;
    }
    lines.push_back(HistoryLine(entry, found->second));
  }
  return lines;
}

// Answer must be an aggregate of result, balance and a flag, in that order; the two encodings
// handed to AnswerCouple differ in the flag alone.
template <typename Answer>
void AnswerMoved(GardenRequest& request, std::uint32_t balance) {
  request.server.AnswerCouple(request, Encode(Answer{GardenResult::Success, balance, 1}),
                              Encode(Answer{GardenResult::Success, balance, 0}));
}

}  // namespace

// Not purely a read: through BankGarden the first look at a book also opens it, so the missions
// sent here are already drawn.
void HandleCoupleBankInfo(GardenRequest& request) {
  wire::CoupleBankInfoRequest asked;
  if (!request.ReadPayload(asked)) {
    return;
  }
  const CoupleGarden* garden = BankGarden(request);
  if (garden == nullptr) {
    return;
  }
  const GardenState& state = garden->state;
  wire::CoupleBankInfoAnswer answer;
  answer.dwCoupleBankSN = state.dwCoupleBankSN;
  answer.byBankRank = state.byBankRank;
  answer.by1stQReq = state.bankMissions[0].byReq;
  answer.dw1stQState = state.bankMissions[0].dwState;
  answer.by2ndQReq = state.bankMissions[1].byReq;
  answer.dw2ndQState = state.bankMissions[1].dwState;
  answer.by3rdQReq = state.bankMissions[2].byReq;
  answer.dw3rdQState = state.bankMissions[2].dwState;
  answer.history = History(request.server, garden->weddingSN, asked.byPages);
  answer.dwCoupleBankDen = state.dwCoupleBankDen;
  request.Answer(answer);
}

void HandleCoupleBankDeposit(GardenRequest& request) {
  wire::CoupleBankDepositRequest asked;
  if (!request.ReadPayload(asked)) {
    return;
  }
  const std::uint32_t amount = asked.dwDen;
  CoupleGarden* garden = BankGarden(request);
  if (garden == nullptr) {
    return;
  }
  // The limit is tested by subtraction because the sum itself could wrap: with 4,294,960,000 Dens
  // in the bank, a deposit of 10,000 exceeds the 4,294,957,295 that still leave room and is
  // refused.
  if (!bank::InRange(amount) ||
      garden->state.dwCoupleBankDen > std::numeric_limits<std::uint32_t>::max() - amount) {
    request.Refuse(GardenResult::OutOfRange, "deposit of " + std::to_string(amount));
    return;
  }
  GardenServer& server = request.server;
  const std::uint32_t userSN = request.session.userSN;
  const std::optional<Wallet> wallet = server.Gardens().WalletOf(userSN);
  // A user without a wallet is refused just like one with too few Dens.
  if (!wallet || wallet->den < amount) {
    request.Refuse(GardenResult::NotEnoughToDeposit, "too few Dens to deposit");
    return;
  }
  GardenChange change(*garden);
  change.next.dwCoupleBankDen += amount;
  // The amount is widened before the minus sign; negating the unsigned 10,000 would give
  // 4,294,957,296 and credit the wallet instead of charging it.
  change.MoveWallet({userSN, -std::int64_t{amount}, 0});
  change.AddBankEntry({userSN, GardenBankEntry::kDeposit, amount, change.next.dwCoupleBankDen,
                       server.Clock().Now()});
  change.TouchDocument();
  if (CommitChange(request, *garden, change)) {
    AnswerMoved<wire::CoupleBankDepositAnswer>(request, garden->state.dwCoupleBankDen);
  }
}

void HandleCoupleBankWithdraw(GardenRequest& request) {
  wire::CoupleBankWithdrawRequest asked;
  if (!request.ReadPayload(asked)) {
    return;
  }
  const std::uint32_t amount = asked.dwDen;
  CoupleGarden* garden = BankGarden(request);
  if (garden == nullptr) {
    return;
  }
  if (!bank::InRange(amount)) {
    request.Refuse(GardenResult::OutOfRange, "withdrawal of " + std::to_string(amount));
    return;
  }
  // This test keeps the unsigned subtraction below from wrapping to a huge balance.
  if (garden->state.dwCoupleBankDen < amount) {
    request.Refuse(GardenResult::NotEnoughBankDens, "the bank holds too few Dens");
    return;
  }
  GardenServer& server = request.server;
  const std::uint32_t userSN = request.session.userSN;
  GardenChange change(*garden);
  change.next.dwCoupleBankDen -= amount;
  // The bank loses the full amount but the wallet gains only the payout: 10,000 bank Dens pay
  // 7,693 at rank 0 and 9,091 at rank 4. The bank entry records the amount, not the payout.
  change.MoveWallet({userSN, bank::WithdrawalPayout(amount, garden->state.byBankRank), 0});
  change.AddBankEntry({userSN, GardenBankEntry::kWithdrawal, amount, change.next.dwCoupleBankDen,
                       server.Clock().Now()});
  change.TouchDocument();
  if (CommitChange(request, *garden, change)) {
    AnswerMoved<wire::CoupleBankWithdrawAnswer>(request, garden->state.dwCoupleBankDen);
  }
}

void HandleCoupleBankReward(GardenRequest& request) {
  wire::CoupleBankRewardRequest asked;
  if (!request.ReadPayload(asked)) {
    return;
  }
  CoupleGarden* garden = BankGarden(request);
  if (garden == nullptr) {
    return;
  }
  GardenServer& server = request.server;
  if (!bank::AllMissionsCleared(garden->state, Missions(server))) {
    request.Refuse(GardenResult::NotCleared, "the missions are not all cleared");
    return;
  }
  // The client names the reward itself, so SN, count and days must together match a row of the
  // table before anything is given.
  const data::GardenBankRewardCSVData* reward =
      bank::FindReward(server.Tables(), asked.dwItemSN, asked.dwItemCount, asked.dwDuration);
  if (reward == nullptr) {
    request.Refuse(GardenResult::NoSuchReward, "no bank reward " + std::to_string(asked.dwItemSN));
    return;
  }
  // Ranks count from 0 and grades from 1: rank 2 may take rewards up to grade 3, and a grade 4
  // reward is refused.
  if (garden->state.byBankRank + 1 < reward->grade) {
    request.Refuse(GardenResult::GradeTooLow,
                   "the reward needs grade " + std::to_string(reward->grade));
    return;
  }
  const GardenSeconds now = server.Clock().Now();
  GardenChange change(*garden);
  wire::CoupleBankRewardAnswer answer;
  answer.dwItemSN = asked.dwItemSN;
  answer.dwItemCount = asked.dwItemCount;
  if (asked.dwItemSN == bank::kOneTouchSN) {
    auto& items = change.next.myItem;
    // An expiry of 0 means the item does not run out. Entries that have expired are passed over,
    // not extended.
    auto running = std::find_if(items.begin(), items.end(), [now](const GardenTimedItem& item) {
      return item.dwItemSN == bank::kOneTouchSN && (item.expiresAt == 0 || item.expiresAt > now);
    });
    if (running == items.end()) {
      // The new entry expires at `now`, so the days added below count from this moment; a start of
      // 0 would make it unlimited.
      running = items.insert(items.end(), {bank::kOneTouchSN, now});
    }
    if (asked.dwDuration == 0) {
      running->expiresAt = 0;
    } else if (running->expiresAt != 0) {
      // Days go on top of the time left: 2 days remaining plus a 7-day reward give 9 days, sent as
      // 216 hours. An unlimited item skips this and stays unlimited.
      running->expiresAt = std::max(running->expiresAt, now) + asked.dwDuration * kDay;
    }
    change.next.byOneTouch = 1;
    // Here 0 hours stands for no expiry; other values are rounded down to whole hours.
    answer.dwRemainHour = running->expiresAt == 0
                              ? 0
                              : static_cast<std::uint32_t>((running->expiresAt - now) / kHour);
    answer.szExpiryDate = ExpiryText(running->expiresAt);
  } else {
    AddToBag(change.next.myManagement, asked.dwItemSN, asked.dwItemCount);
  }
  // The rank goes up by one with each reward and starts again at 0 after rank 4.
  change.next.byBankRank = garden->state.byBankRank >= bank::kTopRank
                               ? 0
                               : static_cast<std::uint8_t>(garden->state.byBankRank + 1);
  // Fresh missions without progress replace the cleared ones in the same commit, so one set of
  // cleared missions pays for one reward.
  bank::DrawMissions(change.next, Missions(server), server.Random());
  change.TouchDocument();
  CommitAndAnswer(request, *garden, change, answer);
}

}  // namespace bloomlet::services
