/*
 * Checks the secret garden's message handlers in the same way for entry, terms, expansion, herb
 * care and herb drops: fill the records, handle a message, compare records and calls. A recording
 * object stands in for the secret field's receivers and writes into the call list the base fixture
 * already uses, so calls from both gardens appear in one sequence. The fixture registers that
 * object with the scene when it is built and withdraws it when it is destroyed. Several tests loop
 * over a table of cases and must clear the call list and reset the records on each pass. The last
 * test goes through refused requests and checks that the records stay as they were.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "garden_handler_fixture.h"
#include "garden_protocol/garden_goods.h"
#include "garden_protocol/i_herb_reminders.h"
#include "garden_protocol/i_secret_coupon_manager.h"
#include "garden_protocol/i_secret_help.h"
#include "garden_protocol/i_secret_item_collection.h"
#include "garden_protocol/i_secret_market.h"
#include "garden_protocol/i_secret_plant_manager.h"
#include "garden_protocol/i_secret_reward_display.h"

namespace bloomlet::garden {
namespace {

using testing::CallText;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ServerMessage;

// Records the secret field's receivers into the shared call list.
class SecretReceivers final : public ISecretPlantManager,
                              public ISecretCouponManager,
                              public ISecretItemCollection,
                              public ISecretHelp,
                              public ISecretMarket,
                              public ISecretRewardDisplay,
                              public IHerbReminders {
 public:
  // Keeps a reference and not a copy, so the list must outlive this object.
  explicit SecretReceivers(std::vector<std::string>& calls) : calls_(calls) {}

  // Growth comes before fertiliser and water here, while the sowing message sends it last. The
  // sowing test expects PlantSeed(true, 3, 96, 4, 5, 1, 0, 0), where the 1 is the growth level.
  void PlantSeed(bool isNew, std::uint8_t id, std::uint32_t sn, std::uint8_t x, std::uint8_t y,
                 std::uint8_t growth, std::uint8_t fertilizer, std::uint8_t water) override {
    Log(CallText("PlantSeed", isNew, id, sn, x, y, growth, fertilizer, water));
  }
  void RemovePlant(std::uint8_t id) override { Log(CallText("RemovePlant", id)); }
  void UpdateWaterPlant(std::uint8_t id, std::uint8_t water) override {
    Log(CallText("UpdateWaterPlant", id, water));
  }
  void UpdateFertilizePlant(std::uint8_t id, std::uint8_t fertilizer,
                            std::uint8_t growth) override {
    Log(CallText("UpdateFertilizePlant", id, fertilizer, growth));
  }
  void UpdateStatusPlant(std::uint8_t id, std::uint8_t water, std::uint8_t fertilizer,
                         std::uint8_t growth) override {
    Log(CallText("UpdateStatusPlant", id, water, fertilizer, growth));
  }
  void UpdatePlantGrowth(std::uint8_t id, std::uint8_t growth) override {
    Log(CallText("UpdatePlantGrowth", id, growth));
  }
  void AddCoupon(std::uint8_t id, std::uint32_t x, std::uint32_t y, bool isNew) override {
    Log(CallText("AddCoupon", id, x, y, isNew));
  }
  void RemoveCoupon(std::uint8_t id) override { Log(CallText("RemoveCoupon", id)); }
  void AddItemCollect(std::uint8_t id, std::uint32_t x, std::uint32_t y) override {
    Log(CallText("AddItemCollect", id, x, y));
  }
  // A query, so it is not recorded. It answers from the public switch, which lets a test pretend
  // that a collect run is under way.
  bool bCollectAll() const override { return collectAll; }
  void ReceiveItem() override { Log("ReceiveItem"); }
  void ReceiveItemInterrupted() override { Log("ReceiveItemInterrupted"); }
  void CloseItemCollect() override { Log("CloseItemCollect"); }
  void ForceOpenHelp() override { Log("ForceOpenHelp"); }
  void AcceptedSecretGardenUse() override { Log("AcceptedSecretGardenUse"); }
  // Recorded under a different name because the couple garden's market writes RefreshMarketPage
  // into the same list, and the two must stay distinguishable.
  void RefreshMarketPage() override { Log("RefreshSecretMarketPage"); }
  void UpdateCurrencyValue() override { Log("UpdateSecretCurrencyValue"); }
  void GainReward(bool isMe, std::uint8_t id, std::uint32_t sn, std::uint32_t dens,
                  bool mixing) override {
    Log(CallText("GainReward", isMe, id, sn, dens, mixing));
  }
  void CancelReward() override { Log("CancelReward"); }
  // The herb reminders carry no page, unlike the couple garden's water and dust reminders; each
  // herb kind has its own pair of calls.
  void AddRosemaryNotification(std::uint32_t sn, const std::string& ign) override {
    Log(CallText("AddRosemaryNotification", sn, ign));
  }
  void AddSpearmintNotification(std::uint32_t sn, const std::string& ign) override {
    Log(CallText("AddSpearmintNotification", sn, ign));
  }
  void AddPeppermintNotification(std::uint32_t sn, const std::string& ign) override {
    Log(CallText("AddPeppermintNotification", sn, ign));
  }
  void RemoveRosemaryNotification(std::uint32_t sn) override {
    Log(CallText("RemoveRosemaryNotification", sn));
  }
  void RemoveSpearmintNotification(std::uint32_t sn) override {
    Log(CallText("RemoveSpearmintNotification", sn));
  }
  void RemovePeppermintNotification(std::uint32_t sn) override {
    Log(CallText("RemovePeppermintNotification", sn));
  }

  // Registers the one object once per interface, with `this` converted to the matching base each
  // time. A new base class needs a line here and one in WithdrawFrom.
  void ProvideIn(engine::Scene& scene) {
    scene.Provide<ISecretPlantManager>(this);
    scene.Provide<ISecretCouponManager>(this);
    scene.Provide<ISecretItemCollection>(this);
    scene.Provide<ISecretHelp>(this);
    scene.Provide<ISecretMarket>(this);
    scene.Provide<ISecretRewardDisplay>(this);
    scene.Provide<IHerbReminders>(this);
  }
  // Mirrors ProvideIn interface by interface, so that the scene is not left with a pointer to this
  // object after it is gone.
  void WithdrawFrom(engine::Scene& scene) {
    scene.Withdraw<ISecretPlantManager>(this);
    scene.Withdraw<ISecretCouponManager>(this);
    scene.Withdraw<ISecretItemCollection>(this);
    scene.Withdraw<ISecretHelp>(this);
    scene.Withdraw<ISecretMarket>(this);
    scene.Withdraw<ISecretRewardDisplay>(this);
    scene.Withdraw<IHerbReminders>(this);
  }

  // Off by default; a test sets it before the message that should see a collect run.
  bool collectAll = false;

 private:
  // Takes the text by value and moves it, so a freshly formatted string is not copied again.
  void Log(std::string call) { calls_.push_back(std::move(call)); }
  std::vector<std::string>& calls_;
};

class SecretGardenHandlers : public testing::GardenHandlerTest {
 protected:
  // The base fixture and `secret` are already constructed when this body runs, so both the scene
  // and the receivers exist.
  SecretGardenHandlers() { secret.ProvideIn(garden.scene); }
  // A destructor's body runs before members and bases are destroyed, so the scene is still there
  // to withdraw from.
  ~SecretGardenHandlers() override { secret.WithdrawFrom(garden.scene); }

  // A herb at tile (2, 3) with both care states 0 and growth level 1; tests change only the fields
  // they care about.
  static SecretGardenFlowerInfo Herb(std::uint8_t id, std::uint32_t seedSN) {
    return {id, seedSN, 2, 3, 0, 0, 1};
  }

  // Bound to the base fixture's call list, which is built before any member of this class.
  SecretReceivers secret{calls};

  // A secret garden with one seed, one item, one herb and one herb drop;
  // tile i holds i % 2.
  static Bytes FullSecretGarden() {
    ServerMessage m(44);
    // Result 0, field id 5001, then the male flag 1 and the female flag 0.
    m.Byte(0).DWord(5001).Byte(1).Byte(0);
    // The tiles have no count in front of them, so exactly 80 bytes must follow or every later
    // field would be read from the wrong place.
    for (int tile = 0; tile < 80; ++tile) {
      m.Byte(static_cast<std::uint8_t>(tile % 2));
    }
    // Seeds and items start with a DWord count, whereas herbs and drops start with a single byte.
    // This line is one entry: seed 96, three of them.
    m.DWord(1).DWord(96).DWord(3);
    m.DWord(1).DWord(92).DWord(2);
    // One herb: id 4, seed 97, tile (2, 3), water 1, fertiliser 0, growth 2.
    m.Byte(1).Byte(4).DWord(97).Byte(2).Byte(3).Byte(1).Byte(0).Byte(2);
    // One drop: id 8 at position (400, 300), with DWord coordinates.
    m.Byte(1).Byte(8).DWord(400).DWord(300);
    return m.Build();
  }

  // Puts one entry in each secret list, so that clearing or replacing a list leaves a visible
  // difference.
  void FillSecretLists() {
    manager.mySecretSeed = {{98, 1}};
    manager.mySecretItem = {{93, 1}};
    manager.mySecretFlowerData = {SecretGardenFlowerInfo{}};
    manager.mySecretCouponData = {SecretGardenCouponInfo{}};
  }

  bool SecretListsEmpty() const {
    return manager.mySecretSeed.empty() && manager.mySecretItem.empty() &&
           manager.mySecretFlowerData.empty() && manager.mySecretCouponData.empty();
  }
};

TEST_F(SecretGardenHandlers, LoadSecretGardenFillsTheSecretRecordsAndShowsTheSecretGarden) {
  // Old entries must be replaced, not added to: the lists below hold just what the message
  // brought.
  FillSecretLists();
  Handle(FullSecretGarden());

  EXPECT_TRUE(manager.isSecretGardenLoaded);
  EXPECT_EQ(manager.secretGardenInfo.dwSecretFieldId, 5001u);
  EXPECT_EQ(manager.secretGardenInfo.byMaleUse, 1);
  EXPECT_EQ(manager.secretGardenInfo.byFemaleUse, 0);
  EXPECT_EQ(manager.bySecretTiles[0], 0);
  // Tile 79 is the last one, and 79 % 2 is 1; a loop that stopped one short would miss it.
  EXPECT_EQ(manager.bySecretTiles[79], 1);
  EXPECT_EQ(manager.mySecretSeed, (GardenItemList{{96, 3}}));
  EXPECT_EQ(manager.mySecretItem, (GardenItemList{{92, 2}}));
  // ASSERT and not EXPECT, because the next line reads element 0 and an empty list would make that
  // invalid.
  ASSERT_EQ(manager.mySecretFlowerData.size(), 1u);
  const SecretGardenFlowerInfo& herb = manager.mySecretFlowerData[0];
  EXPECT_EQ(herb.byFlowerID, 4);
  EXPECT_EQ(herb.dwSeedSN, 97u);
  EXPECT_EQ(herb.byXPos, 2);
  EXPECT_EQ(herb.byYPos, 3);
  EXPECT_EQ(herb.byWaterState, 1);
  EXPECT_EQ(herb.byFertilizeState, 0);
  EXPECT_EQ(herb.byGrowthLevel, 2);
  ASSERT_EQ(manager.mySecretCouponData.size(), 1u);
  EXPECT_EQ(manager.mySecretCouponData[0].byCouponID, 8);
  EXPECT_EQ(manager.mySecretCouponData[0].dwXPos, 400u);
  EXPECT_EQ(manager.mySecretCouponData[0].dwYPos, 300u);
  // ForceOpenHelp is absent since the male flag is 1 and the fixture's user is male.
  EXPECT_THAT(calls,
              ElementsAre("ProcessTile(80)", "LoadSecretGarden", "UpdateSecretGardenRewardCount"));
}

TEST_F(SecretGardenHandlers, ARefusedEntryEmptiesTheSecretListsAndStaysInTheCoupleGarden) {
  // Result 1 is refused silently, while 255 shows its code. Both still empty the lists.
  const struct {
    std::uint8_t result;
    std::vector<std::string> calls;
  } cases[] = {
      {1, {}},
      {255, {"ShowMessage([Garden Server] [Load Secret Garden] Code 255, true)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    calls.clear();
    // Refilled on each pass, otherwise the second case would find the lists already empty and
    // prove nothing.
    FillSecretLists();
    Handle(ServerMessage(44).Byte(c.result).Build());
    EXPECT_TRUE(SecretListsEmpty());
    EXPECT_FALSE(manager.isSecretGardenLoaded);
    EXPECT_EQ(calls, c.calls);
  }
}

TEST_F(SecretGardenHandlers, ExitSecretGardenReturnsToTheCoupleGarden) {
  manager.isSecretGardenLoaded = true;
  Handle(ServerMessage(46).Byte(0).Build());
  EXPECT_FALSE(manager.isSecretGardenLoaded);
  EXPECT_THAT(calls, ElementsAre("ReturnGarden"));

  calls.clear();
  // Set again because the successful exit above cleared it; the refused exit must leave it on.
  manager.isSecretGardenLoaded = true;
  Handle(ServerMessage(46).Byte(9).Build());
  EXPECT_TRUE(manager.isSecretGardenLoaded);
  EXPECT_THAT(calls, ElementsAre("ShowMessage([Garden Server] [Exit Secret Garden] Error Code 9, "
                                 "true)"));
}

TEST_F(SecretGardenHandlers, AUserWhoHasNotAcceptedTheTermsGetsTheForcedHelp) {
  // Only the flag of the user's own gender counts. A male user with maleUse 0 gets the help even
  // though femaleUse is 1.
  const struct {
    std::uint8_t gender, maleUse, femaleUse;
    bool forced;
  } cases[] = {
      {kMale, 0, 1, true},
      {kMale, 1, 0, false},
      {kFemale, 0, 1, false},
      {kFemale, 1, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::CallText("case", c.gender, c.maleUse, c.femaleUse));
    calls.clear();
    garden.profile->userInfo.byUserGender = c.gender;
    ServerMessage m(44);
    m.Byte(0).DWord(1).Byte(c.maleUse).Byte(c.femaleUse);
    for (int tile = 0; tile < 80; ++tile) {
      m.Byte(1);
    }
    // Four empty lists: two DWord counts for seeds and items, two byte counts for herbs and drops.
    m.DWord(0).DWord(0).Byte(0).Byte(0);
    // The previous pass loaded the garden, so the flag is reset to give every case the same start.
    manager.isSecretGardenLoaded = false;
    Handle(m.Build());
    // Looks only at the last call, so the help must open after the garden has been shown. The
    // empty() test keeps back() from being called on an empty list.
    const bool forced = !calls.empty() && calls.back() == "ForceOpenHelp";
    EXPECT_EQ(forced, c.forced);
  }
}

TEST_F(SecretGardenHandlers, AcceptingTheTermsOpensTheTilesAndEndsTheForcedHelp) {
  ServerMessage m(47);
  m.Byte(0).Byte(0);
  for (int tile = 0; tile < 80; ++tile) {
    // Opens tiles 0 to 9; the checks on 9 and 10 sit on either side of that edge.
    m.Byte(tile < 10 ? 1 : 0);
  }
  Handle(m.Build());
  EXPECT_EQ(manager.bySecretTiles[9], 1);
  EXPECT_EQ(manager.bySecretTiles[10], 0);
  EXPECT_EQ(manager.secretGardenInfo.byMaleUse, 1);
  EXPECT_EQ(manager.secretGardenInfo.byFemaleUse, 0);
  EXPECT_THAT(calls, ElementsAre("ProcessTile(80)", "AcceptedSecretGardenUse"));

  calls.clear();
  // Back to 0, so that a refusal which wrongly set the flag would be seen.
  manager.secretGardenInfo.byMaleUse = 0;
  Handle(ServerMessage(47).Byte(5).Build());
  EXPECT_EQ(manager.secretGardenInfo.byMaleUse, 0);
  EXPECT_THAT(calls, ElementsAre("ShowMessage([Garden Server] [Accept Use Secret Garden] Error "
                                 "Code 5, true)"));
}

TEST_F(SecretGardenHandlers, AnExpansionSpendsOneDeedAndOpensTheTile) {
  // Two entries share the same item number and differ only in expiry date, which shows that one
  // use removes one entry and not every match.
  manager.myItem = {
      {50, "", 0}, {goods::SLOT_SPECIAL_ITEM, "a", 0}, {goods::SLOT_SPECIAL_ITEM, "b", 0}};
  Handle(ServerMessage(48).Byte(0).Byte(7).Byte(2).DWord(goods::SLOT_SPECIAL_ITEM).Build());
  ASSERT_EQ(manager.myItem.size(), 2u);
  // Entry 50 is still at index 0, so the first deed, "a", was the one spent.
  EXPECT_EQ(manager.myItem[1].szExpiryDate, "b");
  EXPECT_THAT(calls, ElementsAre("SecretGardenExpansion(7, 2)", "SetTileToUse(true, 7, 2)"));
}

TEST_F(SecretGardenHandlers, SowingAddsTheHerbAndTakesItsSeed) {
  manager.mySecretSeed = {{96, 1}, {97, 2}};
  // After the result: herb 3, seed 96, tile (4, 5), two care states of 0, then growth 1.
  Handle(
      ServerMessage(50).Byte(0).Byte(3).DWord(96).Byte(4).Byte(5).Byte(0).Byte(0).Byte(1).Build());
  // The only seed of 96 is used, so its entry goes and 97 is untouched.
  EXPECT_EQ(manager.mySecretSeed, (GardenItemList{{97, 2}}));
  EXPECT_THAT(manager.mySecretFlowerData,
              ElementsAre(SecretGardenFlowerInfo{3, 96, 4, 5, 0, 0, 1}));
  EXPECT_THAT(calls,
              ElementsAre("RefreshSecretMarketPage", "PlantSeed(true, 3, 96, 4, 5, 1, 0, 0)"));
}

TEST_F(SecretGardenHandlers, WateringAHerbLowersTheCoupleGardensWaterCounter) {
  manager.gardenInfo.dwWaterCount = 4;
  manager.mySecretFlowerData = {Herb(1, 96), Herb(2, 97)};
  // Carries just the herb id and the water state, with no growth level as in the couple garden's
  // water message.
  Handle(ServerMessage(51).Byte(0).Byte(2).Byte(1).Build());
  // The water supply is shared: 4 drops to 3 in the couple garden's info.
  EXPECT_EQ(manager.gardenInfo.dwWaterCount, 3u);
  EXPECT_EQ(manager.mySecretFlowerData[0].byWaterState, 0);
  EXPECT_EQ(manager.mySecretFlowerData[1].byWaterState, 1);
  EXPECT_THAT(calls, ElementsAre("UpdateWaterPlant(2, 1)", "UpdateWaterCount"));
}

TEST_F(SecretGardenHandlers, FertilisingAHerbReschedulesOnlyItsOwnReminder) {
  const struct {
    std::uint32_t seedSN;
    std::vector<std::string> reminders;
  } cases[] = {
      {96, {"RemoveRosemaryNotification(77)", "AddRosemaryNotification(77, romeo)"}},
      {97, {"RemoveSpearmintNotification(77)", "AddSpearmintNotification(77, romeo)"}},
      {98, {"RemovePeppermintNotification(77)", "AddPeppermintNotification(77, romeo)"}},
      {401, {}},
  };
  // Seeds 96, 97 and 98 each have a reminder of their own, which is cancelled and then added
  // again. Seed 401 belongs to none of them, so only the field and the counter are updated.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seedSN);
    calls.clear();
    manager.gardenInfo.dwFertilizerCount = 2;
    manager.mySecretFlowerData = {Herb(1, c.seedSN)};
    // A DWord lies between the fertiliser state 1 and the growth level 2 and has to be read past
    // to reach the latter.
    Handle(ServerMessage(54).Byte(0).Byte(1).Byte(1).DWord(0).Byte(2).Build());
    EXPECT_EQ(manager.gardenInfo.dwFertilizerCount, 1u);
    EXPECT_EQ(manager.mySecretFlowerData[0].byFertilizeState, 1);
    EXPECT_EQ(manager.mySecretFlowerData[0].byGrowthLevel, 2);
    std::vector<std::string> expected = {"UpdateFertilizePlant(1, 1, 2)", "UpdateFertilizerCount"};
    expected.insert(expected.end(), c.reminders.begin(), c.reminders.end());
    EXPECT_EQ(calls, expected);
  }
}

TEST_F(SecretGardenHandlers, ARevivalRefreshesTheHerbAndKeepsTheEmptyRevivalEntry) {
  manager.myManagement = {{goods::REVIVAL, 1}};
  SecretGardenFlowerInfo dead = Herb(5, 96);
  // Growth 0 makes the herb dead; after the revival water, fertiliser and growth are all 1.
  dead.byGrowthLevel = 0;
  manager.mySecretFlowerData = {dead};
  Handle(ServerMessage(55).Byte(0).Byte(5).Byte(1).Build());
  // The count falls to 0 but the entry stays, as in the couple garden.
  EXPECT_EQ(manager.myManagement, (GardenItemList{{goods::REVIVAL, 0}}));
  EXPECT_THAT(manager.mySecretFlowerData,
              ElementsAre(SecretGardenFlowerInfo{5, 96, 2, 3, 1, 1, 1}));
  EXPECT_THAT(calls, ElementsAre("UpdateRevivalCount", "UpdateStatusPlant(5, 1, 1, 1)"));
}

TEST_F(SecretGardenHandlers, HarvestingTheLastHerbCancelsAllThreeReminders) {
  manager.mySecretFlowerData = {Herb(1, 96), Herb(2, 97)};
  // Herb 1 is the only one of its kind, yet no reminder is cancelled while herb 2 still grows.
  Handle(ServerMessage(56).Byte(0).Byte(1).Build());
  EXPECT_THAT(calls, ElementsAre("RemovePlant(1)"));

  calls.clear();
  Handle(ServerMessage(56).Byte(0).Byte(2).Build());
  EXPECT_TRUE(manager.mySecretFlowerData.empty());
  // Now the list is empty, and all three kinds are cancelled whatever kind the last herb was.
  EXPECT_THAT(calls,
              ElementsAre("RemovePlant(2)", "RemoveRosemaryNotification(77)",
                          "RemoveSpearmintNotification(77)", "RemovePeppermintNotification(77)"));
}

TEST_F(SecretGardenHandlers, AStateChangeUpdatesTheHerbEvenWhenItIsNotRecorded) {
  manager.mySecretFlowerData = {Herb(1, 96)};
  Handle(ServerMessage(53).Byte(0).Byte(1).Byte(1).Byte(1).Byte(3).Build());
  EXPECT_THAT(manager.mySecretFlowerData,
              ElementsAre(SecretGardenFlowerInfo{1, 96, 2, 3, 1, 1, 3}));
  // Herb 9 has no record, but the field still gets its update.
  Handle(ServerMessage(53).Byte(0).Byte(9).Byte(0).Byte(0).Byte(0).Build());
  EXPECT_THAT(calls, ElementsAre("UpdateStatusPlant(1, 1, 1, 3)", "UpdateStatusPlant(9, 0, 0, 0)"));
}

TEST_F(SecretGardenHandlers, OnlyThisUsersToolInHandIsRemembered) {
  // The body is gender, an on/off byte and the action. The female user's action 4 is ignored
  // because the fixture's user is male.
  Handle(ServerMessage(57).Byte(0).Byte(kFemale).Byte(1).Byte(4).Build());
  EXPECT_EQ(manager.bSecretCurrentAction, 0);
  Handle(ServerMessage(57).Byte(0).Byte(kMale).Byte(1).Byte(4).Build());
  EXPECT_EQ(manager.bSecretCurrentAction, 4);
  // With the on/off byte at 0 the stored action returns to 0, although the message still says 4.
  Handle(ServerMessage(57).Byte(0).Byte(kMale).Byte(0).Byte(4).Build());
  EXPECT_EQ(manager.bSecretCurrentAction, 0);
  EXPECT_THAT(calls, IsEmpty());
}

TEST_F(SecretGardenHandlers, AHerbDropLiesOnTheFieldAndInTheCollection) {
  Handle(ServerMessage(58).Byte(0).Byte(6).DWord(480).DWord(120).Build());
  EXPECT_THAT(manager.mySecretCouponData, ElementsAre(SecretGardenCouponInfo{6, 480, 120}));
  // The reward count is refreshed first, then the drop is added to the field and the collection
  // with the same id and position.
  EXPECT_THAT(calls, ElementsAre("UpdateSecretGardenRewardCount", "AddCoupon(6, 480, 120, true)",
                                 "AddItemCollect(6, 480, 120)"));
}

TEST_F(SecretGardenHandlers, OpeningAHerbAddsItsItemAndTellsTheCollectRun) {
  // Outside a collect run GainReward passes on who opened the herb. During a run it says false in
  // both cases, and the run is told instead: ReceiveItem for this user's own opening,
  // ReceiveItemInterrupted for someone else's.
  const struct {
    bool collectAll;
    std::uint8_t byMe;
    std::vector<std::string> calls;
  } cases[] = {
      {false, 1, {"GainReward(true, 6, 300, 0, false)"}},
      {false, 0, {"GainReward(false, 6, 300, 0, false)"}},
      {true, 1, {"GainReward(false, 6, 300, 0, false)", "ReceiveItem"}},
      {true, 0, {"GainReward(false, 6, 300, 0, false)", "ReceiveItemInterrupted"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::CallText("case", c.collectAll, c.byMe));
    calls.clear();
    secret.collectAll = c.collectAll;
    manager.mySecretItem = {{200, 2}};
    manager.mySecretCouponData = {{5, 1, 1}, {6, 480, 120}};
    // The opener flag and drop id 6 come first, then two DWords of 0, and the item 300 last.
    Handle(ServerMessage(59).Byte(0).Byte(c.byMe).Byte(6).DWord(0).DWord(0).DWord(300).Build());
    // The item is added whoever opened the herb; 300 was not in the list, so it gets a new entry
    // with count 1.
    EXPECT_EQ(manager.mySecretItem, (GardenItemList{{200, 2}, {300, 1}}));
    EXPECT_THAT(manager.mySecretCouponData, ElementsAre(SecretGardenCouponInfo{5, 1, 1}));
    std::vector<std::string> expected = {"UpdateSecretGardenRewardCount", "RemoveCoupon(6)"};
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(calls, expected);
  }
}

TEST_F(SecretGardenHandlers, AFailedOpeningDuringACollectRunOnlyCountsAsInterrupted) {
  manager.mySecretCouponData = {{6, 480, 120}};
  secret.collectAll = true;
  // During a run the failure only reaches the run; the same result outside it shows a message. The
  // drop stays in the records both times.
  Handle(ServerMessage(59).Byte(3).Build());
  secret.collectAll = false;
  Handle(ServerMessage(59).Byte(3).Build());
  EXPECT_EQ(manager.mySecretCouponData.size(), 1u);
  EXPECT_THAT(calls, ElementsAre("ReceiveItemInterrupted",
                                 "ShowMessage([Garden Server] [Secret Open Coupon] Error Code 3, "
                                 "true)"));
}

TEST_F(SecretGardenHandlers, RefusalsChangeNoRecordAndShowTheirTexts) {
  // An empty call list means the refusal is silent. Wherever result 24 appears, the text is
  // followed by ResetActionState. Result 9 stands for codes without a text of their own, which are
  // shown as a number.
  const struct {
    std::uint8_t opcode, result;
    std::vector<std::string> calls;
  } cases[] = {
      {48, 9, {"ShowMessage([Garden Server] [Secret Garden Expansion] Error Code 9, true)"}},
      {50, 23, {"ShowErrorMessage(Unable to plant seed!, true)"}},
      {50, 24, {"ShowErrorMessage(Insufficient Seeds!, true)", "ResetActionState"}},
      {50, 9, {"ShowMessage([Garden Server] [Secret Plant] Error Code 9, true)"}},
      {51, 24, {"ShowErrorMessage(Insufficient Item!, true)", "ResetActionState"}},
      {51, 40, {}},
      {51, 48, {}},
      {51, 9, {"ShowMessage([Garden Server] [Secret Water] Error Code 9, true)"}},
      {53, 9, {"ShowMessage([Garden Server] [Secret Flower State Update] Code 9, true)"}},
      {54, 24, {"ShowErrorMessage(Insufficient Item!, true)", "ResetActionState"}},
      {54, 40, {}},
      {54, 48, {}},
      {54, 9, {"ShowMessage([Garden Server] [Secret Fertilizer] Error Code 9, true)"}},
      {55, 24, {"ShowErrorMessage(Insufficient Item!, true)", "ResetActionState"}},
      {55, 31, {"ShowErrorMessage(Flower is not Dead!, true)"}},
      {55, 48, {}},
      {55, 9, {"ShowMessage([Garden Server] [Revival] Error Code 9, true)"}},
      {56, 26, {}},
      {56,
       76,
       {"ShowErrorMessage(Your garden herbs is full. Please collect them before harvesting., "
        "true)"}},
      {56, 9, {"ShowMessage([Garden Server] [Secret Harvest] Error Code 9, true)"}},
      {57, 9, {"ShowMessage([Garden Server] [Secret User Action] Code 9, true)"}},
      {58, 9, {"ShowMessage([Garden Server] [Secret Item Drop] Error Code 9, true)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::CallText("case", c.opcode, c.result));
    calls.clear();
    // Every pass starts from full records and counters, so a handler that spent or removed
    // something before looking at the result would be caught.
    manager.gardenInfo.dwWaterCount = 3;
    manager.gardenInfo.dwFertilizerCount = 3;
    manager.myItem = {{goods::SLOT_SPECIAL_ITEM, "", 0}};
    manager.myManagement = {{goods::REVIVAL, 2}};
    manager.mySecretSeed = {{96, 1}};
    manager.mySecretFlowerData = {Herb(1, 96)};
    // Left empty on purpose: a refused drop must not add an entry.
    manager.mySecretCouponData = {};
    manager.bSecretCurrentAction = 2;
    // The body ends after the result byte, so a handler has to check the result before it reads
    // further fields.
    Handle(ServerMessage(c.opcode).Byte(c.result).Build());
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(manager.gardenInfo.dwWaterCount, 3u);
    EXPECT_EQ(manager.gardenInfo.dwFertilizerCount, 3u);
    EXPECT_EQ(manager.myItem.size(), 1u);
    EXPECT_EQ(manager.myManagement, (GardenItemList{{goods::REVIVAL, 2}}));
    EXPECT_EQ(manager.mySecretSeed, (GardenItemList{{96, 1}}));
    EXPECT_THAT(manager.mySecretFlowerData, ElementsAre(Herb(1, 96)));
    EXPECT_TRUE(manager.mySecretCouponData.empty());
    // Holds for the refused tool message in particular: action 2 must survive it.
    EXPECT_EQ(manager.bSecretCurrentAction, 2);
  }
}

}  // namespace
}  // namespace bloomlet::garden
