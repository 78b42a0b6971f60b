/*
 * Declares the plain structs that hold garden entry messages, plus the entry types that fill their
 * lists. A request and its answer share one opcode, so the direction of travel tells them apart,
 * not the opcode. The structs have no serializing code of their own: the macro lines at the end
 * declare Read, Write and Encode overloads for each message, and those follow a separate Fields
 * layout. Members start at zero or empty, so a fresh struct that receives a failed answer shows
 * zeros after the result.
 */
#pragma once

// Garden entry: Login (0), LoadGarden (2), LoadObserver (3),
// RequestCoupleInfo (6), UpdateGardenPoint (36), ServerItemList (42),
// SpecialItem (43) and ServerTime (69). An answer's fields follow only when
// its result is 0.

#include <cstdint>
#include <string>
#include <vector>

#include "garden_wire/garden_codec.h"
#include "garden_wire/garden_opcodes.h"

namespace bloomlet::wire {

struct LoginRequest {
  // Static, so it takes no room in the struct, and constexpr, so templates can check and index by
  // it at compile time, as the layout table in garden_describe.cpp does.
  static constexpr GardenOpcode kOpcode = GardenOpcode::Login;
  std::uint32_t dwUserSN = 0;
  std::uint32_t dwCCUKey = 0;
  std::uint8_t byHomePremium = 0;
};

// Test the result before using the amounts: in a fresh struct a zero dwUserCash can mean either a
// real zero or a refused login.
struct LoginAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::Login;
  std::uint8_t result = 0;
  std::uint32_t dwUserDen = 0;
  std::uint32_t dwUserCash = 0;
  std::uint32_t dwUserEventCash = 0;
};

struct RequestCoupleInfoRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::RequestCoupleInfo;
  std::string szUserName{};
};

struct RequestCoupleInfoAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::RequestCoupleInfo;
  std::uint8_t result = 0;
  std::uint32_t dwWeddingSN = 0;
  std::uint32_t dword1 = 0;  // not used
  std::uint32_t dword2 = 0;  // not used
};

struct LoadGardenRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::LoadGarden;
  std::uint32_t dwWeddingSN = 0;
  std::uint32_t reserved1 = 0;
  std::uint32_t reserved2 = 0;
  std::uint8_t byFieldIndex = 0;
};

// A bag entry: seeds, accessories, management goods, secret seeds and items.
struct BagEntry {
  std::uint32_t dwItemSN = 0;
  std::uint32_t dwItemCount = 0;
  // Compares member by member, so a member added later takes part by itself. It also lets whole
  // vectors of entries be compared: {7, 2} equals {7, 2} but not {7, 3}.
  bool operator==(const BagEntry&) const = default;
};

// Equality includes BugHP, so the same bug compares unequal once its HP changes. To find a known
// bug, match the index and page instead.
struct BugEntry {
  std::uint8_t BugIndex = 0;
  std::uint8_t BugHP = 0;
  std::uint8_t byGardenPage = 0;
  bool operator==(const BugEntry&) const = default;
};

// The members' widths add up to 17 bytes, but aligning dwSeedSN usually makes the struct 20 bytes
// in memory. It therefore has to go through the archive field by field and can't be copied to or
// from the wire as one block.
struct FlowerEntry {
  std::uint8_t byFlowerID = 0;
  std::uint32_t dwSeedSN = 0;
  std::uint8_t byGardenPage = 0;
  std::uint8_t byXPos = 0;
  std::uint8_t byYPos = 0;
  std::uint8_t byWaterState = 0;
  std::uint8_t byCleanState = 0;
  std::uint8_t byFertilizerState = 0;
  std::uint8_t byGrowthLevel = 0;
  std::uint8_t byGrowthPoint = 0;
  std::uint8_t byVitamin = 0;
  std::uint8_t bySoilState = 0;
  std::uint8_t byMovingGender = 0;
  std::uint8_t byMoving = 0;
  bool operator==(const FlowerEntry&) const = default;
};

// byFieldItemID names the placed object, and it is what MoveAccessory and DeleteAccessory send.
// dwItemSN names the item it was made from, as AddAccessory sends it.
struct AccessoryEntry {
  std::uint8_t byFieldItemID = 0;
  std::uint32_t dwItemSN = 0;
  std::uint8_t byGardenPage = 0;
  std::uint8_t byXPos = 0;
  std::uint8_t byYPos = 0;
  std::uint8_t byMovingGender = 0;
  std::uint8_t byMoving = 0;
  bool operator==(const AccessoryEntry&) const = default;
};

// A coupon on the couple field, as LoadGarden and ItemDrop carry it.
struct CouponEntry {
  std::uint8_t byCouponIdx = 0;
  // A dword here, while OpenCouponRequest holds its page in a byte. Copying the page across
  // narrows it, so 256 would turn into 0.
  std::uint32_t dwGardenPage = 0;
  std::uint32_t dwXPos = 0;
  std::uint32_t dwYPos = 0;
  std::uint8_t byCouponType = 0;
  std::uint32_t dwDen = 0;
  bool operator==(const CouponEntry&) const = default;
};

// No member holds a list's count, so each vector's size is the one record of it. The accessories
// list has items with their counts, while placedAccessories has objects with a page and a
// position.
struct LoadGardenAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::LoadGarden;
  std::uint8_t result = 0;
  std::uint32_t dwGardenPoint = 0;
  std::uint32_t dwWaterCount = 0;
  std::uint8_t byWaterTank = 0;
  std::uint32_t dwFertilizerCount = 0;
  std::uint32_t dwVitaminCount = 0;
  std::uint32_t dwGardenBgId = 0;
  std::vector<BagEntry> seeds{};        // dword count
  std::vector<BagEntry> accessories{};  // dword count
  std::vector<BagEntry> management{};   // dword count
  std::uint8_t byUnused = 0;
  std::uint8_t byFieldIndex = 0;
  std::uint8_t byFieldType = 0;
  std::vector<BugEntry> bugs{};                     // byte count, byBugCount
  // A byte count can express at most 255 entries, so a list of 256 does not fit and Encode returns
  // empty bytes.
  std::vector<FlowerEntry> flowers{};               // byte count
  std::vector<AccessoryEntry> placedAccessories{};  // byte count
  // The word count allows up to 65535 entries, unlike the byte-counted lists above.
  std::vector<CouponEntry> coupons{};               // word count
  std::uint8_t byUser0Index = 0;
  std::uint8_t byUser0State = 0;
  std::uint8_t byUser1Index = 0;
  std::uint8_t byUser1State = 0;
  std::uint8_t byIsMandrakePet = 0;
};

struct LoadObserverPush {
  static constexpr GardenOpcode kOpcode = GardenOpcode::LoadObserver;
  std::uint8_t result = 0;
  std::uint8_t byUnused = 0;
  std::uint8_t byObserverCount = 0;
};

// The first byte is not tested: the garden points always follow.
struct UpdateGardenPointPush {
  static constexpr GardenOpcode kOpcode = GardenOpcode::UpdateGardenPoint;
  std::uint8_t flag = 0;
  std::uint32_t dwGardenPoint = 0;
};

// The expiry comes both as text and as seconds left, and nothing in the type ties the two
// together. One day left is 86400 seconds.
struct ServerItemEntry {
  std::uint32_t dwItemSN = 0;
  std::string szExpiryDate{};
  std::uint32_t remainSeconds = 0;
  bool operator==(const ServerItemEntry&) const = default;
};

struct ServerItemListPush {
  static constexpr GardenOpcode kOpcode = GardenOpcode::ServerItemList;
  std::uint8_t result = 0;
  std::vector<ServerItemEntry> items{};  // dword count
};

struct SpecialItemPush {
  static constexpr GardenOpcode kOpcode = GardenOpcode::SpecialItem;
  std::uint8_t result = 0;
  std::uint8_t byDenMole = 0;
  std::uint8_t byHoneyBee = 0;
  std::uint8_t byQueenBee = 0;
  std::uint8_t byOneTouch = 0;
  std::uint8_t bySecondPage = 0;
};

// Has no fields, yet the type is needed so that the request gets an Encode overload and can be
// paired with ServerTimeAnswer in the layout table.
struct ServerTimeRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::ServerTime;
};

struct ServerTimeAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::ServerTime;
  std::uint8_t result = 0;
  std::uint16_t hour = 0;
  std::uint16_t minute = 0;
  std::uint16_t second = 0;
};

// Each line declares functions only, so every message also needs their definitions in a source
// file, or linking fails once one is used.
BLOOMLET_GARDEN_MESSAGE(LoginRequest);
BLOOMLET_GARDEN_MESSAGE(LoginAnswer);
BLOOMLET_GARDEN_MESSAGE(RequestCoupleInfoRequest);
BLOOMLET_GARDEN_MESSAGE(RequestCoupleInfoAnswer);
BLOOMLET_GARDEN_MESSAGE(LoadGardenRequest);
BLOOMLET_GARDEN_MESSAGE(LoadGardenAnswer);
BLOOMLET_GARDEN_MESSAGE(LoadObserverPush);
BLOOMLET_GARDEN_MESSAGE(UpdateGardenPointPush);
BLOOMLET_GARDEN_MESSAGE(ServerItemListPush);
BLOOMLET_GARDEN_MESSAGE(SpecialItemPush);
BLOOMLET_GARDEN_MESSAGE(ServerTimeRequest);
BLOOMLET_GARDEN_MESSAGE(ServerTimeAnswer);

}  // namespace bloomlet::wire
