#include "services/store/garden_state.h"

#include <gtest/gtest.h>

namespace bloomlet::services {
namespace {

GardenState FullGarden() {
  GardenState g;
  g.dwGardenPoint = 4000000000u;
  g.dwWaterCount = 3;
  g.byWaterTank = 1;
  g.dwFertilizerCount = 4;
  g.dwVitaminCount = 5;
  g.dwGardenBgId = 6;
  g.byFieldIndex = 7;
  g.byFieldType = 8;
  g.byExpandLevel = 2;
  g.byIsMandrakePet = 1;
  g.mySeed = {{1, 2}, {444, 1}};
  g.myAccessories = {{201, 3}};
  g.myManagement = {{15, 1}};
  g.myItem = {{367, 123456789}, {214, 0}};
  g.mySecretSeed = {{96, 9}};
  g.mySecretItem = {{300, 2}};
  g.myBugData = {{1, 3, 1}};
  GardenFlower flower;
  flower.byFlowerID = 9;
  flower.dwSeedSN = 2;
  flower.byGardenPage = 1;
  flower.byXPos = 4;
  flower.byYPos = 5;
  flower.byWaterState = 1;
  flower.byCleanState = 2;
  flower.byFertilizerState = 3;
  flower.byGrowthLevel = 4;
  flower.byGrowthPoint = 5;
  flower.byVitamin = 2;
  flower.bySoilState = 1;
  flower.plantedAt = 1700000000;
  flower.nextWaterDrop = 2833335;
  flower.neglectedSince = 2833330;
  g.myFlowerData = {flower};
  g.myAccessoriesData = {{1, 201, 0, 10, 1}};
  g.myCouponData = {{1, 0, 247, 226, 2, 0, 201, 1}};
  g.dwSecretFieldId = 17;
  g.byMaleUse = 1;
  g.bySecretTiles[0] = 1;
  g.bySecretTiles[79] = 2;
  g.mySecretFlowerData = {{1, 96, 2, 3, 4, 5, 1, 10, 20}};
  g.mySecretCouponData = {{1, 339, 144, 97, 1}};
  g.byDenMole = 1;
  g.byHoneyBee = 1;
  g.byQueenBee = 1;
  g.byOneTouch = 1;
  g.bySecondPage = 1;
  g.szDailyMarkMsg = {0xA1, 0xE0, 0x20, 0x41};
  g.byDay = 3;
  g.byMaleState = 1;
  g.byFemaleState = 2;
  g.markDayStartedAt = 11;
  g.dwCoupleBankSN = 5001;
  g.byBankRank = 2;
  g.bankMissions = {{{1, 100}, {2, 200}, {3, 300}}};
  g.dwCoupleBankDen = 1000;
  g.byGachaCount = 3;
  g.byGachaRecharge = 2;
  g.byGachaGoldCount = 1;
  g.byGachaGoldRecharge = 1;
  g.byKingWorm = 1;
  g.bykingWorm2 = 0;
  g.gachaDayStartedAt = 12;
  g.lastTickAt = 13;
  g.extra = R"({"nextBugAt":42})";
  return g;
}

TEST(GardenStateTest, EveryFieldSurvivesTheDocument) {
  const GardenState garden = FullGarden();
  std::string error;
  const auto back = GardenState::FromJson(garden.ToJson(), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, garden);
}

TEST(GardenStateTest, AnEmptyGardenRoundTrips) {
  const auto back = GardenState::FromJson(GardenState{}.ToJson(), nullptr);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, GardenState{});
}

TEST(GardenStateTest, RefusesOtherDocuments) {
  std::string error;
  for (const char* text : {"", "[]", "{}", R"({"schema":2})", R"({"schema":1,"mySeed":7})",
                           R"({"schema":1,"dwWaterCount":"many"})",
                           // Numbers no field holds: refused, not converted.
                           R"({"schema":1.5e62})", R"({"schema":1,"dwWaterCount":1e300})",
                           R"({"schema":1,"mySeed":[[-9e99,1]]})", R"({"schema":1,"byDay":2.5})",
                           // Numbers that would wrap in their field.
                           R"({"schema":1,"byDay":300})", R"({"schema":1,"dwWaterCount":-1})",
                           R"({"schema":1,"myFlowerData":[{"byXPos":256}]})"}) {
    EXPECT_FALSE(GardenState::FromJson(text, &error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

TEST(GardenStateTest, ExtraMustBeJson) {
  GardenState garden;
  garden.extra = "{not json";
  EXPECT_THROW(garden.ToJson(), std::invalid_argument);
}

}  // namespace
}  // namespace bloomlet::services
