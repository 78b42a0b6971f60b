#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "garden_handler_fixture.h"

namespace bloomlet::garden {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ServerMessage;

class SecretGardenHandlers : public testing::GardenHandlerTest {
 protected:
  // A secret garden with one seed, one item, one herb and one herb drop;
  // tile i holds i % 2.
  static Bytes FullSecretGarden() {
    ServerMessage m(44);
    m.Byte(0).DWord(5001).Byte(1).Byte(0);
    for (int tile = 0; tile < 80; ++tile) {
      m.Byte(static_cast<std::uint8_t>(tile % 2));
    }
    m.DWord(1).DWord(96).DWord(3);
    m.DWord(1).DWord(92).DWord(2);
    m.Byte(1).Byte(4).DWord(97).Byte(2).Byte(3).Byte(1).Byte(0).Byte(2);
    m.Byte(1).Byte(8).DWord(400).DWord(300);
    return m.Build();
  }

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
  FillSecretLists();
  Handle(FullSecretGarden());

  EXPECT_TRUE(manager.isSecretGardenLoaded);
  EXPECT_EQ(manager.secretGardenInfo.dwSecretFieldId, 5001u);
  EXPECT_EQ(manager.secretGardenInfo.byMaleUse, 1);
  EXPECT_EQ(manager.secretGardenInfo.byFemaleUse, 0);
  EXPECT_EQ(manager.bySecretTiles[0], 0);
  EXPECT_EQ(manager.bySecretTiles[79], 1);
  EXPECT_EQ(manager.mySecretSeed, (GardenItemList{{96, 3}}));
  EXPECT_EQ(manager.mySecretItem, (GardenItemList{{92, 2}}));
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
  EXPECT_THAT(calls,
              ElementsAre("ProcessTile(80)", "LoadSecretGarden", "UpdateSecretGardenRewardCount"));
}

TEST_F(SecretGardenHandlers, ARefusedEntryEmptiesTheSecretListsAndStaysInTheCoupleGarden) {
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
  manager.isSecretGardenLoaded = true;
  Handle(ServerMessage(46).Byte(9).Build());
  EXPECT_TRUE(manager.isSecretGardenLoaded);
  EXPECT_THAT(calls, ElementsAre("ShowMessage([Garden Server] [Exit Secret Garden] Error Code 9, "
                                 "true)"));
}

}  // namespace
}  // namespace bloomlet::garden
