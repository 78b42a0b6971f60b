/*
 * Builds raw server messages for entering a garden, passes them to a GardenScene and compares the
 * manager's records, the profile's currencies, the receivers' call log and captured log lines.
 * Receive only queues a message and Frame carries it out, so most tests use Handle, which does
 * both. Besides successful loads, the cases cover failure codes, lists whose count exceeds the
 * data, truncated messages, absent receivers and a manager destroyed while work is still queued.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log_capture.h"
#include "garden_test_support.h"

namespace bloomlet::garden {
namespace {

using ::testing::ElementsAre;
using testing::GardenScene;
using ::testing::IsEmpty;
using testing::ServerMessage;

// A LoadGarden success with every list holding entries.
ServerMessage FullGarden() {
  // The order of writes is the wire layout and has to match what the handler reads. Seeds,
  // accessories and management items have a DWord count, bugs, plants and placed accessories a
  // Byte count, and coupons a Word count.
  ServerMessage m(2);
  m.Byte(0).DWord(1200).DWord(30).Byte(4).DWord(20).DWord(10).DWord(57);
  m.DWord(3).DWord(101).DWord(2).DWord(444).DWord(1).DWord(445).DWord(9);  // seeds
  m.DWord(1).DWord(3001).DWord(1);                                         // accessories
  m.DWord(3).DWord(374).DWord(1).DWord(15).DWord(2).DWord(92).DWord(3);    // management
  // No assertion looks at 0xEE; the 0 and 1 after it become byFieldIndex and byFieldType.
  m.Byte(0xEE).Byte(0).Byte(1);
  m.Byte(2).Byte(1).Byte(3).Byte(0).Byte(2).Byte(1).Byte(1);  // bugs
  m.Byte(1).Byte(5).DWord(101).Byte(1).Byte(2).Byte(3);       // plant 5 ...
  // In order: water, clean and fertilizer state, growth level and point, vitamin, soil state,
  // moving gender and moving flag.
  m.Byte(4).Byte(5).Byte(3).Byte(2).Byte(7).Byte(1).Byte(0).Byte(1).Byte(0);
  m.Byte(1).Byte(9).DWord(3002).Byte(0).Byte(6).Byte(7).Byte(0).Byte(0);  // accessory
  // The coupon record is ordered differently from the message: 11, 1, 151, 98, 0, 250 on the wire
  // is stored as {151, 98, 250, 11, 0, 1}.
  m.Word(1).Byte(11).DWord(1).DWord(151).DWord(98).Byte(0).DWord(250);    // coupon
  // Index and state of user 0, index and state of user 1, then the mandrake flag.
  m.Byte(1).Byte(2).Byte(3).Byte(4).Byte(1);
  return m;
}

// Same layout as FullGarden with every count at zero, so the fixed fields follow each other with
// no list entries between them.
ServerMessage EmptyGarden() {
  ServerMessage m(2);
  m.Byte(0).DWord(0).DWord(0).Byte(0).DWord(0).DWord(0).DWord(0);
  m.DWord(0).DWord(0).DWord(0);
  m.Byte(0).Byte(0).Byte(0).Byte(0);
  m.Byte(0).Byte(0).Word(0);
  m.Byte(0).Byte(0).Byte(0).Byte(0).Byte(0);
  return m;
}

class EntryHandlers : public ::testing::Test {
 protected:
  GardenScene garden;
  // Both references are bound from garden, so garden must stay declared above them: members are
  // initialised in declaration order.
  GardenServerManager& manager = *garden.manager;
  std::vector<std::string>& calls = garden.receivers.calls;

  // Use Receive and Frame separately when a test has to look at, or change, the state between
  // queueing and execution.
  void Handle(const Bytes& message) {
    garden.Receive(message);
    garden.Frame();
  }
};

TEST_F(EntryHandlers, LoadGardenFillsTheRecordsAndDrawsTheGarden) {
  Handle(FullGarden().Build());

  const UserGardenInfo& info = manager.gardenInfo;
  EXPECT_EQ(info.dwGardenPoint, 1200u);
  EXPECT_EQ(info.dwWaterCount, 30u);
  EXPECT_EQ(info.byWaterTank, 4);
  EXPECT_EQ(info.dwFertilizerCount, 20u);
  EXPECT_EQ(info.dwVitaminCount, 10u);
  EXPECT_EQ(info.dwGardenBgId, 57u);
  EXPECT_EQ(info.byFieldIndex, 0);
  EXPECT_EQ(info.byFieldType, 1);
  EXPECT_EQ(info.byBugCount, 2);
  EXPECT_EQ(info.byUser0Index, 1);
  EXPECT_EQ(info.byUser0State, 2);
  EXPECT_EQ(info.byUser1Index, 3);
  EXPECT_EQ(info.byUser1State, 4);
  EXPECT_EQ(info.byIsMandrakePet, 1);
  // Seed 445 is read and dropped; 444 is kept.
  EXPECT_EQ(manager.mySeed, (GardenItemList{{101, 2}, {444, 1}}));
  EXPECT_EQ(manager.myAccessories, (GardenItemList{{3001, 1}}));
  // The message lists 374, 15, 92; the stored list is in ascending SN order.
  EXPECT_EQ(manager.myManagement, (GardenItemList{{15, 2}, {92, 3}, {374, 1}}));
  EXPECT_EQ(manager.myBugData, (std::vector<GardenBugInfo>{{1, 3, 0}, {2, 1, 1}}));
  GardenFlowerInfo plant;
  plant.dwSeedSN = 101;
  plant.byFlowerID = 5;
  plant.byGardenPage = 1;
  plant.byXPos = 2;
  plant.byYPos = 3;
  plant.byWaterState = 4;
  plant.byCleanState = 5;
  plant.byFertilizerState = 3;
  plant.byGrowthLevel = 2;
  plant.byGrowthPoint = 7;
  plant.byVitamin = 1;
  plant.bySoilState = 0;
  plant.byMovingGender = 1;
  plant.byMoving = 0;
  EXPECT_EQ(manager.myFlowerData, std::vector<GardenFlowerInfo>{plant});
  EXPECT_EQ(manager.myAccessoriesData,
            (std::vector<GardenAccessoryInfo>{{3002, 0, 9, 6, 7, 0, 0}}));
  EXPECT_EQ(manager.myCouponData, (std::vector<GardenCouponInfo>{{151, 98, 250, 11, 0, 1}}));

  // ElementsAre checks order as well as content: the background changes before LoadGarden, and the
  // two counters are refreshed last.
  EXPECT_THAT(calls, ElementsAre("ChangeGardenBackground(57, false)", "LoadGarden",
                                 "UpdateGardenRewardCount", "UpdateGardenPoint"));
}

// LoadGarden does not clear the lists first, so a second load doubles them: 2 kept seeds become 4,
// 1 plant becomes 2 and 3 management items become 6. Emptying them is the job of Initialize.
TEST_F(EntryHandlers, LoadGardenAppendsToTheListsItFinds) {
  Handle(FullGarden().Build());
  Handle(FullGarden().Build());
  EXPECT_EQ(manager.mySeed.size(), 4u);
  EXPECT_EQ(manager.myFlowerData.size(), 2u);
  EXPECT_EQ(manager.myManagement.size(), 6u);
}

TEST_F(EntryHandlers, EmptyGardenLoads) {
  Handle(EmptyGarden().Build());
  EXPECT_TRUE(manager.mySeed.empty());
  EXPECT_TRUE(manager.myCouponData.empty());
  EXPECT_THAT(calls, ElementsAre("ChangeGardenBackground(0, false)", "LoadGarden",
                                 "UpdateGardenRewardCount", "UpdateGardenPoint"));
}

TEST_F(EntryHandlers, CountPastTheEndDropsTheWholeMessage) {
  const LogCapture log;
  ServerMessage m(2);
  m.Byte(0).DWord(1200).DWord(30).Byte(4).DWord(20).DWord(10).DWord(57);
  // Ten seeds are announced, but the remaining 24 bytes hold three pairs of 8 bytes.
  m.DWord(10).DWord(101).DWord(2).DWord(102).DWord(1).DWord(103).DWord(1);
  Handle(m.Build());

  // The 1200 points came before the faulty count and still must not be stored, so the handler has
  // to read the whole message before it changes any record.
  EXPECT_EQ(manager.gardenInfo.dwGardenPoint, 0u);
  EXPECT_TRUE(manager.mySeed.empty());
  EXPECT_THAT(calls, IsEmpty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "announces 10 seeds but holds only 3"));
}

TEST_F(EntryHandlers, CountOfAHugeListStopsAtTheEndOfTheMessage) {
  const LogCapture log;
  ServerMessage m(42);
  // The largest 32-bit count followed by a single item: reading must end with the data, and the
  // log must print the count as unsigned.
  m.Byte(0).DWord(0xFFFFFFFFu).DWord(68).SafeString("").DWord(3600);
  Handle(m.Build());
  EXPECT_TRUE(manager.myItem.empty());
  EXPECT_THAT(calls, IsEmpty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "announces 4294967295 items but holds only 1"));
}

TEST_F(EntryHandlers, MessageShortOfItsFixedFieldsIsDropped) {
  const LogCapture log;
  Handle(FullGarden().BuildShort(1));
  // Two of the three currency values are present. Neither may be stored, which is why dwUserDen
  // stays 0 below.
  Handle(ServerMessage(0).Byte(0).DWord(5).DWord(6).Build());
  // Not even the result byte is there, so that read needs a length check too.
  Handle(ServerMessage(69).Build());

  EXPECT_TRUE(manager.mySeed.empty());
  EXPECT_EQ(manager.gardenInfo.dwGardenPoint, 0u);
  EXPECT_EQ(garden.profile->userInfo.dwUserDen, 0u);
  EXPECT_THAT(calls, IsEmpty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "GardenPacket2_LoadGarden dropped a message"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "GardenPacket0_Login dropped a message"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "GardenPacket69_ServerTime dropped a message"));
}

TEST_F(EntryHandlers, LoginStoresTheCurrencies) {
  Handle(ServerMessage(0).Byte(0).DWord(500).DWord(60).DWord(7).Build());
  EXPECT_EQ(garden.profile->userInfo.dwUserDen, 500u);
  EXPECT_EQ(garden.profile->userInfo.dwUserCash, 60u);
  EXPECT_EQ(garden.profile->userInfo.dwUserEventCash, 7u);
  EXPECT_THAT(calls, IsEmpty());
}

TEST_F(EntryHandlers, ExpiredSessionReturnsToLogin) {
  // Result 8 is handled apart from the other login failures: the login is restored and the
  // connection closed before the message appears.
  Handle(ServerMessage(0).Byte(8).Build());
  EXPECT_THAT(calls, ElementsAre("RestoreLogin", "DisconnectFromServer",
                                 "ShowErrorMessage(Session Expired. Please login again., true)"));
}

TEST_F(EntryHandlers, NoCoupleDisconnectsAndNamesTheLogin) {
  // The text shows only what follows the dot, so the prefix has to be cut from the login ID.
  garden.profile->userInfo.szLoginID = "INPP.alice";
  Handle(ServerMessage(6).Byte(7).Build());
  EXPECT_THAT(
      calls,
      ElementsAre("DisconnectFromServer",
                  "ShowErrorMessage(Failed to enter Couple Garden. No Couple Found! (alice), "
                  "true)"));
}

TEST_F(EntryHandlers, CoupleInfoStoresTheWeddingSN) {
  // The two DWords after the wedding SN fill out the message and are not checked.
  Handle(ServerMessage(6).Byte(0).DWord(4242).DWord(1).DWord(2).Build());
  EXPECT_EQ(garden.profile->userInfo.dwWeddingSN, 4242u);
  EXPECT_THAT(calls, IsEmpty());
}

struct FailureCase {
  const char* name;
  std::uint8_t opcode;
  std::uint8_t result;
  const char* shown;  // empty: nothing shown
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

class EntryFailures : public EntryHandlers, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(EntryFailures, ShowTheirTextAndChangeNothing) {
  const FailureCase& c = GetParam();
  // The message ends after the result byte. A handler must therefore test the result before it
  // reads further fields, or the failure would be treated as a short message and its text never
  // shown.
  Handle(ServerMessage(c.opcode).Byte(c.result).Build());
  if (std::string(c.shown).empty()) {
    EXPECT_THAT(calls, IsEmpty());
  } else {
    EXPECT_THAT(calls, ElementsAre(std::string("ShowMessage(") + c.shown + ", true)"));
  }
  EXPECT_EQ(manager.gardenInfo.dwGardenPoint, 0u);
  EXPECT_EQ(garden.profile->userInfo.dwUserDen, 0u);
}

// Result 1 is silent for opcodes 0, 2 and 6; the other codes here are shown with their number.
// Opcodes 3, 42, 43 and 69 use the bracketed wording.
INSTANTIATE_TEST_SUITE_P(
    ResultCodes, EntryFailures,
    ::testing::Values(
        FailureCase{"LoginIgnored", 0, 1, ""},
        FailureCase{"Login", 0, 3, "Couple Garden Enter Failure. Code 3"},
        FailureCase{"CoupleInfoIgnored", 6, 1, ""},
        FailureCase{"CoupleInfo", 6, 9, "Couple Garden Request Couple Info Failure. Code 9"},
        FailureCase{"LoadGardenIgnored", 2, 1, ""},
        FailureCase{"LoadGarden", 2, 5, "Couple Garden Load Garden Failure. Code 5"},
        FailureCase{"LoadObserver", 3, 2, "[Garden Server] [Load Observer] Code 2"},
        FailureCase{"ServerItemList", 42, 4, "[Garden Server] [Server Item List] Code 4"},
        FailureCase{"SpecialItem", 43, 6, "[Garden Server] [Special Item] Code 6"},
        FailureCase{"ServerTime", 69, 255, "[Garden Server] [Server Time] Code 255"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(EntryHandlers, LoadObserverKeepsTheCount) {
  // The observer count is the second byte after the result; the 9 before it must not end up there.
  Handle(ServerMessage(3).Byte(0).Byte(9).Byte(2).Build());
  EXPECT_EQ(manager.gardenInfo.byObserverCount, 2);
  EXPECT_THAT(calls, IsEmpty());
}

TEST_F(EntryHandlers, UpdateGardenPointIgnoresItsFirstByte) {
  // In the other messages a nonzero first byte means failure, but here 5 must not stop the update.
  Handle(ServerMessage(36).Byte(5).DWord(321).Build());
  EXPECT_EQ(manager.gardenInfo.dwGardenPoint, 321u);
  EXPECT_THAT(calls, ElementsAre("UpdateGardenPoint"));
}

TEST_F(EntryHandlers, ServerItemListReplacesTheTimedItems) {
  // This entry is missing from the message and has to be gone afterwards, which shows that the
  // list is replaced, not merged.
  manager.myItem = {{500, "old", 9}};
  Handle(ServerMessage(42)
             .Byte(0)
             .DWord(2)
             .DWord(99)
             .SafeString("2030-05-01")
             .DWord(7199)
             .DWord(367)
             .SafeString("")
             .DWord(0)
             .Build());
  // The wire value is in seconds and the stored one in whole hours, rounded down: 7199 / 3600
  // gives 1.
  EXPECT_EQ(manager.myItem, (GardenSpecialItemList{{99, "2030-05-01", 1}, {367, "", 0}}));
  // The bank book with no time left is not owned.
  EXPECT_FALSE(manager.gardenInfo.IsHaveCoupleBank);
  EXPECT_FALSE(manager.gardenInfo.IsHaveDiaryLove);
  EXPECT_THAT(calls, IsEmpty());
}

TEST_F(EntryHandlers, ServerItemListMarksTheOwnedGoods) {
  // With 100 seconds left the stored hours are 0, yet the item counts as owned. Ownership must
  // therefore be decided on the seconds received, before the division.
  Handle(ServerMessage(42)
             .Byte(0)
             .DWord(2)
             .DWord(214)
             .SafeString("")
             .DWord(100)
             .DWord(367)
             .SafeString("x")
             .DWord(1)
             .Build());
  EXPECT_TRUE(manager.gardenInfo.IsHaveDiaryLove);
  EXPECT_TRUE(manager.gardenInfo.IsHaveCoupleBank);
}

struct ExpandCase {
  std::uint8_t before;
  std::uint32_t sn;
  std::uint8_t after;
};

class ExpandLevel : public EntryHandlers, public ::testing::WithParamInterface<ExpandCase> {};

// The level becomes the higher of the current one and the item's. With 3 before, SN 68 stands for
// level 1 and leaves 3; with 1 before, SN 69 raises it to 2.
TEST_P(ExpandLevel, RisesButNeverFalls) {
  manager.gardenInfo.byExpandLevel = GetParam().before;
  Handle(ServerMessage(42).Byte(0).DWord(1).DWord(GetParam().sn).SafeString("").DWord(60).Build());
  EXPECT_EQ(manager.gardenInfo.byExpandLevel, GetParam().after);
}

// SN 68 gives level 1, 69 gives 2 and 292 gives 3. SN 70 is next to them but changes nothing, so
// the mapping cannot be a range.
INSTANTIATE_TEST_SUITE_P(ServerItemList, ExpandLevel,
                         ::testing::Values(ExpandCase{0, 68, 1}, ExpandCase{3, 68, 3},
                                           ExpandCase{2, 68, 2}, ExpandCase{1, 69, 2},
                                           ExpandCase{3, 69, 3}, ExpandCase{2, 292, 3},
                                           ExpandCase{0, 292, 3}, ExpandCase{0, 70, 0}));

TEST_F(EntryHandlers, SpecialItemStoresTheFlags) {
  // The pattern 1, 0, 1, 1, 1 makes byHoneyBee the only zero flag, so shifting that zero to
  // another field would fail.
  Handle(ServerMessage(43).Byte(0).Byte(1).Byte(0).Byte(1).Byte(1).Byte(1).Build());
  EXPECT_EQ(manager.gardenInfo.byDenMole, 1);
  EXPECT_EQ(manager.gardenInfo.byHoneyBee, 0);
  EXPECT_EQ(manager.gardenInfo.byQueenBee, 1);
  EXPECT_EQ(manager.gardenInfo.byOneTouch, 1);
  EXPECT_EQ(manager.gardenInfo.bySecondPage, 1);
  EXPECT_THAT(calls, ElementsAre("CheckPage2Garden", "EnableOneTouch(true)"));
}

TEST_F(EntryHandlers, SpecialItemWithoutOneTouchLeavesItOff) {
  Handle(ServerMessage(43).Byte(0).Byte(0).Byte(0).Byte(0).Byte(0).Byte(1).Build());
  // A zero flag causes no call at all, not EnableOneTouch(false).
  EXPECT_THAT(calls, ElementsAre("CheckPage2Garden"));
}

TEST_F(EntryHandlers, ServerTimeGivesTheDifferenceWithoutTheDayBoundary) {
  // A fixed local clock keeps the result independent of when the test runs. 23:59:50 is second
  // 86390 and the server's 00:00:10 is second 10, so server minus local gives -86380, although the
  // clocks are 20 seconds apart across midnight.
  manager.SetLocalTimeOfDay([] { return 23 * 3600 + 59 * 60 + 50; });
  Handle(ServerMessage(69).Byte(0).Word(0).Word(0).Word(10).Build());
  EXPECT_EQ(manager.timeDiffSeconds, -86380);
}

TEST_F(EntryHandlers, ServerAheadGivesAPositiveDifference) {
  manager.SetLocalTimeOfDay([] { return 10 * 3600; });
  // 10:01:05 is second 36065; minus the local 36000 that leaves 65.
  Handle(ServerMessage(69).Byte(0).Word(10).Word(1).Word(5).Build());
  EXPECT_EQ(manager.timeDiffSeconds, 65);
}

TEST_F(EntryHandlers, OpcodesWithoutAHandlerChangeNothing) {
  const LogCapture log;
  Handle(ServerMessage(250).Byte(0).DWord(1).Build());
  // These bytes are passed on raw, without the builder, and are rejected before any opcode lookup;
  // the unknown opcode 250 gets only a warning.
  Handle({3, 0, 200});
  EXPECT_TRUE(manager.myBugData.empty());
  EXPECT_THAT(calls, IsEmpty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown opcode 250"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "too short for its header"));
}

TEST_F(EntryHandlers, EffectsWaitForTheNextFrame) {
  garden.Receive(ServerMessage(36).Byte(0).DWord(9).Build());
  EXPECT_EQ(manager.gardenInfo.dwGardenPoint, 0u);
  EXPECT_THAT(calls, IsEmpty());
  garden.Frame();
  EXPECT_EQ(manager.gardenInfo.dwGardenPoint, 9u);
}

TEST_F(EntryHandlers, MissingReceiversAreSkippedAndLoggedOnce) {
  const LogCapture log;
  garden.receivers.WithdrawFrom(garden.scene);
  // All four messages need receivers that are no longer registered. Records must still be updated,
  // as the 9 points show, while the calls are left out.
  Handle(FullGarden().Build());
  Handle(ServerMessage(36).Byte(0).DWord(9).Build());
  Handle(ServerMessage(0).Byte(8).Build());
  Handle(ServerMessage(43).Byte(0).Byte(1).Byte(1).Byte(1).Byte(1).Byte(1).Build());
  EXPECT_EQ(manager.gardenInfo.dwGardenPoint, 9u);
  EXPECT_THAT(calls, IsEmpty());
  std::size_t screenLines = 0;
  // Counts the lines that name the screen interface, because several messages miss it and only the
  // first may log it.
  for (const auto& line : log.Lines()) {
    screenLines += line.text.find("garden::IGardenScreen") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(screenLines, 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nothing provides bloomlet::access::ILoginRestorer"));
}

TEST_F(EntryHandlers, ActionsQueuedForADestroyedManagerAreDropped) {
  garden.Receive(FullGarden().Build());
  // Destroys the node between queueing and execution. The second Frame gives any postponed work
  // another chance to run, and only the call log is checked because the manager may be gone.
  garden.scene.Destroy(*garden.node);
  garden.Frame();
  garden.Frame();
  EXPECT_THAT(calls, IsEmpty());
}

TEST_F(EntryHandlers, InitializeEmptiesEverything) {
  Handle(FullGarden().Build());
  // Set by hand so that the zero expected below proves a reset; the lists get their content from
  // the load above.
  manager.bySecretTiles[3] = 1;
  manager.Initialize();
  EXPECT_EQ(manager.gardenInfo.dwGardenPoint, 0u);
  EXPECT_TRUE(manager.mySeed.empty());
  EXPECT_TRUE(manager.myFlowerData.empty());
  EXPECT_TRUE(manager.myCouponData.empty());
  EXPECT_EQ(manager.bySecretTiles[3], 0);
}

}  // namespace
}  // namespace bloomlet::garden
