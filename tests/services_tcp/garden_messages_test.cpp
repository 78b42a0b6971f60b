#include <gtest/gtest.h>

#include "base/log_capture.h"
#include "garden_wire/mark_bank_gacha_messages.h"
#include "net/message_reader.h"
#include "services/garden_server/garden_messages.h"
#include "services/garden_server/garden_results.h"
#include "services/garden_server/garden_rules.h"

namespace bloomlet::services {
namespace {

// Reads the header every garden message starts with and leaves the reader
// at the result byte.
net::MessageReader Open(const Bytes& message, GardenOpcode opcode) {
  net::MessageReader reader(message);
  EXPECT_EQ(reader.ReadWord(), message.size());
  EXPECT_EQ(reader.ReadByte(), 200);
  EXPECT_EQ(reader.ReadByte(), OpcodeByte(opcode));
  return reader;
}

GardenState FilledGarden() {
  GardenState garden;
  // The six counters run from 11 to 16 without a repeat, so swapping any two of them in the
  // message makes the load test fail.
  garden.dwGardenPoint = 11;
  garden.dwWaterCount = 12;
  garden.byWaterTank = 13;
  garden.dwFertilizerCount = 14;
  garden.dwVitaminCount = 15;
  garden.dwGardenBgId = 16;
  garden.mySeed = {{101, 2}};
  garden.myAccessories = {{201, 1}};
  garden.myManagement = {{15, 4}, {92, 1}};
  garden.byFieldIndex = 0;
  garden.byFieldType = 2;
  garden.myBugData = {{3, 2, 1}};
  GardenFlower flower;
  flower.byFlowerID = 9;
  flower.dwSeedSN = 101;
  flower.byGardenPage = 1;
  flower.byXPos = 4;
  flower.byYPos = 5;
  flower.byWaterState = 5;
  flower.byCleanState = 4;
  flower.byFertilizerState = 3;
  flower.byGrowthLevel = 2;
  flower.byGrowthPoint = 6;
  flower.byVitamin = 1;
  flower.bySoilState = 7;
  garden.myFlowerData = {flower};
  garden.myAccessoriesData = {{8, 201, 0, 2, 3}};
  GardenCoupon coupon;
  coupon.byCouponIdx = 4;
  coupon.dwGardenPage = 1;
  coupon.dwXPos = 151;
  coupon.dwYPos = 66;
  coupon.byCouponType = 0;
  coupon.dwDen = 500;
  garden.myCouponData = {coupon};
  garden.byIsMandrakePet = 1;
  return garden;
}

TEST(GardenMessages, LoadGardenCarriesTheGardenInTheClientsFieldOrder) {
  const Bytes message = LoadGardenMessage(FilledGarden(), GardenPresence{true, false});
  net::MessageReader r = Open(message, GardenOpcode::LoadGarden);
  EXPECT_EQ(r.ReadByte(), 0);
  EXPECT_EQ(r.ReadDWord(), 11u);
  EXPECT_EQ(r.ReadDWord(), 12u);
  EXPECT_EQ(r.ReadByte(), 13);
  EXPECT_EQ(r.ReadDWord(), 14u);
  EXPECT_EQ(r.ReadDWord(), 15u);
  EXPECT_EQ(r.ReadDWord(), 16u);
  ASSERT_EQ(r.ReadDWord(), 1u);  // seeds
  EXPECT_EQ(r.ReadDWord(), 101u);
  EXPECT_EQ(r.ReadDWord(), 2u);
  ASSERT_EQ(r.ReadDWord(), 1u);  // accessories
  EXPECT_EQ(r.ReadDWord(), 201u);
  EXPECT_EQ(r.ReadDWord(), 1u);
  ASSERT_EQ(r.ReadDWord(), 2u);  // management goods
  EXPECT_EQ(r.ReadDWord(), 15u);
  EXPECT_EQ(r.ReadDWord(), 4u);
  EXPECT_EQ(r.ReadDWord(), 92u);
  EXPECT_EQ(r.ReadDWord(), 1u);
  r.ReadByte();                // ignored by the client
  EXPECT_EQ(r.ReadByte(), 0);  // byFieldIndex
  EXPECT_EQ(r.ReadByte(), 2);  // byFieldType
  ASSERT_EQ(r.ReadByte(), 1);  // bugs
  EXPECT_EQ(r.ReadByte(), 3);
  EXPECT_EQ(r.ReadByte(), 2);
  EXPECT_EQ(r.ReadByte(), 1);
  ASSERT_EQ(r.ReadByte(), 1);  // plants
  EXPECT_EQ(r.ReadByte(), 9);
  EXPECT_EQ(r.ReadDWord(), 101u);
  // These are the flower's values from byGardenPage to bySoilState in the order FilledGarden sets
  // them, then two bytes it gives no value for. With the id and the seed number, a plant takes 1 +
  // 4 + 12 = 17 bytes.
  for (const int expected : {1, 4, 5, 5, 4, 3, 2, 6, 1, 7, 0, 0}) {
    EXPECT_EQ(r.ReadByte(), expected);
  }
  ASSERT_EQ(r.ReadByte(), 1);  // placed accessories
  EXPECT_EQ(r.ReadByte(), 8);
  EXPECT_EQ(r.ReadDWord(), 201u);
  // The last three values of the accessory set in FilledGarden, followed by two zero bytes.
  for (const int expected : {0, 2, 3, 0, 0}) {
    EXPECT_EQ(r.ReadByte(), expected);
  }
  ASSERT_EQ(r.ReadWord(), 1);  // coupons, a word
  EXPECT_EQ(r.ReadByte(), 4);
  EXPECT_EQ(r.ReadDWord(), 1u);
  EXPECT_EQ(r.ReadDWord(), 151u);
  EXPECT_EQ(r.ReadDWord(), 66u);
  EXPECT_EQ(r.ReadByte(), 0);
  EXPECT_EQ(r.ReadDWord(), 500u);
  // Partner slots (male in, female out) and the mandrake flag.
  for (const int expected : {0, 1, 1, 0, 1}) {
    // Each partner has a slot number and then a flag for being present: 0, 1 is the male partner
    // inside and 1, 0 the female partner outside. The final 1 is byIsMandrakePet.
    EXPECT_EQ(r.ReadByte(), expected);
  }
  EXPECT_TRUE(r.atEnd());
}

TEST(GardenMessages, AnEmptyGardenStillEndsWithACouponWordAndFiveBytes) {
  const Bytes message = LoadGardenMessage(GardenState{}, GardenPresence{});
  // Header 4, result 1, five counters 21, three bag counts 12, three bytes,
  // three byte counts, the coupon word and the five trailing bytes.
  EXPECT_EQ(message.size(), 4u + 1 + 21 + 12 + 3 + 3 + 2 + 5);
}

// An answer whose text does not fit its length byte is never cut: the
// request is refused with NotWritten and the fault is logged.
TEST(GardenMessages, AnAnswerWithATextTooLongIsRefusedNotCut) {
  std::string error;
  const Bytes answer =
      Encode(wire::CoupleBankRewardAnswer{0, 294, 1, 720, std::string(300, 'x')}, &error);
  LogCapture log;
  const Bytes sent = AnswerOrRefusal(GardenOpcode::CoupleBankReward, answer, error);
  EXPECT_EQ(sent, (Bytes{5, 0, 200, GardenOpcode::CoupleBankReward, GardenResult::NotWritten}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "CoupleBankReward: szExpiryDate"));

  const Bytes fits = Encode(wire::CoupleBankRewardAnswer{0, 294, 1, 720, "2027-02-01 00:00"});
  EXPECT_EQ(AnswerOrRefusal(GardenOpcode::CoupleBankReward, fits, {}), fits);
}

// A list longer than its count field can say is cut to what the field holds,
// so the count never wraps around and the message stays readable.
TEST(GardenMessages, AListTooLongForItsCountIsCutToTheCountAndLogged) {
  GardenState garden;
  // The count is one byte, so 300 would wrap to 300 - 256 = 44 if it were written as it is. The
  // reader would then take the rest of the bugs for plants.
  garden.myBugData.assign(300, GardenBug{1, 2, 3});
  LogCapture log;
  const Bytes message = LoadGardenMessage(garden, GardenPresence{});
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Garden Server] bug list of 300 cut to 255"));
  net::MessageReader r = Open(message, GardenOpcode::LoadGarden);
  r.Skip(1 + 21 + 12 + 3);  // result, counters, bag counts, field bytes
  ASSERT_EQ(r.ReadByte(), 255);
  // Each bug takes three bytes, so 765 are passed over. The lists after it must still read as
  // empty, which shows that the entries were cut along with the count.
  r.Skip(255 * 3);
  EXPECT_EQ(r.ReadByte(), 0);  // plants
  EXPECT_EQ(r.ReadByte(), 0);  // placed accessories
  EXPECT_EQ(r.ReadWord(), 0);  // coupons
  r.Skip(5);
  EXPECT_TRUE(r.atEnd());
}

TEST(GardenMessages, ServerItemListLeavesOutExpiredItemsAndCountsSecondsLeft) {
  GardenState garden;
  const GardenSeconds now = 1'700'000'000;
  // Two of the four items stay. The first has 7200 seconds left, and the second has an end time of
  // 0, which means no limit. The third ended a second ago, and the fourth ends exactly now, which
  // already counts as expired.
  garden.myItem = {{367, now + 7200}, {214, 0}, {68, now - 1}, {99, now}};
  const Bytes message = ServerItemListMessage(garden, now);
  net::MessageReader r = Open(message, GardenOpcode::ServerItemList);
  EXPECT_EQ(r.ReadByte(), 0);
  ASSERT_EQ(r.ReadDWord(), 2u);
  EXPECT_EQ(r.ReadDWord(), 367u);
  EXPECT_EQ(r.ReadSafeString(), ExpiryText(now + 7200));
  EXPECT_EQ(r.ReadDWord(), 7200u);
  EXPECT_EQ(r.ReadDWord(), 214u);
  EXPECT_EQ(r.ReadSafeString(), "");  // no time limit
  EXPECT_EQ(r.ReadDWord(), 0u);
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(ExpiryText(now).size(), 16u);  // "yyyy-mm-dd HH:MM"
}

TEST(GardenMessages, UpdateGardenPointHasOneUntestedByteThenThePoints) {
  const Bytes message = UpdateGardenPointMessage(4321);
  net::MessageReader r = Open(message, GardenOpcode::UpdateGardenPoint);
  r.ReadByte();
  EXPECT_EQ(r.ReadDWord(), 4321u);
  EXPECT_TRUE(r.atEnd());
}

TEST(GardenRules, DailyCountersComeOncePerLocalDayAndKeepSpareSpins) {
  GardenRules rules;
  GardenState garden;
  const GardenSeconds now = 1'700'000'000;
  // The garden has never had a refill, so the first call grants one and returns true.
  ASSERT_TRUE(RefreshDailyCounters(garden, rules, now));
  EXPECT_EQ(garden.byGachaCount, rules.dailyGachaSpins);
  EXPECT_EQ(garden.byGachaGoldRecharge, rules.dailyGoldenRecharges);

  // Spins used up during the day stay used up: a minute later the call returns false and leaves
  // the zero alone.
  garden.byGachaCount = 0;
  EXPECT_FALSE(RefreshDailyCounters(garden, rules, now + 60));
  EXPECT_EQ(garden.byGachaCount, 0);

  garden.byGachaCount = 9;  // bought spins are not taken away
  garden.byGachaRecharge = 0;
  // A day later the refill runs again. It puts the spent recharges back to the daily number but
  // leaves the nine spins as they are.
  ASSERT_TRUE(RefreshDailyCounters(garden, rules, now + 86400));
  EXPECT_EQ(garden.byGachaCount, 9);
  EXPECT_EQ(garden.byGachaRecharge, rules.dailyGachaRecharges);
}

}  // namespace
}  // namespace bloomlet::services
