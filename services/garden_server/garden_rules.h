#pragma once

#include <cstdint>
#include <vector>

#include "services/garden_server/secret_garden_rules.h"
#include "services/garden_server/secret_mix_rules.h"
#include "services/store/garden_state.h"

namespace bloomlet::services {

// What a coupon is (CouponType).
namespace CouponType {
inline constexpr std::uint8_t Dens = 0;
inline constexpr std::uint8_t Hearts = 1;
inline constexpr std::uint8_t GiftBox = 2;
inline constexpr std::uint8_t Seed = 3;
}  // namespace CouponType

// One line of a drop table: a coupon of `type` holding `value` (Dens, hearts,
// or the avatar item or seed SN of a gift box or seed), drawn with odds
// `weight` against the table's total.
struct CouponPrize {
  std::uint8_t type = CouponType::Dens;
  std::uint32_t value = 0;
  std::uint32_t weight = 1;
  std::uint16_t period = 0;  // days a gift box's avatar item lasts (0: no limit)
};

// One line of a slot machine table: `count` of `itemSN` (reward type 0, a
// garden good; 1, an avatar item), drawn with odds `weight` against the
// table's total. SN 6929 is couple points, of type 1: the client shows them
// as an avatar reward, the only kind whose panel draws couple points; SN 0 of
// type 0 releases the king worm. `duration` is hours for timed goods, days for avatar items.
struct GachaPrize {
  std::uint8_t type = 0;
  std::uint32_t itemSN = 0;
  std::uint32_t count = 1;
  std::uint32_t duration = 0;
  std::uint32_t weight = 1;
};

// The garden server's own rules that its configuration may change.
struct GardenRules {
  // How many times as fast as real time the garden clock runs.
  double clockSpeed = 1.0;

  // Slot machine counters given at the start of each garden day.
  std::uint8_t dailyGachaSpins = 3;
  std::uint8_t dailyGachaRecharges = 2;
  std::uint8_t dailyGoldenSpins = 1;
  std::uint8_t dailyGoldenRecharges = 1;

  // A recharge gives this many spins again (normal, golden).
  std::uint8_t rechargeSpins = 3;
  std::uint8_t rechargeGoldenSpins = 1;
  std::vector<GachaPrize> gachaPrizes = {
      {1, 6929, 50, 0, 300}, {1, 6929, 150, 0, 100}, {0, 371, 1, 0, 60},  {0, 372, 1, 0, 80},
      {0, 373, 1, 0, 100},   {0, 374, 1, 0, 120},    {1, 1998, 1, 7, 60}, {1, 1999, 1, 7, 60},
      {1, 16097, 1, 7, 40},  {0, 99, 1, 72, 30},     {0, 0, 1, 0, 50},
  };
  std::vector<GachaPrize> goldenGachaPrizes = {
      {1, 6929, 500, 0, 150}, {0, 14, 1, 0, 80},    {0, 15, 2, 0, 80},  {0, 92, 3, 0, 60},
      {0, 93, 3, 0, 60},      {0, 94, 3, 0, 50},    {0, 95, 3, 0, 40},  {0, 371, 1, 0, 50},
      {0, 372, 1, 0, 50},     {0, 373, 1, 0, 50},   {0, 374, 1, 0, 50}, {0, 99, 1, 168, 50},
      {0, 270, 1, 0, 40},     {0, 367, 1, 720, 40}, {0, 312, 1, 0, 60}, {1, 1998, 1, 30, 40},
      {0, 0, 1, 0, 50},
  };

  // What a couple's garden holds the first time it is entered.
  std::uint32_t startWater = 30;
  std::uint32_t startFertilizer = 10;
  std::uint32_t startVitamin = 3;

  // The care cycle. Its marks fall every `cycleSeconds` of garden time. A
  // state cared for (or sown) falls first at the first mark more than its
  // delay later, then once every so many cycles.
  GardenSeconds cycleSeconds = 600;
  GardenSeconds waterFirstDrop = 65 * 60;
  GardenSeconds cleanFirstDrop = 70 * 60;
  GardenSeconds fertilizerFirstDrop = 120 * 60;
  std::int64_t waterDropCycles = 6;
  std::int64_t cleanDropCycles = 8;
  std::int64_t fertilizerDropCycles = 24;
  // A living plant below full growth whose lowest state is at least this
  // earns growth points at every mark: 1, or 2, 2, 3 with nutrients 1, 2, 3.
  std::uint8_t wellKeptState = 3;
  // Points a level takes; the level rises at the next care once they are
  // there. Points beyond four levels' worth are not kept.
  std::uint8_t growthPointsPerLevel = 12;
  // Marks a plant may go without water or without cleaning before it dies.
  std::int64_t neglectCyclesToDeath = 72;
  // A cycle that has fallen behind catches up at most this many marks; older
  // ones are skipped (by then every neglected plant is long dead).
  std::int64_t catchUpCycles = 30 * 24 * 6;

  // A full-grown plant's harvest.
  std::uint32_t harvestCouplePoints = 30;  // only for a harvester with home premium
  std::uint32_t harvestGardenPoints = 10;
  // Coupons a full-grown plant's harvest drops on its tile.
  std::uint32_t harvestCoupons = 2;

  // Coupons lying on a couple's field at most; a drop beyond it is ItemFull.
  std::uint32_t couponLimit = 200;
  // Den coupons never hold 0, 100 or 500: the client takes those for heart
  // coupons when it counts the bags.
  std::vector<CouponPrize> harvestPrizes = {
      {CouponType::Dens, 50, 30},  {CouponType::Dens, 250, 25}, {CouponType::Dens, 1000, 5},
      {CouponType::Hearts, 5, 20}, {CouponType::Hearts, 10, 8}, {CouponType::GiftBox, 20003, 4, 7},
      {CouponType::Seed, 401, 5},  {CouponType::Seed, 402, 3},
  };

  // Bugs: at each care cycle mark, each open page of a held garden with fewer
  // than `bugsPerPage` bugs gets one on a free lane (of `bugLanes`) with
  // `bugSpawnPercent` odds. A bug takes `bugHitPoints` hits; the last one
  // drops a coupon with `bugCouponPercent` odds.
  std::uint8_t bugLanes = 10;
  std::uint8_t bugsPerPage = 3;
  std::uint32_t bugSpawnPercent = 20;
  std::uint8_t bugHitPoints = 3;
  std::uint32_t bugCouponPercent = 50;
  std::vector<CouponPrize> bugPrizes = {
      {CouponType::Dens, 50, 60},
      {CouponType::Hearts, 5, 30},
      {CouponType::Seed, 401, 10},
  };

  // The king worm drops one coupon on each of the three columns it covers.
  std::vector<CouponPrize> kingWormPrizes = {
      {CouponType::Dens, 1000, 50},
      {CouponType::Hearts, 30, 30},
      {CouponType::GiftBox, 20005, 20, 30},
  };
  // A couple's garden read without a king worm on its first page gets one
  // (for tests and demos; the slot machine releases them otherwise).
  bool kingWormOnLoad = false;

  SecretGardenRules secret;
  SecretMixRules mixing;
};

// Days since the epoch of the machine's local calendar day of `seconds`.
std::int64_t LocalDay(GardenSeconds seconds);

// The garden a couple starts with.
GardenState StartingGarden(const GardenRules& rules, GardenSeconds now);

// Gives the day's slot machine counters (spins up to the daily number,
// recharges reset to it) when the garden day of `now` is later
// than the one they were last given on. True when it changed `state`.
bool RefreshDailyCounters(GardenState& state, const GardenRules& rules, GardenSeconds now);

}  // namespace bloomlet::services
