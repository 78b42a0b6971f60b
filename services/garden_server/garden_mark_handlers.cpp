/*
 * Runs the daily love check, in which each partner may mark once a day and the marks add up to
 * rewards. The three handlers enter through MarkGarden, which refuses a couple without a running
 * love check and commits a new day's marks before the handler goes on. A mark's counter and reward
 * are then saved in one change, and the reward is pushed once that is done.
 */
#include "services/garden_server/garden_mark_handlers.h"

#include <algorithm>
#include <optional>

#include "garden_wire/mark_bank_gacha_messages.h"
#include "services/garden_server/garden_checks.h"
#include "services/garden_server/garden_results.h"
#include "services/garden_server/garden_rules.h"
#include "services/garden_server/garden_server.h"

namespace bloomlet::services {
namespace {

// The timed item that opens these handlers; HasLoveCheck looks for it in myItem.
constexpr std::uint32_t kLoveCheckSN = 214;
// Every sixth marked day gives couple points; every 24th a growth elixir.
constexpr std::uint8_t kRewardEvery = 6;
constexpr std::uint8_t kHeartFull = 24;
constexpr std::uint16_t kRewardCouplePoints = 50;
constexpr std::uint16_t kHeartFullGood = 371;

bool HasLoveCheck(const GardenState& garden, GardenSeconds now) {
  return std::any_of(
      garden.myItem.begin(), garden.myItem.end(), [now](const GardenTimedItem& item) {
        // An expiresAt of 0 means no end. An item that ends exactly now no longer counts.
        return item.dwItemSN == kLoveCheckSN && (item.expiresAt == 0 || item.expiresAt > now);
      });
}

// Both partners may mark again on a new garden-clock day.
bool RefreshMarkDay(GardenState& garden, GardenSeconds now) {
  // 0 means no day was ever started. The days are compared with >=, so a clock set back gives no
  // second mark.
  if (garden.markDayStartedAt != 0 && LocalDay(garden.markDayStartedAt) >= LocalDay(now)) {
    return false;
  }
  // 1 means the partner may still mark, 0 that today's mark is used.
  garden.byMaleState = 1;
  garden.byFemaleState = 1;
  garden.markDayStartedAt = now;
  return true;
}

// The couple's garden when it holds the love check, with today's marks
// given; none, with the request refused, otherwise.
CoupleGarden* MarkGarden(GardenRequest& request) {
  GardenServer& server = request.server;
  CoupleGarden& garden = server.Garden(request.session.weddingSN);
  const GardenSeconds now = server.Clock().Now();
  if (!HasLoveCheck(garden.state, now)) {
    request.Refuse(GardenResult::NoLoveCheck, "the couple holds no love check");
    return nullptr;
  }
  // Saved apart from the handler's own change, so the new day stays even when the request is
  // refused later. When nothing changed, this change is simply dropped.
  GardenChange change(garden);
  if (RefreshMarkDay(change.next, now)) {
    change.TouchDocument();
    if (!CommitChange(request, garden, change)) {
      return nullptr;
    }
  }
  return &garden;
}

// The reward a mark that reached `day` earns, if any.
std::optional<wire::MarkRewardPush> MilestoneReward(std::uint8_t day) {
  // Day 0 needs its own test, since 0 % 6 is 0 and would pass for a milestone.
  if (day == 0 || day % kRewardEvery != 0) {
    return std::nullopt;
  }
  // Tested before the points, as each multiple of 24 is also one of 6: days 6, 12 and 18 give 50
  // points, day 24 one item 371 in their place.
  if (day % kHeartFull == 0) {
    return wire::MarkRewardPush{GardenResult::Success, kHeartFullGood, 1};
  }
  // Item 0 tells HandleMarkAddHeart that the quantity is couple points and not a number of goods.
  return wire::MarkRewardPush{GardenResult::Success, 0, kRewardCouplePoints};
}

}  // namespace

void HandleReceiveMarkInfo(GardenRequest& request) {
  wire::ReceiveMarkInfoRequest asked;
  if (!request.ReadPayload(asked)) {
    return;
  }
  const CoupleGarden* garden = MarkGarden(request);
  if (garden == nullptr) {
    return;
  }
  const GardenState& state = garden->state;
  request.Answer(wire::ReceiveMarkInfoAnswer{GardenResult::Success, state.byMaleState,
                                             state.byFemaleState, state.byDay,
                                             state.szDailyMarkMsg});
}

void HandleMarkAddHeart(GardenRequest& request) {
  wire::MarkAddHeartRequest asked;
  if (!request.ReadPayload(asked)) {
    return;
  }
  CoupleGarden* garden = MarkGarden(request);
  if (garden == nullptr) {
    return;
  }
  const bool male = request.session.gender == Gender::Male;
  GardenChange change(*garden);
  // A reference into the pending change, so clearing it below uses up the mark only if the commit
  // succeeds.
  std::uint8_t& state = male ? change.next.byMaleState : change.next.byFemaleState;
  if (state == 0) {
    request.Refuse(GardenResult::AlreadyMarked, "this partner marked today");
    return;
  }
  state = 0;
  // Counted in int and capped, so the byte cannot wrap to 0. A mark at 255 leaves it at 255, and
  // as 255 % 6 is 3 it earns no reward.
  change.next.byDay = static_cast<std::uint8_t>(std::min(int{change.next.byDay} + 1, 255));
  const std::optional<wire::MarkRewardPush> reward = MilestoneReward(change.next.byDay);
  // The same value is booked here and pushed below, so the couple is told exactly what was added.
  if (reward && reward->wItemID != 0) {
    AddToBag(change.next.myManagement, reward->wItemID, reward->wItemQty);
  } else if (reward) {
    change.AddCouplePoints(reward->wItemQty);
  }
  change.TouchDocument();
  const wire::MarkAddHeartAnswer answer{
      GardenResult::Success, static_cast<std::uint8_t>(request.session.gender), change.next.byDay};
  // The push follows the answer and needs the commit, so no reward is announced that was not
  // saved.
  if (CommitAndAnswer(request, *garden, change, answer) && reward) {
    request.server.PushToCouple(garden->weddingSN, Encode(*reward));
  }
}

void HandleEditDailyMarkMessage(GardenRequest& request) {
  wire::EditDailyMarkMessageRequest asked;
  if (!request.ReadPayload(asked)) {
    return;
  }
  CoupleGarden* garden = MarkGarden(request);
  if (garden == nullptr) {
    return;
  }
  GardenChange change(*garden);
  // One message for the couple: either partner's text replaces the last one, and neither a mark
  // nor a day is used up.
  change.next.szDailyMarkMsg = asked.szMsg;
  change.TouchDocument();
  CommitAndAnswer(request, *garden, change,
                  wire::EditDailyMarkMessageAnswer{GardenResult::Success, asked.szMsg});
}

}  // namespace bloomlet::services
