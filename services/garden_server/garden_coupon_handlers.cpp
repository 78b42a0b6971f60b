/*
 * Opens a coupon for one partner and tells both what it held. The payout is gathered in a
 * GardenChange over the couple's garden, and the couple is answered only once that change is
 * committed. Both answers are built from the coupon handed back by the opening step, which
 * outlives its removal from the garden, and differ only in byMe.
 */
#include "services/garden_server/garden_coupon_handlers.h"

#include <optional>

#include "garden_wire/field_object_messages.h"
#include "services/garden_server/garden_checks.h"
#include "services/garden_server/garden_coupons.h"
#include "services/garden_server/garden_field.h"
#include "services/garden_server/garden_results.h"
#include "services/garden_server/garden_rules.h"
#include "services/garden_server/garden_server.h"

namespace bloomlet::services {
namespace {

wire::OpenCouponAnswer OpenCouponMessage(const GardenCoupon& coupon, const GardenSession& opener,
                                         bool byMe) {
  wire::OpenCouponAnswer answer;
  answer.byMe = byMe ? 1 : 0;
  answer.byGardenPage = static_cast<std::uint8_t>(coupon.dwGardenPage);
  answer.byCouponId = coupon.byCouponIdx;
  answer.byKind = coupon.byCouponType;
  // Only the fields of the coupon's own kind are filled; the rest keep the message's defaults. A
  // Dens coupon of 500 sets dwDenGet to 500 and leaves the heart, item and seed fields alone.
  switch (coupon.byCouponType) {
    case CouponType::Dens:
      answer.dwDenGet = coupon.dwDen;
      break;
    case CouponType::Hearts:
      // Read through CouponHearts, as the payout is, so the count shown equals the points added
      // even if the stored value is above 65535.
      answer.wHeartCount = CouponHearts(coupon);
      break;
    case CouponType::GiftBox:
      answer.dwItemID = coupon.dwItemSN;
      answer.wItemPeriod = coupon.wItemPeriod;
      answer.byItemGender = static_cast<std::uint8_t>(opener.gender);
      break;
    case CouponType::Seed:
      answer.dwSeedID = coupon.dwItemSN;
      answer.wSeedPeriod = coupon.wItemPeriod;
      break;
    default:
      break;
  }
  return answer;
}

}  // namespace

void HandleOpenCoupon(GardenRequest& request) {
  wire::OpenCouponRequest open;
  if (!request.ReadPayload(open)) {
    return;
  }
  const std::uint8_t page = open.byGardenPage;
  const std::uint8_t id = open.byCouponID;
  GardenServer& server = request.server;
  CoupleGarden& garden = server.Garden(request.session.weddingSN);
  if (!RequireOpenPage(request, garden.state, page)) {
    return;
  }
  GardenChange change(garden);
  const GardenSession& opener = request.session;
  const std::optional<GardenCoupon> opened =
      OpenCoupon(change, page, id, opener.userSN, static_cast<std::uint8_t>(opener.gender));
  // Reached for a wrong id, for an id that lies on another page, and when the partner opened the
  // coupon first. The change is dropped uncommitted.
  if (!opened) {
    request.Refuse(GardenResult::NoSuchObject,
                   "no coupon " + std::to_string(id) + " on page " + std::to_string(page));
    return;
  }
  const GardenCoupon& coupon = *opened;
  if (!CommitChange(request, garden, change)) {
    return;
  }
  server.AnswerCouple(request, Encode(OpenCouponMessage(coupon, request.session, true)),
                      Encode(OpenCouponMessage(coupon, request.session, false)));
}

}  // namespace bloomlet::services
