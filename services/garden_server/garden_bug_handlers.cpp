#include "services/garden_server/garden_bug_handlers.h"

#include <algorithm>
#include <array>
#include <random>

#include "garden_wire/field_object_messages.h"
#include "services/garden_server/garden_checks.h"
#include "services/garden_server/garden_coupons.h"
#include "services/garden_server/garden_field.h"
#include "services/garden_server/garden_messages.h"
#include "services/garden_server/garden_results.h"
#include "services/garden_server/garden_server.h"

namespace bloomlet::services {
namespace {

// Tiles a killed bug's coupon may land on: the rows and columns of the lanes.
constexpr int kLaneFirstColumn = 3;
constexpr int kLaneLastColumn = 20;
constexpr int kLaneFirstRow = 5;
constexpr int kLaneLastRow = 12;

// The king worm covers three columns.
constexpr std::uint32_t kKingWormColumns = 3;

std::uint8_t* KingWormFlag(GardenState& garden, std::uint8_t page) {
  if (page == 0) {
    return &garden.byKingWorm;
  }
  return page == 1 ? &garden.bykingWorm2 : nullptr;
}

struct CouponPosition {
  std::uint32_t x = 0;
  std::uint32_t y = 0;
};

// The coupon x of the column `ahead` columns after the one at `x`, as the
// client computes it: in unsigned 32-bit arithmetic, so that a worm left of
// the first column (x below 119) still names two positions after its own.
constexpr std::uint32_t ColumnAfter(std::uint32_t x, std::uint32_t ahead) {
  return ((x - CouponX(0)) / 32 + ahead) * 32 + CouponX(0);
}

// The client reports the worm's own x and the two columns after it, all on
// one row of the field.
bool KingWormPositionsFit(const std::array<CouponPosition, kKingWormColumns>& at) {
  const std::uint32_t y = at[0].y;
  if (y < CouponY(GardenLayout::kFirstRow) || y > CouponY(GardenLayout::kLastRow) ||
      (y - CouponY(0)) % 32 != 0) {
    return false;
  }
  for (std::uint32_t i = 1; i < kKingWormColumns; ++i) {
    if (at[i].x != ColumnAfter(at[0].x, i) || at[i].y != y) {
      return false;
    }
  }
  return true;
}

// The first of the three field columns the worm's coupons lie on: the one
// under the worm, moved so that all three are on the field.
std::uint32_t FirstKingWormColumn(std::uint32_t x) {
  constexpr std::uint32_t kLast = GardenField::kColumns - kKingWormColumns;
  return x < CouponX(0) ? 0 : std::min((x - CouponX(0)) / 32, kLast);
}

}  // namespace

void HandleHitBug(GardenRequest& request) {
  wire::HitBugRequest hit;
  if (!request.ReadPayload(hit)) {
    return;
  }
  const std::uint8_t page = hit.byGardenPage;
  const std::uint8_t index = hit.byBugID;
  GardenServer& server = request.server;
  const GardenRules& rules = server.Rules();
  CoupleGarden& garden = server.Garden(request.session.weddingSN);
  if (!RequireOpenPage(request, garden.state, page)) {
    return;
  }
  GardenChange change(garden);
  std::vector<GardenBug>& bugs = change.next.myBugData;
  const auto bug = std::find_if(bugs.begin(), bugs.end(), [&](const GardenBug& entry) {
    return entry.BugIndex == index && entry.byGardenPage == page;
  });
  if (bug == bugs.end()) {
    request.Refuse(GardenResult::NoSuchObject, "no bug " + std::to_string(index));
    return;
  }
  const std::uint8_t left = bug->BugHP > 1 ? bug->BugHP - 1 : 0;
  if (left == 0) {
    bugs.erase(bug);
    std::mt19937& random = server.Random();
    if (Chance(rules.bugCouponPercent, random)) {
      const int x = std::uniform_int_distribution<int>(kLaneFirstColumn, kLaneLastColumn)(random);
      const int y = std::uniform_int_distribution<int>(kLaneFirstRow, kLaneLastRow)(random);
      DropPrizes(change, rules, rules.bugPrizes, 1, page, CouponX(x), CouponY(y), random);
    }
  } else {
    bug->BugHP = left;
  }
  change.TouchDocument();
  if (!CommitAndAnswer(request, garden, change,
                       wire::HitBugAnswer{GardenResult::Success, page, index, left})) {
    return;
  }
  server.PushDrops(request.session.weddingSN, change);
}

void HandleKillKingWorm(GardenRequest& request) {
  wire::KingWormRequest kill;
  if (!request.ReadPayload(kill)) {
    return;
  }
  const std::uint8_t page = kill.byGardenPage;
  const std::array<CouponPosition, kKingWormColumns> at{CouponPosition{kill.dwXPos1, kill.dwYPos1},
                                                        CouponPosition{kill.dwXPos2, kill.dwYPos2},
                                                        CouponPosition{kill.dwXPos3, kill.dwYPos3}};
  GardenServer& server = request.server;
  const GardenRules& rules = server.Rules();
  CoupleGarden& garden = server.Garden(request.session.weddingSN);
  if (!RequireOpenPage(request, garden.state, page)) {
    return;
  }
  GardenChange change(garden);
  std::uint8_t* kingWorm = KingWormFlag(change.next, page);
  if (kingWorm == nullptr || *kingWorm == 0) {
    request.Refuse(GardenResult::NoSuchObject, "no king worm on page " + std::to_string(page));
    return;
  }
  if (!KingWormPositionsFit(at)) {
    request.Refuse(GardenResult::WrongPlace,
                   "the king worm's positions are not three columns of one field row");
    return;
  }
  if (change.next.myCouponData.size() + kKingWormColumns > rules.couponLimit) {
    request.Refuse(GardenResult::NoRoomForDrops, "no room for the king worm's coupons");
    request.Reply(ItemFullMessage());
    return;
  }
  *kingWorm = 0;
  const std::uint32_t first = FirstKingWormColumn(at[0].x);
  for (std::uint32_t i = 0; i < kKingWormColumns; ++i) {
    DropPrizes(change, rules, rules.kingWormPrizes, 1, page, CouponX(first + i), at[0].y,
               server.Random());
  }
  change.TouchDocument();
  if (!CommitAndAnswer(request, garden, change,
                       wire::KingWormAnswer{GardenResult::Success, page})) {
    return;
  }
  server.PushDrops(request.session.weddingSN, change);
}

}  // namespace bloomlet::services
