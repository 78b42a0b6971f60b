/*
 * Feeds hand-built server messages to the garden's handlers and checks two things: the records in
 * the manager and the profile, and the calls made to the field's receivers. A message starts with
 * its opcode and a result byte, where 0 brings data and other values refuse. The receivers write
 * their calls as text into one shared list, so a test compares the calls and their order across
 * receivers in a single step. A test sets the records first, handles one or more messages and then
 * compares; the list is not cleared in between.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/log_capture.h"
#include "garden_handler_fixture.h"
#include "garden_protocol/i_bag_counters.h"
#include "garden_protocol/i_bug_manager.h"
#include "garden_protocol/i_coupon_manager.h"
#include "garden_protocol/i_gachapon_manager.h"
#include "garden_protocol/i_item_collection.h"
#include "garden_protocol/i_reward_display.h"

namespace bloomlet::garden {
namespace {

using testing::CallText;
using ::testing::ElementsAre;
using testing::GardenHandlerTest;
using ::testing::IsEmpty;
using testing::ServerMessage;

// The field's bug, coupon, collection, reward and bag receivers, recording
// into the scene's call list.
class RecordingDrops final : public IBugManager,
                             public ICouponManager,
                             public IItemCollection,
                             public IRewardDisplay,
                             public IBagCounters {
 public:
  // Keeps a reference to the scene's list, not a copy, so the list must outlive this object.
  explicit RecordingDrops(std::vector<std::string>& calls) : calls_(calls) {}

  void AddGardenBug(std::uint8_t index, std::uint8_t hp, std::uint8_t page, bool king,
                    bool isNew) override {
    // The text holds numbers for bytes and words for flags, as in "AddGardenBug(4, 3, 1, false,
    // true)".
    calls_.push_back(CallText("AddGardenBug", index, hp, page, king, isNew));
  }
  void RemoveBug(std::uint8_t index, std::uint8_t page) override {
    calls_.push_back(CallText("RemoveBug", index, page));
  }
  void RemoveKingBug(std::uint8_t page) override {
    calls_.push_back(CallText("RemoveKingBug", page));
  }
  void KingWormFound(bool kingWorm1, bool kingWorm2) override {
    calls_.push_back(CallText("KingWormFound", kingWorm1, kingWorm2));
  }
  void AddCoupon(std::uint8_t id, std::uint8_t type, std::uint32_t x, std::uint32_t y,
                 std::uint32_t page, bool isNew) override {
    calls_.push_back(CallText("AddCoupon", id, type, x, y, page, isNew));
  }
  void RemoveCoupon(std::uint8_t id) override { calls_.push_back(CallText("RemoveCoupon", id)); }
  void AddItemCollect(std::uint8_t id, std::uint8_t type, std::uint32_t value,
                      std::uint32_t page) override {
    calls_.push_back(CallText("AddItemCollect", id, type, value, page));
  }
  // Answers from the flag below without recording, so that a handler's question leaves the call
  // list alone.
  bool bCollectAll() const override { return collecting; }
  void ReceiveItem(CouponType type, std::uint8_t page, std::uint32_t value) override {
    // The kind is written as its number: a seed received on page 0 reads "ReceiveItem(3, 0, 0)".
    calls_.push_back(CallText("ReceiveItem", static_cast<int>(type), page, value));
  }
  void ReceiveItemInterrupted(std::uint8_t page) override {
    calls_.push_back(CallText("ReceiveItemInterrupted", page));
  }
  void CloseItemCollect() override { calls_.push_back("CloseItemCollect"); }
  void GainReward(bool isMe, RewardType type, std::uint8_t id, std::uint8_t page, std::uint32_t den,
                  std::uint16_t hearts, std::uint32_t sn, std::uint16_t period,
                  std::uint8_t gender) override {
    // Expected texts depend on this order. "GainReward(true, 2, 5, 0, 0, 0, 1999, 30, 2)" is my
    // own opening of coupon 5 on page 0, kind 2, without dens or hearts, giving item 1999 with
    // period 30 and gender 2.
    calls_.push_back(CallText("GainReward", isMe, static_cast<int>(type), id, page, den, hearts, sn,
                              period, gender));
  }
  void GainGachaReward(RewardType type, std::uint32_t sn, std::uint32_t duration,
                       std::uint32_t count) override {
    calls_.push_back(CallText("GainGachaReward", static_cast<int>(type), sn, duration, count));
  }
  void CancelReward() override { calls_.push_back("CancelReward"); }
  void AmendDenBagCount(int value, int page) override {
    calls_.push_back(CallText("AmendDenBagCount", value, page));
  }
  void AmendHeartBagCount(int value, int page) override {
    calls_.push_back(CallText("AmendHeartBagCount", value, page));
  }
  void AmendItemBagCount(int value, int page) override {
    calls_.push_back(CallText("AmendItemBagCount", value, page));
  }

  bool collecting = false;

 private:
  std::vector<std::string>& calls_;
};

class FieldDrops : public GardenHandlerTest {
 protected:
  // One object answers for five interfaces; background changes go to the fixture's own receivers.
  // No slot machine is provided here, and one test depends on its absence.
  FieldDrops() {
    engine::Scene& scene = garden.scene;
    scene.Provide<IBugManager>(&drops);
    scene.Provide<ICouponManager>(&drops);
    scene.Provide<IItemCollection>(&drops);
    scene.Provide<IRewardDisplay>(&drops);
    scene.Provide<IBagCounters>(&drops);
    scene.Provide<IBackgroundManager>(&garden.receivers);
  }

  std::uint32_t Dens() const { return garden.profile->userInfo.dwUserDen; }

  RecordingDrops drops{garden.receivers.calls};
};

TEST_F(FieldDrops, ASpawnedBugIsRecordedWithThreeHitPoints) {
  // After the result come page 1 and bug 4. The three hit points are not in the message, so the
  // handler supplies them.
  Handle(ServerMessage(22).Byte(0).Byte(1).Byte(4).Build());
  EXPECT_EQ(manager.myBugData, (std::vector<GardenBugInfo>{{4, 3, 1}}));
  EXPECT_THAT(calls, ElementsAre("AddGardenBug(4, 3, 1, false, true)"));
}

TEST_F(FieldDrops, AHitLeavingTwoPointsChangesTheRecordAndTheNextZeroRemovesIt) {
  // Bug 4 exists on both pages, so a handler that matched the index alone would touch the wrong
  // record.
  manager.myBugData = {{4, 3, 0}, {4, 3, 1}};
  Handle(ServerMessage(14).Byte(0).Byte(1).Byte(4).Byte(2).Build());
  EXPECT_EQ(manager.myBugData, (std::vector<GardenBugInfo>{{4, 3, 0}, {4, 2, 1}}));
  // A hit that leaves points changes the record without telling the bug manager; only the kill is
  // passed on.
  EXPECT_THAT(calls, IsEmpty());
  Handle(ServerMessage(14).Byte(0).Byte(1).Byte(4).Byte(0).Build());
  EXPECT_EQ(manager.myBugData, (std::vector<GardenBugInfo>{{4, 3, 0}}));
  EXPECT_THAT(calls, ElementsAre("RemoveBug(4, 1)"));
}

TEST_F(FieldDrops, AKillOfAnUnknownBugQueuesNothing) {
  // No bug is recorded, so there is nothing to take away and the bug manager is not called.
  Handle(ServerMessage(14).Byte(0).Byte(0).Byte(7).Byte(0).Build());
  EXPECT_THAT(calls, IsEmpty());
}

TEST_F(FieldDrops, TheKingWormKilledRemovesTheKingBugOfItsPage) {
  // The message names only the page, here 1, and no bug index.
  Handle(ServerMessage(109).Byte(0).Byte(1).Build());
  EXPECT_THAT(calls, ElementsAre("RemoveKingBug(1)"));
}

// Counters in the order of the message: spins, king worm of page 1 and 2,
// golden spins, recharges, golden recharges.
Bytes GachaInfo(std::uint8_t kingWorm1, std::uint8_t kingWorm2) {
  // The four other counters have the fixed, distinct values 3, 1, 2 and 4, so two mixed up by the
  // handler would show.
  return ServerMessage(106)
      .Byte(0)
      .Byte(3)
      .Byte(kingWorm1)
      .Byte(kingWorm2)
      .Byte(1)
      .Byte(2)
      .Byte(4)
      .Build();
}

TEST_F(FieldDrops, TheSlotMachineCountersTellTheBugsOfAKingWorm) {
  // Set up before the first message, to catch the line about the absent screen.
  const LogCapture log;
  // A counter of 7 counts as a found worm, while the record keeps the 7 itself.
  Handle(GachaInfo(0, 7));
  const UserGardenInfo& info = manager.gardenInfo;
  EXPECT_EQ(info.byGachaCount, 3);
  EXPECT_EQ(info.byKingWorm, 0);
  EXPECT_EQ(info.bykingWorm2, 7);
  EXPECT_EQ(info.byGachaGoldCount, 1);
  EXPECT_EQ(info.byGachaRecharge, 2);
  EXPECT_EQ(info.byGachaGoldRecharge, 4);
  EXPECT_THAT(calls, ElementsAre("KingWormFound(false, true)"));
  // The slot machine screen is not there: skipped, and said once.
  Handle(GachaInfo(1, 0));
  EXPECT_THAT(calls, ElementsAre("KingWormFound(false, true)", "KingWormFound(true, false)"));
  std::size_t said = 0;
  for (const LogCapture::Line& line : log.Lines()) {
    // Two messages miss the slot machine, but only one line may name it.
    said += line.text.find("IGachaponManager") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(said, 1U);
}

class RecordingGachapon final : public IGachaponManager {
 public:
  // Writes into the same list as the other receivers, which makes the order between worm news and
  // redraw visible.
  explicit RecordingGachapon(std::vector<std::string>& calls) : calls_(calls) {}
  void UpdateGachaCountText() override { calls_.push_back("UpdateGachaCountText"); }
  void ResetGachapon() override { calls_.push_back("ResetGachapon"); }
  void SuspendGacha() override { calls_.push_back("SuspendGacha"); }
  bool AwaitsSpinResult() const override { return true; }
  bool ShowRechargeRefusal(const std::string&) override { return false; }

 private:
  std::vector<std::string>& calls_;
};

TEST_F(FieldDrops, TheSlotMachineRedrawsItsCountersAfterTheBugsHeard) {
  RecordingGachapon machine(calls);
  garden.scene.Provide<IGachaponManager>(&machine);
  Handle(GachaInfo(1, 1));
  // With both worms at 0 the bug manager is not called, yet the counters are stored and redrawn.
  Handle(GachaInfo(0, 0));
  EXPECT_THAT(calls, ElementsAre("KingWormFound(true, true)", "UpdateGachaCountText",
                                 "UpdateGachaCountText"));
  EXPECT_EQ(manager.gardenInfo.byKingWorm, 0);
  // The machine is local to this test and ends before the scene, so it must not stay registered.
  garden.scene.Withdraw<IGachaponManager>(&machine);
}

TEST_F(FieldDrops, TheSlotMachineCountersResultFourIsIgnored) {
  manager.gardenInfo.byGachaCount = 2;
  // Result 4 is passed over without a text, unlike result 9 for the same opcode in the refusal
  // cases, and the old counters stay.
  Handle(ServerMessage(106).Byte(4).Build());
  EXPECT_THAT(calls, IsEmpty());
  EXPECT_EQ(manager.gardenInfo.byGachaCount, 2);
}

TEST_F(FieldDrops, ADroppedCouponIsRecordedCountedPlacedAndListed) {
  // After the result come id 6, page 1, x 480, y 353, kind 2 and value 0. Pages and positions take
  // four bytes, the id and kind one.
  Handle(ServerMessage(20).Byte(0).Byte(6).DWord(1).DWord(480).DWord(353).Byte(2).DWord(0).Build());
  EXPECT_EQ(manager.myCouponData, (std::vector<GardenCouponInfo>{{480, 353, 0, 6, 2, 1}}));
  // The bag count goes up first, then the coupon is placed in the field and listed for collecting.
  // Kind 2 counts in the item bag.
  EXPECT_THAT(calls, ElementsAre("AmendItemBagCount(1, 1)", "AddCoupon(6, 2, 480, 353, 1, true)",
                                 "AddItemCollect(6, 2, 0, 1)"));
}

struct OpenCase {
  const char* name;
  // Starts with the kind of reward; the numbers after it have their low byte first. {0, 0xB0,
  // 0x04, 0, 0} is kind 0 with 0x04B0, or 1200, dens.
  Bytes fields;  // after byMe, page 0, coupon 5
  bool collecting;
  std::uint8_t byMe;
  // Without the final RemoveCoupon(5), which the test adds for every case.
  std::vector<std::string> effects;
};

// Makes GoogleTest print the case's name instead of the bytes of the struct.
void PrintTo(const OpenCase& c, std::ostream* os) {
  *os << c.name;
}

class OpenCoupons : public FieldDrops, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenCoupons, ShowTheRewardAmendTheBagsAndCountTheRun) {
  const OpenCase& c = GetParam();
  // Coupon 5 lies on both pages, and only the one on page 0 may go. Both are recorded as kind 0
  // whatever the case opens, so the bag that changes has to follow from the message.
  manager.myCouponData = {{480, 353, 0, 5, 0, 1}, {480, 353, 0, 5, 0, 0}};
  drops.collecting = c.collecting;
  Handle(ServerMessage(21).Byte(0).Byte(c.byMe).Byte(0).Byte(5).Raw(c.fields).Build());
  std::vector<std::string> expected = c.effects;
  // Removal comes last and happens for an unknown kind too, so a coupon never lingers after an
  // accepted opening.
  expected.emplace_back("RemoveCoupon(5)");
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(manager.myCouponData, (std::vector<GardenCouponInfo>{{480, 353, 0, 5, 0, 1}}));
}

// For dens the amount picks the bag: 100 lowers the heart bag, 250 and 1200 the den bag. During a
// collect-all run the reward is passed on as not mine, even for my own coupon, and one more call
// follows: ReceiveItem for my own opening, ReceiveItemInterrupted for the partner's or for an
// unknown kind, so that the run counts an answer either way.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenCoupons,
    ::testing::Values(
        OpenCase{"Dens100LowerTheHeartBag",
                 {0, 100, 0, 0, 0},
                 false,
                 1,
                 {"GainReward(true, 0, 5, 0, 100, 0, 0, 0, 0)", "AmendHeartBagCount(-1, 0)"}},
        OpenCase{"Dens250LowerTheDenBag",
                 {0, 250, 0, 0, 0},
                 false,
                 1,
                 {"GainReward(true, 0, 5, 0, 250, 0, 0, 0, 0)", "AmendDenBagCount(-1, 0)"}},
        OpenCase{"PartnersOpeningIsNotMine",
                 {0, 250, 0, 0, 0},
                 false,
                 0,
                 {"GainReward(false, 0, 5, 0, 250, 0, 0, 0, 0)", "AmendDenBagCount(-1, 0)"}},
        OpenCase{"HeartsUpdateTheCouplePoints",
                 {1, 7, 0},
                 false,
                 1,
                 {"GainReward(true, 1, 5, 0, 0, 7, 0, 0, 0)", "AmendHeartBagCount(-1, 0)",
                  "UpdateCouplePoint"}},
        OpenCase{"AvatarItem",
                 {2, 0xCF, 0x07, 0, 0, 30, 0, 2},
                 false,
                 1,
                 {"GainReward(true, 2, 5, 0, 0, 0, 1999, 30, 2)", "AmendItemBagCount(-1, 0)"}},
        OpenCase{"MyOwnCouponDuringACollectAllShowsNoPanel",
                 {3, 0x91, 0x01, 0, 0, 1, 0, 0},
                 true,
                 1,
                 {"GainReward(false, 3, 5, 0, 0, 0, 401, 1, 0)", "AmendItemBagCount(-1, 0)",
                  "ReceiveItem(3, 0, 0)"}},
        OpenCase{"PartnersCouponDuringACollectAllInterruptsTheRun",
                 {0, 0xB0, 0x04, 0, 0},
                 true,
                 0,
                 {"GainReward(false, 0, 5, 0, 1200, 0, 0, 0, 0)", "AmendDenBagCount(-1, 0)",
                  "ReceiveItemInterrupted(0)"}},
        OpenCase{"UnknownKindIsStillRemoved", {9}, false, 1, {}},
        OpenCase{
            "UnknownKindDuringARunInterruptsIt", {9}, true, 1, {"ReceiveItemInterrupted(0)"}}));

TEST_F(FieldDrops, DensAndHeartsOfAnOpenedCouponReachTheProfile) {
  garden.profile->userInfo.dwUserDen = 10;
  garden.profile->userInfo.dwCoupleExp = 3;
  Handle(ServerMessage(21).Byte(0).Byte(0).Byte(0).Byte(5).Byte(0).DWord(250).Build());
  Handle(ServerMessage(21).Byte(0).Byte(1).Byte(0).Byte(6).Byte(1).Word(4).Build());
  EXPECT_EQ(Dens(), 260U);
  EXPECT_EQ(garden.profile->userInfo.dwCoupleExp, 7U);
}

TEST_F(FieldDrops, AnOpenedSeedCouponPutsTheSeedInTheBagWhoeverOpenedIt) {
  manager.mySeed = {{401, 2}};
  // Builds a kind 3 opening with one seed. The lambda returns the unfinished message by value, and
  // the caller finishes it with Build.
  const auto seed = [](std::uint8_t byMe, std::uint8_t id, std::uint32_t sn) {
    return ServerMessage(21).Byte(0).Byte(byMe).Byte(0).Byte(id).Byte(3).DWord(sn).Word(1).Byte(0);
  };
  Handle(seed(1, 5, 401).Build());
  Handle(seed(0, 6, 402).Build());
  Handle(seed(1, 7, 445).Build());  // not a seed the bag holds
  // Seed 401 goes from 2 to 3, and 402 enters the bag with 1 though the partner opened it. 445
  // leaves no trace.
  EXPECT_EQ(manager.mySeed, (GardenItemList{{401, 3}, {402, 1}}));
}

TEST_F(FieldDrops, ARefusedOpeningIsShownOutsideARunAndSilentInsideIt) {
  manager.myCouponData = {{480, 353, 0, 5, 0, 0}};
  Handle(ServerMessage(21).Byte(3).Build());
  drops.collecting = true;
  // The same refusal during a run shows no text, which would get in the way of the progress, but
  // still reports an interruption so the run can go on.
  Handle(ServerMessage(21).Byte(3).Build());
  EXPECT_THAT(calls, ElementsAre("ShowMessage([Garden Server] [Open Coupon] Error Code 3, true)",
                                 "ReceiveItemInterrupted(0)"));
  // A refused opening keeps the coupon, inside a run and outside it.
  EXPECT_EQ(manager.myCouponData.size(), 1U);
}

TEST_F(FieldDrops, AShortOpeningChangesNothing) {
  garden.profile->userInfo.dwUserDen = 10;
  manager.myCouponData = {{480, 353, 0, 5, 0, 0}};
  // Kind 0 needs four bytes for its dens and gets two. The handler must find this out before it
  // changes anything, or the profile, the record and the calls would disagree.
  Handle(ServerMessage(21).Byte(0).Byte(1).Byte(0).Byte(5).Byte(0).Word(250).Build());
  EXPECT_EQ(Dens(), 10U);
  EXPECT_EQ(manager.myCouponData.size(), 1U);
  EXPECT_THAT(calls, IsEmpty());
}

TEST_F(FieldDrops, ItemFullWarnsOnlyWhenItsFlagIsSet) {
  // The first message has its flag at 0 and must stay silent; only the second one warns.
  Handle(ServerMessage(35).Byte(0).Byte(0).Build());
  Handle(ServerMessage(35).Byte(0).Byte(1).Build());
  EXPECT_THAT(calls, ElementsAre("ShowErrorMessage(Exceed the maximum coupon. Please collect "
                                 "coupon., true)"));
}

TEST_F(FieldDrops, TheBackgroundChangeIsStoredShownAndRefreshesTheMarket) {
  Handle(ServerMessage(100).Byte(0).DWord(512).Build());
  EXPECT_EQ(manager.gardenInfo.dwGardenBgId, 512U);
  // The new background is shown before the market page is refreshed.
  EXPECT_THAT(calls, ElementsAre("ChangeGardenBackground(512, true)", "RefreshMarketPage"));
}

TEST_F(FieldDrops, ARefusedBackgroundChangeKeepsTheBackground) {
  manager.gardenInfo.dwGardenBgId = 7;
  // The refusal has no background number after its result, so the record must not be read from it;
  // the market is not refreshed either.
  Handle(ServerMessage(100).Byte(4).Build());
  EXPECT_EQ(manager.gardenInfo.dwGardenBgId, 7U);
  EXPECT_THAT(calls, ElementsAre("ShowMessage([Garden Server] [Background Change] Code 4, true)"));
}

struct RefusalCase {
  std::uint8_t opcode;
  // The text up to the result code, which the test adds itself.
  const char* text;
};

class DropRefusals : public FieldDrops, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DropRefusals, ShowTheirTextAndChangeNoRecord) {
  manager.myBugData = {{4, 3, 0}};
  manager.myCouponData = {{480, 353, 0, 5, 0, 0}};
  manager.myItem = {{70, "", 5}};
  // Were the result 9 overlooked, the bytes after it would mean page 0, bug 4 and no points left
  // for opcode 14, and the recorded bug would be gone.
  Handle(ServerMessage(GetParam().opcode).Byte(9).Byte(0).Byte(4).Byte(0).Build());
  // One call with the code at the end of the text; no field receiver hears of the refusal.
  EXPECT_THAT(calls, ElementsAre(std::string("ShowMessage(") + GetParam().text + "9, true)"));
  EXPECT_EQ(manager.myBugData, (std::vector<GardenBugInfo>{{4, 3, 0}}));
  EXPECT_EQ(manager.myCouponData.size(), 1U);
  EXPECT_EQ(manager.myItem, (GardenSpecialItemList{{70, "", 5}}));
}

// Openings and background changes are left out, as their refusals have tests of their own above.
INSTANTIATE_TEST_SUITE_P(
    Cases, DropRefusals,
    ::testing::Values(RefusalCase{14, "[Garden Server] [Bug] Error Code "},
                      RefusalCase{20, "[Garden Server] [Item Drop] Error Code "},
                      RefusalCase{22, "[Garden Server] [Bug Spawn] Code "},
                      RefusalCase{25, "[Garden Server] [Broadcast Couple Avatar] Code "},
                      RefusalCase{35, "[Garden Server] [Item Full] Code "},
                      RefusalCase{94, "[Garden Server] [Upgrade Collector] Code "},
                      RefusalCase{106, "[Garden Server] [Gacha King Worm Info] Code "},
                      RefusalCase{109, "[Garden Server] [King Worm] Code "}));

struct CollectorCase {
  std::uint32_t sn;
  // The whole list after the upgrade, including the entry that must not change.
  GardenSpecialItemList after;
};

class Collectors : public FieldDrops, public ::testing::WithParamInterface<CollectorCase> {};

TEST_P(Collectors, UpgradeReplacesTheEntry) {
  // Item 5 stands beside the collector to show that only the named entry is touched.
  manager.myItem = {{5, "", 1}, {GetParam().sn, "2027-01-01", 3}};
  // The message gives 48 first and then the old collector's number; 48 becomes the count of the
  // new entry, in place of the 3.
  Handle(ServerMessage(94).Byte(0).DWord(48).DWord(GetParam().sn).Build());
  EXPECT_EQ(manager.myItem, GetParam().after);
  EXPECT_THAT(calls, IsEmpty());
}

// 70 turns into 119 and 119 into 288, each with an empty date text. 288 has no successor here, so
// its entry is just removed.
INSTANTIATE_TEST_SUITE_P(Cases, Collectors,
                         ::testing::Values(CollectorCase{70, {{5, "", 1}, {119, "", 48}}},
                                           CollectorCase{119, {{5, "", 1}, {288, "", 48}}},
                                           CollectorCase{288, {{5, "", 1}}}));

}  // namespace
}  // namespace bloomlet::garden
