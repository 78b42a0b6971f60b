/*
 * Puts the couple's timed items to use: one handler sets the garden's background, the other raises
 * an item collector by a level. Both check the asked SN against a fixed table, then look for a
 * running entry with RunningItem, edit the pending change and commit it together with the answer.
 */
#include "services/garden_server/garden_item_handlers.h"

#include <algorithm>
#include <vector>

#include "garden_wire/field_object_messages.h"
#include "services/garden_server/garden_checks.h"
#include "services/garden_server/garden_results.h"
#include "services/garden_server/garden_server.h"

namespace bloomlet::services {
namespace {

constexpr std::uint32_t kNoBackground = 0;
// The SNs accepted as backgrounds; 0 is handled apart, as it needs no item.
constexpr std::uint32_t kBackgrounds[] = {304, 305, 306, 368, 369, 370};

struct CollectorLevel {
  std::uint32_t itemSN;
  std::uint32_t next;
};
// Each row leads from a level to the one above, so 70 takes two upgrades to become 288. 288 has no
// row of its own and is refused as the top.
constexpr CollectorLevel kCollectorLevels[] = {{70, 119}, {119, 288}};

constexpr GardenSeconds kHour = 3600;

// The couple's entry of `itemSN` still running at `now`, if any.
GardenTimedItem* RunningItem(std::vector<GardenTimedItem>& items, std::uint32_t itemSN,
                             GardenSeconds now) {
  const auto found = std::find_if(items.begin(), items.end(), [&](const GardenTimedItem& item) {
    return item.dwItemSN == itemSN && (item.expiresAt == 0 || item.expiresAt > now);
  });
  // Points into the vector, so it holds only until entries are added or removed.
  return found != items.end() ? &*found : nullptr;
}

}  // namespace

void HandleChangeGardenBackground(GardenRequest& request) {
  wire::BackgroundChangeRequest asked;
  if (!request.ReadPayload(asked)) {
    return;
  }
  const std::uint32_t itemSN = asked.dwItemSN;
  GardenServer& server = request.server;
  CoupleGarden& garden = server.Garden(request.session.weddingSN);
  GardenChange change(garden);
  // Putting the background away skips both checks, so it works even when the item has run out in
  // the meantime.
  if (itemSN != kNoBackground) {
    if (std::find(std::begin(kBackgrounds), std::end(kBackgrounds), itemSN) ==
        std::end(kBackgrounds)) {
      request.Refuse(GardenResult::WrongGood, std::to_string(itemSN) + " is no background");
      return;
    }
    if (RunningItem(change.next.myItem, itemSN, server.Clock().Now()) == nullptr) {
      request.Refuse(GardenResult::NotEnough,
                     "the couple holds no running background " + std::to_string(itemSN));
      return;
    }
  }
  change.next.dwGardenBgId = itemSN;
  change.TouchDocument();
  CommitAndAnswer(request, garden, change,
                  wire::BackgroundChangeAnswer{GardenResult::Success, itemSN});
}

void HandleUpgradeCollector(GardenRequest& request) {
  wire::UpgradeCollectorRequest upgrade;
  if (!request.ReadPayload(upgrade)) {
    return;
  }
  const std::uint32_t itemSN = upgrade.dwItemSN;
  const auto level =
      std::find_if(std::begin(kCollectorLevels), std::end(kCollectorLevels),
                   [itemSN](const CollectorLevel& entry) { return entry.itemSN == itemSN; });
  if (level == std::end(kCollectorLevels)) {
    request.Refuse(GardenResult::WrongGood,
                   std::to_string(itemSN) + " is no item collector that can be upgraded");
    return;
  }
  GardenServer& server = request.server;
  CoupleGarden& garden = server.Garden(request.session.weddingSN);
  GardenChange change(garden);
  const GardenSeconds now = server.Clock().Now();
  // Looked up in change.next rather than in garden.state, because the entry found is edited below
  // and the edit must be part of the commit.
  GardenTimedItem* collector = RunningItem(change.next.myItem, itemSN, now);
  if (collector == nullptr) {
    request.Refuse(GardenResult::NotEnough,
                   "the couple holds no running collector " + std::to_string(itemSN));
    return;
  }
  // Only the SN is swapped. The expiry stays in the entry, which is how the time left carries over
  // to the new level.
  collector->dwItemSN = level->next;
  // Whole hours, rounded down, and 0 for a collector without an end. RunningItem has already ruled
  // out an expiry at or before now, so the difference is positive.
  const auto hoursLeft = collector->expiresAt == 0
                             ? 0u
                             : static_cast<std::uint32_t>((collector->expiresAt - now) / kHour);
  change.TouchDocument();
  CommitAndAnswer(request, garden, change,
                  wire::UpgradeCollectorAnswer{GardenResult::Success, hoursLeft, itemSN});
}

}  // namespace bloomlet::services
