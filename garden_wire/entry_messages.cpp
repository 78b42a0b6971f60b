/*
 * Lays out the messages of entering a garden, from the login to the loaded field, the item lists
 * and the server's clock. Each message type has a Fields overload that hands its members to an
 * archive in wire order, so the order of the calls is the format. Entries inside lists have
 * layouts of their own, which are passed to the archive's List. Answers that begin with a result
 * byte carry further fields when it is 0. The macro lines at the end name each message type once
 * more.
 */
#include "garden_wire/entry_messages.h"

#include "garden_wire/entry_fields.h"
#include "garden_wire/wire_archive.h"

namespace bloomlet::wire {

namespace {

// The overload is chosen by the message type, and the archive is a template parameter, so one
// layout serves whichever archive is passed.
template <typename Archive>
void Fields(Archive& ar, LoginRequest& m) {
  ar.DWord("dwUserSN", m.dwUserSN);
  ar.DWord("dwCCUKey", m.dwCCUKey);
  ar.Byte("byHomePremium", m.byHomePremium);
}

template <typename Archive>
void Fields(Archive& ar, LoginAnswer& m) {
  // With a nonzero result the balances are not visited, so they keep the values they had and must
  // not be taken for an empty purse.
  if (ResultFields(ar, m.result)) {
    ar.DWord("dwUserDen", m.dwUserDen);
    ar.DWord("dwUserCash", m.dwUserCash);
    ar.DWord("dwUserEventCash", m.dwUserEventCash);
  }
}

template <typename Archive>
void Fields(Archive& ar, RequestCoupleInfoRequest& m) {
  ar.Text("szUserName", m.szUserName);
}

template <typename Archive>
void Fields(Archive& ar, RequestCoupleInfoAnswer& m) {
  // The three fields follow a result of 0, as in the login answer.
  if (ResultFields(ar, m.result)) {
    ar.DWord("dwWeddingSN", m.dwWeddingSN);
    ar.DWord("dword1", m.dword1);
    ar.DWord("dword2", m.dword2);
  }
}

template <typename Archive>
void Fields(Archive& ar, LoadGardenRequest& m) {
  ar.DWord("dwWeddingSN", m.dwWeddingSN);
  // The reserved fields take up their place in the layout; dropping one would shift the field
  // index behind them.
  ar.DWord("reserved1", m.reserved1);
  ar.DWord("reserved2", m.reserved2);
  ar.Byte("byFieldIndex", m.byFieldIndex);
}

template <typename Archive>
void BugFields(Archive& ar, BugEntry& e) {
  ar.Byte("BugIndex", e.BugIndex);
  ar.Byte("BugHP", e.BugHP);
  ar.Byte("byGardenPage", e.byGardenPage);
}

// Mixes one DWord among single bytes. With a DWord of four bytes an entry takes 17, so one field
// too many or too few misplaces all the entries after it.
template <typename Archive>
void FlowerFields(Archive& ar, FlowerEntry& e) {
  ar.Byte("byFlowerID", e.byFlowerID);
  ar.DWord("dwSeedSN", e.dwSeedSN);
  ar.Byte("byGardenPage", e.byGardenPage);
  ar.Byte("byXPos", e.byXPos);
  ar.Byte("byYPos", e.byYPos);
  ar.Byte("byWaterState", e.byWaterState);
  ar.Byte("byCleanState", e.byCleanState);
  ar.Byte("byFertilizerState", e.byFertilizerState);
  ar.Byte("byGrowthLevel", e.byGrowthLevel);
  ar.Byte("byGrowthPoint", e.byGrowthPoint);
  ar.Byte("byVitamin", e.byVitamin);
  ar.Byte("bySoilState", e.bySoilState);
  ar.Byte("byMovingGender", e.byMovingGender);
  ar.Byte("byMoving", e.byMoving);
}

// Shares the page, position and moving fields with the flower entry but has its own order, so the
// two layouts cannot be swapped.
template <typename Archive>
void AccessoryFields(Archive& ar, AccessoryEntry& e) {
  ar.Byte("byFieldItemID", e.byFieldItemID);
  ar.DWord("dwItemSN", e.dwItemSN);
  ar.Byte("byGardenPage", e.byGardenPage);
  ar.Byte("byXPos", e.byXPos);
  ar.Byte("byYPos", e.byYPos);
  ar.Byte("byMovingGender", e.byMovingGender);
  ar.Byte("byMoving", e.byMoving);
}

template <typename Archive>
void Fields(Archive& ar, LoadGardenAnswer& m) {
  // Returns early instead of nesting, with the same effect as the other answers: after a refusal,
  // no list or counter is visited.
  if (!ResultFields(ar, m.result)) {
    return;
  }
  ar.DWord("dwGardenPoint", m.dwGardenPoint);
  ar.DWord("dwWaterCount", m.dwWaterCount);
  ar.Byte("byWaterTank", m.byWaterTank);
  ar.DWord("dwFertilizerCount", m.dwFertilizerCount);
  ar.DWord("dwVitaminCount", m.dwVitaminCount);
  ar.DWord("dwGardenBgId", m.dwGardenBgId);
  // The word template is needed because the archive's type depends on a template parameter. The
  // integer type given to List differs between the bags, the field lists and the coupons; it is
  // part of the layout.
  ar.template List<std::uint32_t>("seeds", m.seeds, BagFields<Archive>);
  ar.template List<std::uint32_t>("accessories", m.accessories, BagFields<Archive>);
  ar.template List<std::uint32_t>("management", m.management, BagFields<Archive>);
  // A byte without a name still holds its place between the bags and the field index; without it
  // the later fields would be read one byte off.
  ar.Byte(nullptr, m.byUnused);
  ar.Byte("byFieldIndex", m.byFieldIndex);
  ar.Byte("byFieldType", m.byFieldType);
  ar.template List<std::uint8_t>("bugs", m.bugs, BugFields<Archive>, "byBugCount");
  ar.template List<std::uint8_t>("flowers", m.flowers, FlowerFields<Archive>);
  ar.template List<std::uint8_t>("placedAccessories", m.placedAccessories,
                                 AccessoryFields<Archive>);
  ar.template List<std::uint16_t>("coupons", m.coupons, CouponFields<Archive>);
  // The users' indexes and states come after lists of varying length, so their position is not
  // fixed and depends on each list before them.
  ar.Byte("byUser0Index", m.byUser0Index);
  ar.Byte("byUser0State", m.byUser0State);
  ar.Byte("byUser1Index", m.byUser1Index);
  ar.Byte("byUser1State", m.byUser1State);
  ar.Byte("byIsMandrakePet", m.byIsMandrakePet);
}

template <typename Archive>
void Fields(Archive& ar, LoadObserverPush& m) {
  if (ResultFields(ar, m.result)) {
    // The unnamed byte stands before the count and must be passed over to reach it.
    ar.Byte(nullptr, m.byUnused);
    ar.Byte("byObserverCount", m.byObserverCount);
  }
}

// The first byte is not treated as a result: the points follow whatever its value is.
template <typename Archive>
void Fields(Archive& ar, UpdateGardenPointPush& m) {
  ar.Byte("flag", m.flag);
  ar.DWord("dwGardenPoint", m.dwGardenPoint);
}

template <typename Archive>
void ServerItemFields(Archive& ar, ServerItemEntry& e) {
  ar.DWord("dwItemSN", e.dwItemSN);
  ar.Text("szExpiryDate", e.szExpiryDate);
  ar.DWord("remainSeconds", e.remainSeconds);
}

template <typename Archive>
void Fields(Archive& ar, ServerItemListPush& m) {
  if (ResultFields(ar, m.result)) {
    // An empty list is valid here and differs from a nonzero result, after which the list is not
    // visited at all.
    ar.template List<std::uint32_t>("items", m.items, ServerItemFields<Archive>);
  }
}

template <typename Archive>
void Fields(Archive& ar, SpecialItemPush& m) {
  if (ResultFields(ar, m.result)) {
    ar.Byte("byDenMole", m.byDenMole);
    ar.Byte("byHoneyBee", m.byHoneyBee);
    ar.Byte("byQueenBee", m.byQueenBee);
    ar.Byte("byOneTouch", m.byOneTouch);
    ar.Byte("bySecondPage", m.bySecondPage);
  }
}

// The request has no fields, but the overload must exist because the type is named in the macro
// lines below.
template <typename Archive>
void Fields(Archive&, ServerTimeRequest&) {}

template <typename Archive>
void Fields(Archive& ar, ServerTimeAnswer& m) {
  if (ResultFields(ar, m.result)) {
    // The time is sent as three Words, not as bytes like most small values here.
    ar.Word("hour", m.hour);
    ar.Word("minute", m.minute);
    ar.Word("second", m.second);
  }
}

}  // namespace

// Stands after the overloads, so that they are declared before the macro names their types. A new
// message needs both its Fields overload and a line here.
BLOOMLET_GARDEN_MESSAGE_FIELDS(LoginRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(LoginAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(RequestCoupleInfoRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(RequestCoupleInfoAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(LoadGardenRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(LoadGardenAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(LoadObserverPush)
BLOOMLET_GARDEN_MESSAGE_FIELDS(UpdateGardenPointPush)
BLOOMLET_GARDEN_MESSAGE_FIELDS(ServerItemListPush)
BLOOMLET_GARDEN_MESSAGE_FIELDS(SpecialItemPush)
BLOOMLET_GARDEN_MESSAGE_FIELDS(ServerTimeRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(ServerTimeAnswer)

}  // namespace bloomlet::wire
