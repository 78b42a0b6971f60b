/*
 * Lays out the field object messages, with one Fields template per message that names its fields
 * to an archive in wire order. The archive type decides whether a call reads or writes, so both
 * directions follow the same list, and the message is a non-const reference because reading fills
 * it. Answers and pushes go through ResultFields first, and its return value decides whether the
 * rest follows. The macro lines at the end connect these private templates to the functions
 * declared in the header.
 */
#include "garden_wire/field_object_messages.h"

#include "garden_wire/entry_fields.h"
#include "garden_wire/wire_archive.h"

namespace bloomlet::wire {

namespace {

// The order of the calls is the order of the bytes. Page 1 and bug 5 travel as 1, 5, and swapping
// the lines would still compile but exchange the two meanings.
template <typename Archive>
void Fields(Archive& ar, HitBugRequest& m) {
  ar.Byte("byGardenPage", m.byGardenPage);
  ar.Byte("byBugID", m.byBugID);
}

// A successful answer is four bytes long, and a refused one ends after its result byte.
template <typename Archive>
void Fields(Archive& ar, HitBugAnswer& m) {
  if (ResultFields(ar, m.result)) {
    ar.Byte("byGardenPage", m.byGardenPage);
    ar.Byte("byBugID", m.byBugID);
    ar.Byte("byBugHP", m.byBugHP);
  }
}

template <typename Archive>
void Fields(Archive& ar, AddAccessoryRequest& m) {
  ar.DWord("dwItemSN", m.dwItemSN);
  ar.Byte("byGardenPage", m.byGardenPage);
  ar.Byte("byXPos", m.byXPos);
  ar.Byte("byYPos", m.byYPos);
}

// Repeats the request's fields behind the new byFieldItemID, so the receiver can place the
// accessory from the answer alone and has the id for a later move or delete.
template <typename Archive>
void Fields(Archive& ar, AddAccessoryAnswer& m) {
  if (ResultFields(ar, m.result)) {
    ar.Byte("byFieldItemID", m.byFieldItemID);
    ar.DWord("dwItemSN", m.dwItemSN);
    ar.Byte("byGardenPage", m.byGardenPage);
    ar.Byte("byXPos", m.byXPos);
    ar.Byte("byYPos", m.byYPos);
  }
}

// Takes the message type as a template parameter because the move request and answer are unrelated
// structs that share four member names. A change here alters both messages at once.
template <typename Archive, typename Move>
void MoveFields(Archive& ar, Move& m) {
  ar.Byte("byFieldItemID", m.byFieldItemID);
  ar.Byte("byGardenPage", m.byGardenPage);
  ar.Byte("byXPos", m.byXPos);
  ar.Byte("byYPos", m.byYPos);
}

template <typename Archive>
void Fields(Archive& ar, MoveAccessoryRequest& m) {
  MoveFields(ar, m);
}

template <typename Archive>
void Fields(Archive& ar, MoveAccessoryAnswer& m) {
  if (ResultFields(ar, m.result)) {
    MoveFields(ar, m);
  }
}

// The payload is seven bytes: four for the id, one for the page and two reserved. The reserved
// bytes must stay in the list or the length changes.
template <typename Archive>
void Fields(Archive& ar, DeleteAccessoryRequest& m) {
  ar.DWord("dwFieldItemID", m.dwFieldItemID);
  ar.Byte("byGardenPage", m.byGardenPage);
  ar.Byte("reserved1", m.reserved1);
  ar.Byte("reserved2", m.reserved2);
}

template <typename Archive>
void Fields(Archive& ar, DeleteAccessoryAnswer& m) {
  if (ResultFields(ar, m.result)) {
    ar.Byte("byFieldItemID", m.byFieldItemID);
  }
}

template <typename Archive>
void Fields(Archive& ar, ItemDropPush& m) {
  if (ResultFields(ar, m.result)) {
    // Uses the shared coupon layout, so a change to that helper reaches beyond this push.
    CouponFields(ar, m.coupon);
  }
}

template <typename Archive>
void Fields(Archive& ar, OpenCouponRequest& m) {
  ar.Byte("byGardenPage", m.byGardenPage);
  ar.Byte("byCouponID", m.byCouponID);
}

template <typename Archive>
void Fields(Archive& ar, OpenCouponAnswer& m) {
  if (!ResultFields(ar, m.result)) {
    return;
  }
  ar.Byte("byMe", m.byMe);
  ar.Byte("byGardenPage", m.byGardenPage);
  ar.Byte("byCouponId", m.byCouponId);
  // The kind has to be handled before the switch: when reading, this call is what puts the value
  // into m.byKind.
  ar.Byte("byKind", m.byKind);
  // Kind 1 continues with a single word, wHeartCount, and leaves the other reward members alone.
  // Kind 4 matches no case, so the payload ends at the kind byte. The cast is well defined for any
  // byte because the enum has a fixed underlying type.
  switch (static_cast<CouponReward>(m.byKind)) {
    case CouponReward::Dens:
      ar.DWord("dwDenGet", m.dwDenGet);
      break;
    case CouponReward::Hearts:
      ar.Word("wHeartCount", m.wHeartCount);
      break;
    case CouponReward::Item:
      ar.DWord("dwItemID", m.dwItemID);
      ar.Word("wItemPeriod", m.wItemPeriod);
      ar.Byte("byItemGender", m.byItemGender);
      break;
    // Has the same seven-byte shape as the item case but fills its own members, so a seed id does
    // not end up in dwItemID.
    case CouponReward::Seed:
      ar.DWord("dwSeedID", m.dwSeedID);
      ar.Word("wSeedPeriod", m.wSeedPeriod);
      ar.Byte("bySeedGender", m.bySeedGender);
      break;
  }
}

template <typename Archive>
void Fields(Archive& ar, BugSpawnPush& m) {
  if (ResultFields(ar, m.result)) {
    ar.Byte("byGardenPage", m.byGardenPage);
    ar.Byte("BugIndex", m.BugIndex);
  }
}

template <typename Archive>
void Fields(Archive& ar, BroadcastCoupleAvatarPush& m) {
  if (ResultFields(ar, m.result)) {
    // There is no name to report, hence nullptr, but the call still accounts for one byte of the
    // payload.
    ar.Byte(nullptr, m.byUnused);
  }
}

// Shared by the user action request and its answer, which differ only in the leading result.
template <typename Archive, typename Action>
void ActionFields(Archive& ar, Action& m) {
  ar.Byte("byAction", m.byAction);
  ar.Byte("byGender", m.byGender);
  ar.Byte("byShow", m.byShow);
  ar.Byte("byID", m.byID);
}

template <typename Archive>
void Fields(Archive& ar, UserActionRequest& m) {
  ActionFields(ar, m);
}

template <typename Archive>
void Fields(Archive& ar, UserActionAnswer& m) {
  if (ResultFields(ar, m.result)) {
    ActionFields(ar, m);
  }
}

template <typename Archive>
void Fields(Archive& ar, ItemFullPush& m) {
  if (ResultFields(ar, m.result)) {
    ar.Byte("byFull", m.byFull);
  }
}

template <typename Archive>
void Fields(Archive& ar, UpgradeCollectorRequest& m) {
  ar.DWord("dwItemSN", m.dwItemSN);
}

template <typename Archive>
void Fields(Archive& ar, UpgradeCollectorAnswer& m) {
  if (ResultFields(ar, m.result)) {
    // The hours come before the item here. Both are dwords, so the compiler would not notice if
    // the two lines were swapped.
    ar.DWord("dwRemainHour", m.dwRemainHour);
    ar.DWord("dwItemSN", m.dwItemSN);
  }
}

template <typename Archive>
void Fields(Archive& ar, BackgroundChangeRequest& m) {
  ar.DWord("dwItemSN", m.dwItemSN);
}

template <typename Archive>
void Fields(Archive& ar, BackgroundChangeAnswer& m) {
  if (ResultFields(ar, m.result)) {
    ar.DWord("dwItemSN", m.dwItemSN);
  }
}

// Each x is followed by its own y, rather than three x values and then three y values. With the
// page byte the payload is 1 + 6 * 4 = 25 bytes.
template <typename Archive>
void Fields(Archive& ar, KingWormRequest& m) {
  ar.Byte("byGardenPage", m.byGardenPage);
  ar.DWord("dwXPos1", m.dwXPos1);
  ar.DWord("dwYPos1", m.dwYPos1);
  ar.DWord("dwXPos2", m.dwXPos2);
  ar.DWord("dwYPos2", m.dwYPos2);
  ar.DWord("dwXPos3", m.dwXPos3);
  ar.DWord("dwYPos3", m.dwYPos3);
}

template <typename Archive>
void Fields(Archive& ar, KingWormAnswer& m) {
  if (ResultFields(ar, m.result)) {
    ar.Byte("byGardenPage", m.byGardenPage);
  }
}

}  // namespace

// These lines stand outside the unnamed namespace so that the functions they define match the
// header's declarations and can be linked from other source files.
BLOOMLET_GARDEN_MESSAGE_FIELDS(HitBugRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(HitBugAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(AddAccessoryRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(AddAccessoryAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(MoveAccessoryRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(MoveAccessoryAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(DeleteAccessoryRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(DeleteAccessoryAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(ItemDropPush)
BLOOMLET_GARDEN_MESSAGE_FIELDS(OpenCouponRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(OpenCouponAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(BugSpawnPush)
BLOOMLET_GARDEN_MESSAGE_FIELDS(BroadcastCoupleAvatarPush)
BLOOMLET_GARDEN_MESSAGE_FIELDS(UserActionRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(UserActionAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(ItemFullPush)
BLOOMLET_GARDEN_MESSAGE_FIELDS(UpgradeCollectorRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(UpgradeCollectorAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(BackgroundChangeRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(BackgroundChangeAnswer)
BLOOMLET_GARDEN_MESSAGE_FIELDS(KingWormRequest)
BLOOMLET_GARDEN_MESSAGE_FIELDS(KingWormAnswer)

}  // namespace bloomlet::wire
