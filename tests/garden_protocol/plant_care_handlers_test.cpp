/*
 * Feeds hand-built server messages to the garden and checks two things afterwards: the manager's
 * records and counters, and the list of calls the handlers made to the receivers. Both come from
 * the shared fixture, so a test first fills the records, then delivers a message, then compares.
 * The call list is matched in order, which makes the sequence of reminder, field and counter
 * updates part of what is tested. Three parameterised suites run one message shape through several
 * outcomes: harvest points, care reminders and goods that act on a whole page. The last two tests
 * cover a message that ends too early and a receiver that has been withdrawn.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/log_capture.h"
#include "garden_handler_fixture.h"

namespace bloomlet::garden {
namespace {

using ::testing::ElementsAre;
using testing::GardenHandlerTest;
using ::testing::IsEmpty;
using testing::ServerMessage;

class PlantCare : public GardenHandlerTest {};

// Builds the body shared by water (11), fertilise (13) and dust (15): a result of 0, then plant
// id, new state and new growth level. Care(11, 1, 5, 2) therefore carries the bytes 0, 1, 5, 2.
// The caller still has to call Build().
ServerMessage Care(std::uint8_t opcode, std::uint8_t id, std::uint8_t state, std::uint8_t growth) {
  ServerMessage m(opcode);
  m.Byte(0).Byte(id).Byte(state).Byte(growth);
  return m;
}

TEST_F(PlantCare, SowingAddsThePlantTakesASeedAndSchedulesThePagesReminders) {
  manager.mySeed = {{101, 3}, {205, 1}};
  // After the result come the plant id 7, the seed 101 as a DWord, page 1 and the tile (2, 3).
  garden.Receive(ServerMessage(8).Byte(0).Byte(7).DWord(101).Byte(1).Byte(2).Byte(3).Build());
  // This check has to sit between Receive and Frame: Receive must leave the records alone, and
  // only Frame lets the handler run.
  EXPECT_THAT(manager.myFlowerData, IsEmpty()) << "records change on the main thread";
  garden.Frame();

  GardenFlowerInfo sown = Flower(7, 1, 2, 3);
  EXPECT_EQ(manager.myFlowerData, std::vector<GardenFlowerInfo>{sown});
  // One seed of 101 is taken, 3 to 2, and the other entry keeps its count.
  EXPECT_EQ(manager.mySeed, (GardenItemList{{101, 2}, {205, 1}}));
  // The page's old reminders are cancelled before the new ones are added. Both pairs name the same
  // 77 and page 1, so the cancels must not come last.
  EXPECT_THAT(calls, ElementsAre("RemoveWaterNotification(77, 1)", "RemoveDustNotification(77, 1)",
                                 "AddWaterNotification(77, romeo, 1)",
                                 "AddDustNotification(77, romeo, 1)", "RefreshMarketPage",
                                 "PlantSeed(true, 7, 101, 2, 3, 1, 1, 0, 5, 5, 5, 0, 0, 0)"));
}

TEST_F(PlantCare, SowingTheLastSeedOfAnSNRemovesItsEntry) {
  manager.mySeed = {{101, 1}, {205, 1}};
  // The count goes from 1 to 0 and the whole entry goes with it. Revival goods behave differently:
  // their entry stays at 0.
  Handle(ServerMessage(8).Byte(0).Byte(7).DWord(101).Byte(0).Byte(2).Byte(3).Build());
  EXPECT_EQ(manager.mySeed, (GardenItemList{{205, 1}}));
}

TEST_F(PlantCare, MoveTakesTheNewTileButKeepsThePage) {
  manager.myFlowerData = {Flower(4, 0, 1, 1)};
  // The body is plant 4, page 1, tile (6, 2). The page byte differs from the recorded page 0 on
  // purpose: it reaches MovePlant as the last argument, while the record takes only the tile.
  Handle(ServerMessage(9).Byte(0).Byte(4).Byte(1).Byte(6).Byte(2).Build());
  GardenFlowerInfo moved = Flower(4, 0, 6, 2);
  EXPECT_EQ(manager.myFlowerData, std::vector<GardenFlowerInfo>{moved});
  EXPECT_THAT(calls, ElementsAre("MovePlant(4, 6, 2, 1)"));
}

struct HarvestCase {
  const char* name;
  std::uint8_t growth;
  std::uint8_t homePremium;
  // Also decides whether UpdateCouplePoint is expected; with 0 points that call must be absent.
  std::uint32_t pointsGained;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const HarvestCase& c, std::ostream* os) {
  *os << c.name;
}

class HarvestPoints : public PlantCare, public ::testing::WithParamInterface<HarvestCase> {};

TEST_P(HarvestPoints, OnlyAFullGrownPlantOfAHomePremiumUserGivesCouplePoints) {
  const HarvestCase& c = GetParam();
  garden.profile->userInfo.byHomePremium = c.homePremium;
  garden.profile->userInfo.dwCoupleExp = 100;
  GardenFlowerInfo plant = Flower(3, 0, 1, 1);
  plant.byGrowthLevel = c.growth;
  // Plant 4 shares page 0 with the harvested plant, so that page is still occupied afterwards and
  // keeps its reminders.
  manager.myFlowerData = {plant, Flower(4, 0, 5, 5)};

  Handle(ServerMessage(10).Byte(0).Byte(3).Build());

  // Starting from 100, the full-grown premium case ends at 130; the other two stay at 100 although
  // their plant is removed just the same.
  EXPECT_EQ(garden.profile->userInfo.dwCoupleExp, 100 + c.pointsGained);
  EXPECT_EQ(manager.myFlowerData, std::vector<GardenFlowerInfo>{Flower(4, 0, 5, 5)});
  std::vector<std::string> expected;
  if (c.pointsGained != 0) {
    expected.push_back("UpdateCouplePoint");
  }
  // Page 1 is cancelled although the harvested plant stood on page 0: what counts is which pages
  // are empty after the harvest, and page 1 never had a plant here.
  expected.insert(expected.end(), {"RemoveWaterNotification(77, 1)",
                                   "RemoveDustNotification(77, 1)", "RemovePlant(3)"});
  EXPECT_EQ(calls, expected);
}

// Level 5 counts as full grown and level 4 does not. The lambda turns each name into part of the
// test's name, so names must be unique and free of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, HarvestPoints,
                         ::testing::Values(HarvestCase{"FullGrownPremium", 5, 1, 30},
                                           HarvestCase{"LevelFourPremium", 4, 1, 0},
                                           HarvestCase{"FullGrownNoPremium", 5, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlantCare, HarvestingTheLastPlantOfPageOneCancelsOnlyPageOnesReminders) {
  // Plant 1 stays on page 0, so harvesting plant 2 empties page 1 alone.
  manager.myFlowerData = {Flower(1, 0, 1, 1), Flower(2, 1, 1, 1)};
  Handle(ServerMessage(10).Byte(0).Byte(2).Build());
  EXPECT_THAT(calls, ElementsAre("RemoveWaterNotification(77, 1)", "RemoveDustNotification(77, 1)",
                                 "RemovePlant(2)"));
}

TEST_F(PlantCare, HarvestingTheLastPlantOfTheGardenCancelsBothPages) {
  manager.myFlowerData = {Flower(2, 0, 1, 1)};
  Handle(ServerMessage(10).Byte(0).Byte(2).Build());
  EXPECT_THAT(manager.myFlowerData, IsEmpty());
  // With no plant left both pages are empty, and they are cancelled in page order before the plant
  // leaves the field.
  EXPECT_THAT(calls, ElementsAre("RemoveWaterNotification(77, 0)", "RemoveDustNotification(77, 0)",
                                 "RemoveWaterNotification(77, 1)", "RemoveDustNotification(77, 1)",
                                 "RemovePlant(2)"));
}

struct ReminderCase {
  const char* name;
  std::uint8_t opcode;  // 11 water, 15 dust
  // Reminders exist for pages 0 and 1; the cases with page 2 expect none.
  std::uint8_t page;
  std::uint8_t otherState;  // of another plant on the same page
  bool reminded;
};

void PrintTo(const ReminderCase& c, std::ostream* os) {
  *os << c.name;
}

class CareReminder : public PlantCare, public ::testing::WithParamInterface<ReminderCase> {};

// Four plants set up the rule: the one cared for, one with the state under test, one at state 0,
// and one on another page that still needs care. Only the second may decide the outcome, apart
// from the page number itself.
TEST_P(CareReminder, IsScheduledOnlyWhenNoPlantOfThePageStillNeedsTheCare) {
  const ReminderCase& c = GetParam();
  const bool water = c.opcode == 11;
  GardenFlowerInfo other = Flower(2, c.page, 5, 5);
  // State 0 must count as needing nothing. The assignments below work because a conditional with
  // two lvalues of one type is itself an lvalue, so one statement sets either the water or the
  // clean field.
  GardenFlowerInfo settled = Flower(3, c.page, 6, 6);
  (water ? other.byWaterState : other.byCleanState) = c.otherState;
  (water ? settled.byWaterState : settled.byCleanState) = 0;
  // State 2 would hold the reminder back if the handler looked beyond the page of the plant cared
  // for.
  GardenFlowerInfo elsewhere = Flower(4, c.page == 0 ? 1 : 0, 5, 5);
  (water ? elsewhere.byWaterState : elsewhere.byCleanState) = 2;
  // The plant cared for goes first because front() reads it back after the message.
  manager.myFlowerData = {Flower(1, c.page, 1, 1), other, settled, elsewhere};
  manager.gardenInfo.dwWaterCount = 10;

  Handle(Care(c.opcode, 1, 5, 2).Build());

  const std::string reminder = std::string(water ? "AddWaterNotification" : "AddDustNotification") +
                               "(77, romeo, " + std::to_string(c.page) + ")";
  const std::string update =
      std::string(water ? "UpdateWaterPlant" : "UpdateDustPlant") + "(1, 5, 2)";
  // The expected order is reminder, then plant update, then the water counter, which only watering
  // touches.
  std::vector<std::string> expected;
  if (c.reminded) {
    expected.push_back(reminder);
  }
  expected.push_back(update);
  if (water) {
    expected.push_back("UpdateWaterCount");
  }
  EXPECT_EQ(calls, expected);
  // Watering takes one from 10; dusting costs nothing.
  EXPECT_EQ(manager.gardenInfo.dwWaterCount, water ? 9u : 10u);
  const GardenFlowerInfo& cared = manager.myFlowerData.front();
  EXPECT_EQ(water ? cared.byWaterState : cared.byCleanState, 5);
  EXPECT_EQ(cared.byGrowthLevel, 2);
}

// States 5 and 0 let the reminder through, while 1, 3 and 4 hold it back. The page 2 cases repeat
// a settled state, so the page number alone suppresses the reminder there.
INSTANTIATE_TEST_SUITE_P(Cases, CareReminder,
                         ::testing::Values(ReminderCase{"WaterOthersSettled", 11, 0, 5, true},
                                           ReminderCase{"WaterOtherNeedsIt", 11, 1, 3, false},
                                           ReminderCase{"WaterOtherAtOne", 11, 0, 1, false},
                                           ReminderCase{"WaterPageTwo", 11, 2, 5, false},
                                           ReminderCase{"DustOthersSettled", 15, 1, 0, true},
                                           ReminderCase{"DustOtherAtFour", 15, 0, 4, false},
                                           ReminderCase{"DustPageTwo", 15, 2, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlantCare, WaterForAPlantNotInTheRecordsStillUsesOneWater) {
  manager.gardenInfo.dwWaterCount = 4;
  // No record has id 9, yet the counter drops from 4 to 3 and the field is still told.
  Handle(Care(11, 9, 5, 1).Build());
  EXPECT_EQ(manager.gardenInfo.dwWaterCount, 3u);
  EXPECT_THAT(calls, ElementsAre("UpdateWaterPlant(9, 5, 1)", "UpdateWaterCount"));
}

TEST_F(PlantCare, AnEmptyWaterCounterDoesNotWrap) {
  // The test sets no counter and relies on the fixture starting it at 0. Subtracting one from an
  // unsigned 0 would give the largest value instead.
  Handle(Care(11, 9, 5, 1).Build());
  EXPECT_EQ(manager.gardenInfo.dwWaterCount, 0u);
}

TEST_F(PlantCare, FertiliseUsesOneFertiliserAndSchedulesNoReminder) {
  manager.myFlowerData = {Flower(1, 0, 1, 1)};
  manager.myFlowerData[0].byFertilizerState = 2;
  manager.gardenInfo.dwFertilizerCount = 3;
  Handle(Care(13, 1, 5, 3).Build());
  EXPECT_EQ(manager.myFlowerData[0].byFertilizerState, 5);
  EXPECT_EQ(manager.myFlowerData[0].byGrowthLevel, 3);
  EXPECT_EQ(manager.gardenInfo.dwFertilizerCount, 2u);
  // A strict match, so a reminder call slipping in would fail the test.
  EXPECT_THAT(calls, ElementsAre("UpdateFertilizePlant(1, 5, 3)", "UpdateFertilizerCount"));
}

TEST_F(PlantCare, RevivalKeepsTheEmptiedRevivalEntry) {
  GardenFlowerInfo dead = Flower(1, 0, 1, 1);
  dead.byWaterState = dead.byCleanState = dead.byFertilizerState = 0;
  dead.byVitamin = 2;
  manager.myFlowerData = {dead};
  manager.myManagement = {{15, 1}, {92, 2}};

  // The body holds only the result and the plant id, so the new values 1, 1, 1 and 0 are the
  // handler's own.
  Handle(ServerMessage(16).Byte(0).Byte(1).Build());

  const GardenFlowerInfo& revived = manager.myFlowerData[0];
  EXPECT_EQ(revived.byWaterState, 1);
  EXPECT_EQ(revived.byCleanState, 1);
  EXPECT_EQ(revived.byFertilizerState, 1);
  EXPECT_EQ(revived.byVitamin, 0);
  // The used-up entry stays in the list with count 0, unlike a seed or a growth booster, whose
  // entry disappears.
  EXPECT_EQ(manager.myManagement, (GardenItemList{{15, 0}, {92, 2}}));
  EXPECT_THAT(calls, ElementsAre("UpdateRevivalCount", "UpdateStatusPlant(1, 1, 1, 1, 0)"));
}

TEST_F(PlantCare, StateUpdateTakesAllFourValuesAndReachesTheFieldEvenWithoutARecord) {
  manager.myFlowerData = {Flower(1, 0, 1, 1)};
  // Four different values, in the order water, clean, fertiliser, vitamin, so that two swapped
  // reads would show up.
  Handle(ServerMessage(26).Byte(0).Byte(1).Byte(4).Byte(3).Byte(2).Byte(1).Build());
  Handle(ServerMessage(26).Byte(0).Byte(8).Byte(0).Byte(0).Byte(0).Byte(0).Build());
  const GardenFlowerInfo& plant = manager.myFlowerData[0];
  EXPECT_EQ(plant.byWaterState, 4);
  EXPECT_EQ(plant.byCleanState, 3);
  EXPECT_EQ(plant.byFertilizerState, 2);
  EXPECT_EQ(plant.byVitamin, 1);
  EXPECT_THAT(calls,
              ElementsAre("UpdateStatusPlant(1, 4, 3, 2, 1)", "UpdateStatusPlant(8, 0, 0, 0, 0)"));
}

TEST_F(PlantCare, NutrientsMarkThePlantAndUseOneNutrient) {
  manager.myFlowerData = {Flower(1, 0, 1, 1)};
  manager.gardenInfo.dwVitaminCount = 2;
  // The message gives the three care states but no vitamin value; the handler sets byVitamin to 1
  // itself.
  Handle(ServerMessage(30).Byte(0).Byte(1).Byte(4).Byte(5).Byte(3).Build());
  const GardenFlowerInfo& plant = manager.myFlowerData[0];
  EXPECT_EQ(plant.byWaterState, 4);
  EXPECT_EQ(plant.byCleanState, 5);
  EXPECT_EQ(plant.byFertilizerState, 3);
  EXPECT_EQ(plant.byVitamin, 1);
  EXPECT_EQ(manager.gardenInfo.dwVitaminCount, 1u);
  EXPECT_THAT(calls, ElementsAre("UpdateNutrientCount", "UpdateStatusPlant(1, 4, 5, 3, 1)"));
}

TEST_F(PlantCare, GrowthBoosterSetsTheLevelAndTakesTheBooster) {
  manager.myFlowerData = {Flower(1, 0, 1, 1)};
  manager.myManagement = {{93, 1}, {94, 2}};
  Handle(ServerMessage(61).Byte(0).Byte(1).Byte(3).DWord(93).Build());
  EXPECT_EQ(manager.myFlowerData[0].byGrowthLevel, 3);
  // The last booster of 93 is used, so its entry is removed rather than kept at 0.
  EXPECT_EQ(manager.myManagement, (GardenItemList{{94, 2}}));
  EXPECT_THAT(calls, ElementsAre("UpdatePlantGrowth(1, 3)", "RefreshMarketPage"));
}

struct PageGoodCase {
  const char* name;
  std::uint16_t goodSN;
  std::vector<std::uint8_t> growthAfter;   // of the page's plants at levels 3, 4, 5
  std::vector<std::uint8_t> vitaminAfter;  // of the page's plants with vitamin 0, 1, 2
  // The full list of expected receiver calls, in order.
  std::vector<std::string> effects;
};

void PrintTo(const PageGoodCase& c, std::ostream* os) {
  *os << c.name;
}

class PageWideGood : public PlantCare, public ::testing::WithParamInterface<PageGoodCase> {};

TEST_P(PageWideGood, ChangesThePagesPlantsAndTakesOneGood) {
  const PageGoodCase& c = GetParam();
  // Puts plants 1, 2 and 3 on page 1 with levels 3, 4, 5 and vitamin 0, 1, 2, so each good meets a
  // plant it changes and one it must leave alone.
  for (std::uint8_t i = 0; i < 3; ++i) {
    GardenFlowerInfo plant = Flower(i + 1, 1, i, 0);
    plant.byGrowthLevel = 3 + i;
    plant.byVitamin = i;
    manager.myFlowerData.push_back(plant);
  }
  // Stands on page 0 and must come out equal in every compared field.
  GardenFlowerInfo otherPage = Flower(9, 0, 1, 1);
  manager.myFlowerData.push_back(otherPage);
  manager.myManagement = {{c.goodSN, 2}};

  // The good is a 16-bit Word here, while the booster message sends it as a DWord.
  Handle(ServerMessage(111).Byte(0).Byte(1).Word(c.goodSN).Build());

  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(manager.myFlowerData[i].byGrowthLevel, c.growthAfter[i]) << "plant " << i;
    EXPECT_EQ(manager.myFlowerData[i].byVitamin, c.vitaminAfter[i]) << "plant " << i;
  }
  EXPECT_EQ(manager.myFlowerData[3], otherPage);
  EXPECT_EQ(manager.myManagement, (GardenItemList{{c.goodSN, 1}}));
  EXPECT_EQ(calls, c.effects);
}

// Growth goods add their amount and stop at 5: with 371, levels 3, 4, 5 become 5, 5, 5; with 372
// they become 4, 5, 5. Nutrient goods change only plants whose vitamin is 0, so 373 turns 0, 1, 2
// into 3, 1, 2. Any other good, such as 92, is still used up but has no effect on the plants.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageWideGood,
    ::testing::Values(
        PageGoodCase{"Growth2",
                     371,
                     {5, 5, 5},
                     {0, 1, 2},
                     {"PlaySound(4)", "UpdateGrowthAllPlant(2, 1)", "RefreshMarketPage"}},
        PageGoodCase{"Growth1",
                     372,
                     {4, 5, 5},
                     {0, 1, 2},
                     {"PlaySound(4)", "UpdateGrowthAllPlant(1, 1)", "RefreshMarketPage"}},
        PageGoodCase{"Nutrient3",
                     373,
                     {3, 4, 5},
                     {3, 1, 2},
                     {"PlaySound(8)", "UpdateVitaminAllPlant(3, 1)", "RefreshMarketPage"}},
        PageGoodCase{"Nutrient2",
                     374,
                     {3, 4, 5},
                     {2, 1, 2},
                     {"PlaySound(8)", "UpdateVitaminAllPlant(2, 1)", "RefreshMarketPage"}},
        PageGoodCase{"OtherGood", 92, {3, 4, 5}, {0, 1, 2}, {"RefreshMarketPage"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlantCare, AMessageShortOfItsFieldsChangesNothing) {
  // Must exist before the messages are handled, or their log lines would not be captured.
  const LogCapture log;
  manager.myFlowerData = {Flower(1, 0, 1, 1)};
  manager.gardenInfo.dwWaterCount = 5;
  // The growth byte is missing. State 3 must not reach the record, even though it could be read.
  Handle(ServerMessage(11).Byte(0).Byte(1).Byte(3).Build());
  // Ends after the seed, without page or tile.
  Handle(ServerMessage(8).Byte(0).Byte(7).DWord(101).Build());
  EXPECT_EQ(manager.myFlowerData, std::vector<GardenFlowerInfo>{Flower(1, 0, 1, 1)});
  EXPECT_EQ(manager.gardenInfo.dwWaterCount, 5u);
  EXPECT_THAT(calls, IsEmpty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "GardenPacket11_Water dropped a message"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "GardenPacket8_PlantSeed dropped a message"));
}

TEST_F(PlantCare, AnAbsentReceiverIsSkippedAndLoggedOnce) {
  const LogCapture log;
  // Only this interface is taken away; the counter calls below still arrive through another
  // receiver.
  garden.scene.Withdraw<IPlantManager>(&garden.receivers);
  manager.myFlowerData = {Flower(1, 0, 1, 1)};
  Handle(Care(13, 1, 4, 1).Build());
  Handle(Care(13, 1, 3, 1).Build());
  // The record follows both messages, ending at the second one's state 3, so a missing receiver
  // costs the display call but not the data.
  EXPECT_EQ(manager.myFlowerData[0].byFertilizerState, 3);
  EXPECT_THAT(calls, ElementsAre("UpdateFertilizerCount", "UpdateFertilizerCount"));
  std::size_t reports = 0;
  // Counts log lines naming the interface. Two messages each find it missing, but only the first
  // may report it.
  for (const LogCapture::Line& line : log.Lines()) {
    reports += line.text.find("IPlantManager") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(reports, 1u);
}

}  // namespace
}  // namespace bloomlet::garden
