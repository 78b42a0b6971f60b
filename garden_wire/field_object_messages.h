/*
 * Declares the messages about things on the garden field, such as bugs, accessories and coupons,
 * together with the functions that read and write them. Requests have an answer type with the same
 * opcode, while pushes stand alone. In answers and pushes the members after result count only when
 * result is 0, because the layouts stop there otherwise. Ids link the messages: the byFieldItemID
 * from an added accessory is what a later move or delete sends back. CouponEntry comes from
 * entry_messages.h, since LoadGarden uses it too.
 */
#pragma once

// Field objects: HitBug (14), AddAccessory (17), MoveAccessory (18),
// DeleteAccessory (19), ItemDrop (20), OpenCoupon (21), BugSpawn (22),
// BroadcastCoupleAvatar (25), UserAction (29), ItemFull (35),
// UpgradeCollector (94), BackgroundChange (100) and KingWorm (109).

#include <cstdint>

#include "garden_wire/entry_messages.h"
#include "garden_wire/garden_codec.h"
#include "garden_wire/garden_opcodes.h"

namespace bloomlet::wire {

struct HitBugRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::HitBug;
  std::uint8_t byGardenPage = 0;
  std::uint8_t byBugID = 0;
};

// Returns the page and bug id along with the HP, so the bug can be found without remembering the
// request. After a failed hit a fresh struct holds zeros there, which do not point to bug 0.
struct HitBugAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::HitBug;
  std::uint8_t result = 0;
  std::uint8_t byGardenPage = 0;
  std::uint8_t byBugID = 0;
  std::uint8_t byBugHP = 0;
};

// Carries no byFieldItemID, because the placed object gets its id in the answer.
struct AddAccessoryRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::AddAccessory;
  std::uint32_t dwItemSN = 0;
  std::uint8_t byGardenPage = 0;
  std::uint8_t byXPos = 0;
  std::uint8_t byYPos = 0;
};

struct AddAccessoryAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::AddAccessory;
  std::uint8_t result = 0;
  std::uint8_t byFieldItemID = 0;
  std::uint32_t dwItemSN = 0;
  std::uint8_t byGardenPage = 0;
  std::uint8_t byXPos = 0;
  std::uint8_t byYPos = 0;
};

struct MoveAccessoryRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::MoveAccessory;
  std::uint8_t byFieldItemID = 0;
  std::uint8_t byGardenPage = 0;
  std::uint8_t byXPos = 0;
  std::uint8_t byYPos = 0;
};

// Its four members after result must keep the same names as in MoveAccessoryRequest, since
// MoveFields reaches them by name in both structs.
struct MoveAccessoryAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::MoveAccessory;
  std::uint8_t result = 0;
  std::uint8_t byFieldItemID = 0;
  std::uint8_t byGardenPage = 0;
  std::uint8_t byXPos = 0;
  std::uint8_t byYPos = 0;
};

// The byte id travels widened to a dword, then the page and two zero bytes.
struct DeleteAccessoryRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::DeleteAccessory;
  std::uint32_t dwFieldItemID = 0;
  std::uint8_t byGardenPage = 0;
  std::uint8_t reserved1 = 0;
  std::uint8_t reserved2 = 0;
};

// Gives back the id as a byte and leaves out the page, so a receiver that needs the page has to
// keep it from the request.
struct DeleteAccessoryAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::DeleteAccessory;
  std::uint8_t result = 0;
  std::uint8_t byFieldItemID = 0;
};

struct ItemDropPush {
  static constexpr GardenOpcode kOpcode = GardenOpcode::ItemDrop;
  std::uint8_t result = 0;
  // Keeps its default zeros in a fresh struct when result is not 0, so check result before placing
  // the coupon.
  CouponEntry coupon{};
};

struct OpenCouponRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::OpenCoupon;
  std::uint8_t byGardenPage = 0;
  // Spelled byCouponID here but byCouponId in the answer. Both spellings are also the field names
  // given to the archive, so code that looks fields up by name must use each one as it stands.
  std::uint8_t byCouponID = 0;
};

// What an opened coupon gave, by its reward kind.
enum class CouponReward : std::uint8_t { Dens = 0, Hearts = 1, Item = 2, Seed = 3 };

// The fields after the kind depend on it: Dens carry dwDenGet, Hearts
// wHeartCount, an avatar item dwItemID, wItemPeriod and byItemGender, a seed
// dwSeedID, wSeedPeriod and bySeedGender; other kinds carry nothing more.
struct OpenCouponAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::OpenCoupon;
  std::uint8_t result = 0;
  std::uint8_t byMe = 0;
  std::uint8_t byGardenPage = 0;
  std::uint8_t byCouponId = 0;
  // Held as a raw byte, so a kind outside CouponReward, such as 4, is kept as it came. Cast it to
  // CouponReward to compare it.
  std::uint8_t byKind = 0;
  // The members for the different rewards lie side by side, and byKind selects which ones travel.
  // With byKind 1, a dwDenGet of 500 is not written, and after a read into a fresh struct it is 0.
  std::uint32_t dwDenGet = 0;
  std::uint16_t wHeartCount = 0;
  std::uint32_t dwItemID = 0;
  std::uint16_t wItemPeriod = 0;
  std::uint8_t byItemGender = 0;
  std::uint32_t dwSeedID = 0;
  std::uint16_t wSeedPeriod = 0;
  std::uint8_t bySeedGender = 0;
};

// Tells where a bug appeared but not its HP, which comes with HitBugAnswer or with the bug list of
// LoadGardenAnswer.
struct BugSpawnPush {
  static constexpr GardenOpcode kOpcode = GardenOpcode::BugSpawn;
  std::uint8_t result = 0;
  std::uint8_t byGardenPage = 0;
  std::uint8_t BugIndex = 0;
};

// The payload after the result is a single unnamed byte, so the arrival of the push and its result
// are all it tells.
struct BroadcastCoupleAvatarPush {
  static constexpr GardenOpcode kOpcode = GardenOpcode::BroadcastCoupleAvatar;
  std::uint8_t result = 0;
  std::uint8_t byUnused = 0;
};

// The request and its relay to both partners have one layout.
struct UserActionRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::UserAction;
  std::uint8_t byAction = 0;
  std::uint8_t byGender = 0;
  std::uint8_t byShow = 0;
  std::uint8_t byID = 0;
};

struct UserActionAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::UserAction;
  std::uint8_t result = 0;
  std::uint8_t byAction = 0;
  std::uint8_t byGender = 0;
  std::uint8_t byShow = 0;
  std::uint8_t byID = 0;
};

// A result of 0 says only that byFull is present. The state itself is in byFull, so the two must
// not be confused.
struct ItemFullPush {
  static constexpr GardenOpcode kOpcode = GardenOpcode::ItemFull;
  std::uint8_t result = 0;
  std::uint8_t byFull = 0;
};

struct UpgradeCollectorRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::UpgradeCollector;
  std::uint32_t dwItemSN = 0;
};

struct UpgradeCollectorAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::UpgradeCollector;
  std::uint8_t result = 0;
  std::uint32_t dwRemainHour = 0;
  std::uint32_t dwItemSN = 0;
};

struct BackgroundChangeRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::BackgroundChange;
  std::uint32_t dwItemSN = 0;
};

// Repeats the item from the request, so the new background can be applied from the answer alone.
struct BackgroundChangeAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::BackgroundChange;
  std::uint8_t result = 0;
  std::uint32_t dwItemSN = 0;
};

// The coupon coordinates of the worm's three columns, all on one row.
struct KingWormRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::KingWorm;
  std::uint8_t byGardenPage = 0;
  // These are dwords like the positions in CouponEntry, so they can be copied without narrowing.
  // Coupons at (4, 2), (5, 2) and (6, 2) give 4, 2, 5, 2, 6, 2 in member order.
  std::uint32_t dwXPos1 = 0;
  std::uint32_t dwYPos1 = 0;
  std::uint32_t dwXPos2 = 0;
  std::uint32_t dwYPos2 = 0;
  std::uint32_t dwXPos3 = 0;
  std::uint32_t dwYPos3 = 0;
};

// Confirms only the page. The three coordinates are not repeated, so a receiver that needs them
// must keep the request.
struct KingWormAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::KingWorm;
  std::uint8_t result = 0;
  std::uint8_t byGardenPage = 0;
};

// Each message listed here has a matching BLOOMLET_GARDEN_MESSAGE_FIELDS line in the source file.
// A new message needs both, and its struct must be declared above its line.
BLOOMLET_GARDEN_MESSAGE(HitBugRequest);
BLOOMLET_GARDEN_MESSAGE(HitBugAnswer);
BLOOMLET_GARDEN_MESSAGE(AddAccessoryRequest);
BLOOMLET_GARDEN_MESSAGE(AddAccessoryAnswer);
BLOOMLET_GARDEN_MESSAGE(MoveAccessoryRequest);
BLOOMLET_GARDEN_MESSAGE(MoveAccessoryAnswer);
BLOOMLET_GARDEN_MESSAGE(DeleteAccessoryRequest);
BLOOMLET_GARDEN_MESSAGE(DeleteAccessoryAnswer);
BLOOMLET_GARDEN_MESSAGE(ItemDropPush);
BLOOMLET_GARDEN_MESSAGE(OpenCouponRequest);
BLOOMLET_GARDEN_MESSAGE(OpenCouponAnswer);
BLOOMLET_GARDEN_MESSAGE(BugSpawnPush);
BLOOMLET_GARDEN_MESSAGE(BroadcastCoupleAvatarPush);
BLOOMLET_GARDEN_MESSAGE(UserActionRequest);
BLOOMLET_GARDEN_MESSAGE(UserActionAnswer);
BLOOMLET_GARDEN_MESSAGE(ItemFullPush);
BLOOMLET_GARDEN_MESSAGE(UpgradeCollectorRequest);
BLOOMLET_GARDEN_MESSAGE(UpgradeCollectorAnswer);
BLOOMLET_GARDEN_MESSAGE(BackgroundChangeRequest);
BLOOMLET_GARDEN_MESSAGE(BackgroundChangeAnswer);
BLOOMLET_GARDEN_MESSAGE(KingWormRequest);
BLOOMLET_GARDEN_MESSAGE(KingWormAnswer);

}  // namespace bloomlet::wire
