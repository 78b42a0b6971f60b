#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"

namespace bloomlet::services {

// Seconds on the garden clock (see services/clock/garden_clock.h).
using GardenSeconds = std::int64_t;

// The persistent garden of one couple, as the garden server keeps it between
// sessions. Field names follow the garden records on the wire; the *At fields
// are garden-clock times the server uses for growth and timers. `extra` is a
// JSON text owned by the garden server for anything not modelled here (it is
// stored verbatim and must be valid JSON, or empty).
//
// The garden store (garden_store.h) keeps it as one document per couple,
// encoded by ToJson/FromJson, and one row per plant, per coupon and per
// secret garden herb.
struct GardenBagItem {
  std::uint32_t dwItemSN = 0;
  std::uint32_t dwItemCount = 0;

  bool operator==(const GardenBagItem&) const = default;
};

struct GardenTimedItem {
  std::uint32_t dwItemSN = 0;
  GardenSeconds expiresAt = 0;  // 0: no time limit

  bool operator==(const GardenTimedItem&) const = default;
};

struct GardenBug {
  std::uint8_t BugIndex = 0;
  std::uint8_t BugHP = 0;
  std::uint8_t byGardenPage = 0;

  bool operator==(const GardenBug&) const = default;
};

struct GardenFlower {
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
  GardenSeconds plantedAt = 0;
  // The care cycle's bookkeeping, in care cycle numbers (garden seconds over
  // the cycle length): the cycle at which each state next falls (0: never),
  // the cycle up to which byGrowthPoint is counted, and the cycle from which
  // the plant has been neglected (0: it is not).
  std::int64_t nextWaterDrop = 0;
  std::int64_t nextCleanDrop = 0;
  std::int64_t nextFertilizerDrop = 0;
  std::int64_t growthCountedTo = 0;
  std::int64_t neglectedSince = 0;

  bool operator==(const GardenFlower&) const = default;
};

struct GardenPlacedAccessory {
  std::uint8_t byFieldItemID = 0;
  std::uint32_t dwItemSN = 0;
  std::uint8_t byGardenPage = 0;
  std::uint8_t byXPos = 0;
  std::uint8_t byYPos = 0;

  bool operator==(const GardenPlacedAccessory&) const = default;
};

struct GardenCoupon {
  std::uint8_t byCouponIdx = 0;
  std::uint32_t dwGardenPage = 0;
  std::uint32_t dwXPos = 0;
  std::uint32_t dwYPos = 0;
  std::uint8_t byCouponType = 0;  // Dens 0, Hearts 1, GiftBox 2, Seed 3
  std::uint32_t dwDen = 0;        // Dens, or hearts for a heart coupon
  std::uint32_t dwItemSN = 0;     // what a gift or seed coupon holds
  std::uint32_t dwItemCount = 0;
  std::uint16_t wItemPeriod = 0;  // days a gift lasts (0: no limit)

  bool operator==(const GardenCoupon&) const = default;
};

// An avatar item a partner won from a gift box coupon, kept by the garden
// store for the account.
struct GardenGift {
  std::uint32_t userSN = 0;
  std::uint32_t dwItemSN = 0;
  std::uint16_t wItemPeriod = 0;
  std::uint8_t byItemGender = 0;

  bool operator==(const GardenGift&) const = default;
};

struct GardenSecretFlower {
  std::uint8_t byFlowerID = 0;
  std::uint32_t dwSeedSN = 0;
  std::uint8_t byXPos = 0;
  std::uint8_t byYPos = 0;
  std::uint8_t byWaterState = 0;
  std::uint8_t byFertilizeState = 0;
  std::uint8_t byGrowthLevel = 0;
  GardenSeconds plantedAt = 0;
  // Sown, last cared for or revived: neglect is counted from here.
  GardenSeconds updatedAt = 0;
  // When a watered and fertilised herb is ripe (0: it is not ripening).
  GardenSeconds ripensAt = 0;

  bool operator==(const GardenSecretFlower&) const = default;
};

struct GardenSecretCoupon {
  std::uint8_t byCouponID = 0;
  std::uint32_t dwXPos = 0;
  std::uint32_t dwYPos = 0;
  std::uint32_t dwItemSN = 0;
  std::uint32_t dwItemCount = 0;

  bool operator==(const GardenSecretCoupon&) const = default;
};

struct GardenBankMission {
  std::uint8_t byReq = 0;
  std::uint32_t dwState = 0;

  bool operator==(const GardenBankMission&) const = default;
};

struct GardenState {
  static constexpr int kSchema = 1;
  static constexpr std::size_t kSecretTileCount = 80;

  // Couple field counters.
  std::uint32_t dwGardenPoint = 0;
  std::uint32_t dwWaterCount = 0;
  std::uint8_t byWaterTank = 0;
  std::uint32_t dwFertilizerCount = 0;
  std::uint32_t dwVitaminCount = 0;
  std::uint32_t dwGardenBgId = 0;
  std::uint8_t byFieldIndex = 0;
  std::uint8_t byFieldType = 0;
  std::uint8_t byExpandLevel = 0;
  std::uint8_t byIsMandrakePet = 0;

  // Bags.
  std::vector<GardenBagItem> mySeed;
  std::vector<GardenBagItem> myAccessories;
  std::vector<GardenBagItem> myManagement;
  std::vector<GardenTimedItem> myItem;
  std::vector<GardenBagItem> mySecretSeed;
  std::vector<GardenBagItem> mySecretItem;

  // What lies on the couple field.
  std::vector<GardenBug> myBugData;
  std::vector<GardenFlower> myFlowerData;
  std::vector<GardenPlacedAccessory> myAccessoriesData;
  std::vector<GardenCoupon> myCouponData;

  // Secret garden.
  std::uint32_t dwSecretFieldId = 0;
  std::uint8_t byMaleUse = 0;
  std::uint8_t byFemaleUse = 0;
  std::array<std::uint8_t, kSecretTileCount> bySecretTiles{};
  std::vector<GardenSecretFlower> mySecretFlowerData;
  std::vector<GardenSecretCoupon> mySecretCouponData;

  // Helpers and flags.
  std::uint8_t byDenMole = 0;
  std::uint8_t byHoneyBee = 0;
  std::uint8_t byQueenBee = 0;
  std::uint8_t byOneTouch = 0;
  std::uint8_t bySecondPage = 0;

  // Daily love check; the message is kept as the code page 874 bytes it
  // travels in.
  Bytes szDailyMarkMsg;
  std::uint8_t byDay = 0;
  std::uint8_t byMaleState = 0;
  std::uint8_t byFemaleState = 0;
  GardenSeconds markDayStartedAt = 0;

  // Couple bank book.
  std::uint32_t dwCoupleBankSN = 0;
  std::uint8_t byBankRank = 0;
  std::array<GardenBankMission, 3> bankMissions{};
  std::uint32_t dwCoupleBankDen = 0;

  // Slot machine and king worm.
  std::uint8_t byGachaCount = 0;
  std::uint8_t byGachaRecharge = 0;
  std::uint8_t byGachaGoldCount = 0;
  std::uint8_t byGachaGoldRecharge = 0;
  std::uint8_t byKingWorm = 0;
  std::uint8_t bykingWorm2 = 0;
  GardenSeconds gachaDayStartedAt = 0;

  // Garden-clock time of the last care cycle applied. While `cycleResident`
  // is set the garden server holds the garden and has applied every cycle up
  // to the one it last recorded (GardenStore::CycleDone).
  GardenSeconds lastTickAt = 0;
  bool cycleResident = false;

  std::string extra;

  bool operator==(const GardenState&) const = default;

  // Throws std::invalid_argument when `extra` is not JSON. Without
  // `withRows` the plants, coupons and herbs are left out (the garden store
  // keeps them as rows of their own).
  std::string ToJson(bool withRows = true) const;
  // Empty result, with `error` set, for text that is not a garden document of
  // this schema.
  static std::optional<GardenState> FromJson(const std::string& text, std::string* error);
};

}  // namespace bloomlet::services
