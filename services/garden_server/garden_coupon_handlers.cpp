#include "services/garden_server/garden_coupon_handlers.h"

#include <algorithm>

#include "services/garden_server/garden_field.h"
#include "services/garden_server/garden_message.h"
#include "services/garden_server/garden_opcodes.h"
#include "services/garden_server/garden_rules.h"
#include "services/garden_server/garden_server.h"

namespace bloomlet::services {
namespace {

// The coupon's hearts, as the answer carries them.
std::uint16_t Hearts(const GardenCoupon& coupon) {
  return static_cast<std::uint16_t>(std::min<std::uint32_t>(coupon.dwDen, 0xFFFF));
}

// Pays `coupon` to the couple, or to `opener` for an avatar item.
void Pay(const GardenCoupon& coupon, const GardenSession& opener, GardenChange& change) {
  switch (coupon.byCouponType) {
    case CouponType::Dens:
      change.AddCoupleDens(coupon.dwDen);
      return;
    case CouponType::Hearts:
      change.AddCouplePoints(Hearts(coupon));
      return;
    case CouponType::GiftBox:
      change.AddGift({opener.userSN, coupon.dwItemSN, coupon.wItemPeriod,
                      static_cast<std::uint8_t>(opener.gender)});
      return;
    case CouponType::Seed:
      AddToBag(change.next.mySeed, coupon.dwItemSN, std::max<std::uint32_t>(coupon.dwItemCount, 1));
      return;
    default:
      return;  // no such kind is dropped; one in an old file is cleared for nothing
  }
}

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
      answer.Word(Hearts(coupon));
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
  if (!GardenField::PageOpen(garden.state, page)) {
    request.Refuse(GardenResult::PageClosed, "page " + std::to_string(page) + " is not open");
    return;
  }
  const GardenCoupon* found = FindCoupon(garden.state, id, page);
  if (found == nullptr) {
    request.Refuse(GardenResult::NoSuchObject,
                   "no coupon " + std::to_string(id) + " on page " + std::to_string(page));
    return;
  }
  const GardenCoupon coupon = *found;
  GardenChange change(garden);
  std::erase_if(change.next.myCouponData, [&](const GardenCoupon& entry) {
    return entry.byCouponIdx == id && entry.dwGardenPage == page;
  });
  change.TouchDocument();
  Pay(coupon, request.session, change);
  if (!server.Commit(garden, change)) {
    request.Refuse(GardenResult::NotSaved);
    return;
  }
  server.AnswerCouple(request, OpenCouponMessage(coupon, request.session, true),
                      OpenCouponMessage(coupon, request.session, false));
}

}  // namespace bloomlet::services
