#pragma once

// The layouts of the entries that more than one message carries.

#include "garden_wire/entry_messages.h"

namespace bloomlet::wire {

template <typename Archive>
void BagFields(Archive& ar, BagEntry& e) {
  ar.DWord("dwItemSN", e.dwItemSN);
  ar.DWord("dwItemCount", e.dwItemCount);
}

template <typename Archive>
void CouponFields(Archive& ar, CouponEntry& e) {
  ar.Byte("byCouponIdx", e.byCouponIdx);
  ar.DWord("dwGardenPage", e.dwGardenPage);
  ar.DWord("dwXPos", e.dwXPos);
  ar.DWord("dwYPos", e.dwYPos);
  ar.Byte("byCouponType", e.byCouponType);
  ar.DWord("dwDen", e.dwDen);
}

// Reads the result byte; true when the fields follow.
template <typename Archive>
bool ResultFields(Archive& ar, std::uint8_t& result) {
  ar.Byte("result", result);
  return result == 0;
}

}  // namespace bloomlet::wire
