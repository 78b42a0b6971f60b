/*
 * Gives the wire layout of the shop's purchase request and answer, from which the macros at the
 * end make Read, Write and Encode.
 */
#include "garden_wire/shop_messages.h"

#include "garden_wire/entry_fields.h"
#include "garden_wire/wire_archive.h"

namespace bloomlet::wire {

namespace {

template <typename Archive>
void Fields(Archive& ar, BuyCountableItemRequest& m) {
  ar.DWord("dwItemSN", m.dwItemSN);
  ar.DWord("dwCount", m.dwCount);
  ar.DWord("dwPeriod", m.dwPeriod);
  ar.DWord("dwZero", m.dwZero);
  ar.Byte("byCoupleBank", m.byCoupleBank);
}

template <typename Archive>
void Fields(Archive& ar, BuyCountableItemAnswer& m) {
  if (!ResultFields(ar, m.result)) {
    return;
  }
  ar.Byte("byBuyer", m.byBuyer);
  ar.DWord("dwItemSN", m.dwItemSN);
  ar.DWord("dwCount", m.dwCount);
  ar.DWord("dwUserDen", m.dwUserDen);
  ar.DWord("dwUserCash", m.dwUserCash);
  ar.DWord("dwUserEventCash", m.dwUserEventCash);
  ar.DWord("dwRemainHour", m.dwRemainHour);
  // The branch depends on the hours just walked, so they must come first. With 24 hours the text
  // follows, with 0 a lone byte; taking the wrong arm would misplace byItemType and
  // dwCoupleBankDen.
  if (m.dwRemainHour != 0) {
    ar.Text("szExpiryDate", m.szExpiryDate);
  } else {
    ar.Byte(nullptr, m.byNoExpiry);
  }
  ar.Byte("byItemType", m.byItemType);
  ar.DWord("dwCoupleBankDen", m.dwCoupleBankDen);
}

}  // namespace

BLOOMLET_GARDEN_MESSAGE_FIELDS(BuyCountableItemRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(BuyCountableItemAnswer)

}  // namespace bloomlet::wire
