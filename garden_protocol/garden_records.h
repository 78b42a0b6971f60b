#pragma once

// The garden state the server sends: plain records, zeroed when made.

#include <cstdint>
#include <string>
#include <vector>

namespace bloomlet::garden {

enum class CouponType : std::uint8_t { Dens = 0, Hearts = 1, GiftBox = 2, Seed = 3 };

// The couple garden's counters and flags.
struct UserGardenInfo {
  std::uint32_t dwGardenPoint = 0;
  std::uint32_t dwWaterCount = 0;
  std::uint32_t dwFertilizerCount = 0;
  std::uint32_t dwVitaminCount = 0;
  std::uint32_t dwGardenBgId = 0;
  std::uint8_t byWaterTank = 0;
  std::uint8_t byFieldIndex = 0;
  std::uint8_t byFieldType = 0;
  std::uint8_t byBugCount = 0;
  std::uint8_t byUser0Index = 0;
  std::uint8_t byUser0State = 0;
  std::uint8_t byUser1Index = 0;
  std::uint8_t byUser1State = 0;
  std::uint8_t byIsMandrakePet = 0;
  bool IsHaveDiaryLove = false;
  std::uint8_t byExpandLevel = 0;
  std::string szDailyMarkMsg;
  std::uint8_t byDay = 0;
  std::uint8_t byMaleState = 0;
  std::uint8_t byFemaleState = 0;
  std::uint8_t byObserverCount = 0;
  std::uint8_t byGachaCount = 0;
  std::uint8_t byGachaRecharge = 0;
  std::uint8_t byGachaGoldCount = 0;
  std::uint8_t byGachaGoldRecharge = 0;
  std::uint8_t byKingWorm = 0;
  std::uint8_t bykingWorm2 = 0;
  std::uint8_t byDenMole = 0;
  std::uint8_t byHoneyBee = 0;
  std::uint8_t byQueenBee = 0;
  std::uint8_t byOneTouch = 0;
  std::uint8_t bySecondPage = 0;
  bool IsHaveCoupleBank = false;
  std::uint32_t dwCoupleBankDen = 0;
};

struct UserSecretGardenInfo {
  std::uint32_t dwSecretFieldId = 0;
  std::uint8_t byMaleUse = 0;
  std::uint8_t byFemaleUse = 0;
};

// A bag entry: how many of one good the couple owns.
struct GardenItemInfo {
  std::uint32_t dwItemSN = 0;
  std::uint32_t dwItemCount = 0;

  bool operator==(const GardenItemInfo&) const = default;
};

// A timed special item; dwRemainHour is 0 for goods without a time limit.
struct GardenSpecialItemInfo {
  std::uint32_t dwItemSN = 0;
  std::string szExpiryDate;
  std::uint32_t dwRemainHour = 0;

  bool operator==(const GardenSpecialItemInfo&) const = default;
};

struct GardenBugInfo {
  std::uint8_t BugIndex = 0;
  std::uint8_t BugHP = 0;
  std::uint8_t byGardenPage = 0;

  bool operator==(const GardenBugInfo&) const = default;
};

// A plant on the couple field.
struct GardenFlowerInfo {
  std::uint32_t dwSeedSN = 0;
  std::uint8_t byFlowerID = 0;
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

  bool operator==(const GardenFlowerInfo&) const = default;
};

// An accessory placed on the couple field.
struct GardenAccessoryInfo {
  std::uint32_t dwItemSN = 0;
  std::uint8_t byGardenPage = 0;
  std::uint8_t byFieldItemID = 0;
  std::uint8_t byXPos = 0;
  std::uint8_t byYPos = 0;
  std::uint8_t byMovingGender = 0;
  std::uint8_t byMoving = 0;

  bool operator==(const GardenAccessoryInfo&) const = default;
};

// A coupon lying on the couple field, in coupon coordinates.
struct GardenCouponInfo {
  std::uint32_t dwXPos = 0;
  std::uint32_t dwYPos = 0;
  std::uint32_t dwDen = 0;
  std::uint8_t byCouponIdx = 0;
  std::uint8_t byCouponType = 0;  // a CouponType value as sent
  std::uint32_t dwGardenPage = 0;

  bool operator==(const GardenCouponInfo&) const = default;
};

// A herb on the secret field.
struct SecretGardenFlowerInfo {
  std::uint8_t byFlowerID = 0;
  std::uint32_t dwSeedSN = 0;
  std::uint8_t byXPos = 0;
  std::uint8_t byYPos = 0;
  std::uint8_t byWaterState = 0;
  std::uint8_t byFertilizeState = 0;
  std::uint8_t byGrowthLevel = 0;

  bool operator==(const SecretGardenFlowerInfo&) const = default;
};

struct SecretGardenCouponInfo {
  std::uint8_t byCouponID = 0;
  std::uint32_t dwXPos = 0;
  std::uint32_t dwYPos = 0;

  bool operator==(const SecretGardenCouponInfo&) const = default;
};

using GardenItemList = std::vector<GardenItemInfo>;
using GardenSpecialItemList = std::vector<GardenSpecialItemInfo>;

}  // namespace bloomlet::garden
