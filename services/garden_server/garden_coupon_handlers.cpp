#include "services/garden_server/garden_coupon_handlers.h"

#include <optional>

#include "services/garden_server/garden_checks.h"
#include "services/garden_server/garden_coupons.h"
#include "services/garden_server/garden_field.h"
#include "services/garden_server/garden_message.h"
#include "services/garden_server/garden_opcodes.h"
#include "services/garden_server/garden_rules.h"
#include "services/garden_server/garden_server.h"

namespace bloomlet::services {
namespace {

Bytes OpenCouponMessage(const GardenCoupon& coupon, const GardenSession& opener, bool byMe) {
  GardenMessage answer(GardenOpcode::OpenCoupon, GardenResult::Success);
  answer.Byte(byMe ? 1 : 0)
      .Byte(static_cast<std::uint8_t>(coupon.dwGardenPage))
      .Byte(coupon.byCouponIdx)
      .Byte(coupon.byCouponType);
  switch (coupon.byCouponType) {
    case CouponType::Dens:
      answer.DWord(coupon.dwDen);
      break;
    case CouponType::Hearts:
      answer.Word(CouponHearts(coupon));
      break;
    case CouponType::GiftBox:
      answer.DWord(coupon.dwItemSN)
          .Word(coupon.wItemPeriod)
          .Byte(static_cast<std::uint8_t>(opener.gender));
      break;
    case CouponType::Seed:
      answer.DWord(coupon.dwItemSN).Word(coupon.wItemPeriod).Byte(0);
      break;
    default:
      break;
  }
  return answer.Finish();
}

}  // namespace

void HandleOpenCoupon(GardenRequest& request) {
  const std::uint8_t page = request.payload.ReadByte();
  const std::uint8_t id = request.payload.ReadByte();
  if (!request.PayloadDone()) {
    return;
  }
  GardenServer& server = request.server;
  CoupleGarden& garden = server.Garden(request.session.weddingSN);
  if (!RequireOpenPage(request, garden.state, page)) {
    return;
  }
  GardenChange change(garden);
  const GardenSession& opener = request.session;
  const std::optional<GardenCoupon> opened =
      OpenCoupon(change, page, id, opener.userSN, static_cast<std::uint8_t>(opener.gender));
  if (!opened) {
    request.Refuse(GardenResult::NoSuchObject,
                   "no coupon " + std::to_string(id) + " on page " + std::to_string(page));
    return;
  }
  const GardenCoupon& coupon = *opened;
  if (!CommitChange(request, garden, change)) {
    return;
  }
  server.AnswerCouple(request, OpenCouponMessage(coupon, request.session, true),
                      OpenCouponMessage(coupon, request.session, false));
}

}  // namespace bloomlet::services
