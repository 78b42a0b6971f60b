#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "garden_handler_fixture.h"

namespace bloomlet::garden {
namespace {

using testing::GardenHandlerTest;
using testing::ServerMessage;

struct RefusalCase {
  const char* name;
  std::uint8_t opcode;
  std::uint8_t result;
  std::vector<std::string> effects;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

std::string Error(const std::string& text) {
  return "ShowErrorMessage(" + text + ", true)";
}

std::string Shown(const std::string& text) {
  return "ShowMessage(" + text + ", true)";
}

class Refusals : public GardenHandlerTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, ShowTheirTextAndChangeNoRecord) {
  const RefusalCase& c = GetParam();
  manager.myFlowerData = {Flower(1, 0, 1, 1)};
  manager.myAccessoriesData = {{3001, 0, 1, 4, 6, 0, 0}};
  manager.mySeed = {{101, 1}};
  manager.myAccessories = {{3001, 1}};
  manager.myManagement = {{15, 1}, {93, 1}, {371, 1}};
  manager.gardenInfo.dwWaterCount = 3;
  manager.gardenInfo.dwFertilizerCount = 3;
  manager.gardenInfo.dwVitaminCount = 3;
  const auto flowers = manager.myFlowerData;
  const auto accessories = manager.myAccessoriesData;
  const auto management = manager.myManagement;

  // A refusal carries no fields; trailing bytes that look like a success's
  // must not be read.
  Handle(ServerMessage(c.opcode).Byte(c.result).Byte(1).Byte(1).Byte(1).Byte(1).Build());

  EXPECT_EQ(calls, c.effects);
  EXPECT_EQ(manager.myFlowerData, flowers);
  EXPECT_EQ(manager.myAccessoriesData, accessories);
  EXPECT_EQ(manager.mySeed, (GardenItemList{{101, 1}}));
  EXPECT_EQ(manager.myAccessories, (GardenItemList{{3001, 1}}));
  EXPECT_EQ(manager.myManagement, management);
  EXPECT_EQ(manager.gardenInfo.dwWaterCount, 3u);
  EXPECT_EQ(manager.gardenInfo.dwFertilizerCount, 3u);
  EXPECT_EQ(manager.gardenInfo.dwVitaminCount, 3u);
}

const std::string kInsufficientItem = Error("Insufficient Item!");

INSTANTIATE_TEST_SUITE_P(
    PlantCare, Refusals,
    ::testing::Values(
        RefusalCase{"SowNoSeed", 8, 24, {Error("Insufficient Seeds!"), "ResetActionState"}},
        RefusalCase{"SowOther", 8, 5, {Shown("[Garden Server] [Plant] Error Code 5")}},
        RefusalCase{"MoveRefused", 9, 29, {"RestoreHoldingPlant"}},
        RefusalCase{"MoveOther",
                    9,
                    3,
                    {"RestoreHoldingPlant", Shown("[Garden Server] [Move Plant] Error Code 3")}},
        RefusalCase{"HarvestIgnored", 10, 26, {}},
        RefusalCase{"HarvestOther", 10, 4, {Shown("[Garden Server] [Harvest] Error Code 4")}},
        RefusalCase{"WaterNone", 11, 24, {kInsufficientItem, "ResetActionState"}},
        RefusalCase{"WaterIgnored", 11, 48, {}},
        RefusalCase{"WaterOther", 11, 9, {Shown("[Garden Server] [Water] Error Code 9")}},
        RefusalCase{"FertiliseNone", 13, 24, {kInsufficientItem, "ResetActionState"}},
        RefusalCase{"FertiliseIgnored", 13, 48, {}},
        RefusalCase{"FertiliseOther", 13, 2, {Shown("[Garden Server] [Fertilizer] Error Code 2")}},
        RefusalCase{"DustIgnored", 15, 48, {}},
        RefusalCase{"DustOther", 15, 24, {Shown("[Garden Server] [Dust] Error Code 24")}},
        RefusalCase{"RevivalNone", 16, 24, {kInsufficientItem, "ResetActionState"}},
        RefusalCase{"RevivalNotDead", 16, 31, {Error("Flower is not Dead!")}},
        RefusalCase{"RevivalIgnored", 16, 48, {}},
        RefusalCase{"RevivalOther", 16, 7, {Shown("[Garden Server] [Revival] Error Code 7")}},
        RefusalCase{"StateUpdate", 26, 1, {Shown("[Garden Server] [Flower State Update] Code 1")}},
        RefusalCase{"NutrientsNone", 30, 24, {kInsufficientItem, "ResetActionState"}},
        RefusalCase{"NutrientsAlready", 30, 42, {Error("Flower already have nutrients!")}},
        RefusalCase{"NutrientsOther", 30, 48, {Shown("[Garden Server] [Nutrients] Code 48")}},
        RefusalCase{"BoosterMax", 61, 56, {Error("Flower is already at maximum growth!")}},
        RefusalCase{
            "BoosterOther", 61, 24, {Shown("[Garden Server] [Use Booster Growth] Code 24")}},
        RefusalCase{"PageGoodNutrients",
                    111,
                    42,
                    {Error("No plants left to apply nutrients or plants already have nutrients!")}},
        RefusalCase{"PageGoodBooster",
                    111,
                    97,
                    {Error("No plants left to apply booster or plants have reached max growth!")}},
        RefusalCase{"PageGoodOther", 111, 3, {Shown("[Garden Server] [Use All Nutrient] Code 3")}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    FieldObjects, Refusals,
    ::testing::Values(
        RefusalCase{"AddNone", 17, 24, {Error("Insufficient Accessories!"), "ResetActionState"}},
        RefusalCase{"AddOther", 17, 6, {Shown("[Garden Server] [Add Accessory] Error Code 6")}},
        RefusalCase{"MoveRefused", 18, 29, {"RestoreHoldingAccessory"}},
        RefusalCase{
            "MoveOther",
            18,
            1,
            {"RestoreHoldingAccessory", Shown("[Garden Server] [Move Accessory] Error Code 1")}},
        RefusalCase{"Delete", 19, 2, {Shown("[Garden Server] [Delete Accessory] Error Code 2")}},
        RefusalCase{"UserAction", 29, 3, {Shown("[Garden Server] [User Action] Code 3")}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bloomlet::garden
