// The reward panel showing a slot machine win, and its confirm reopening the
// machine.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/components/management_data.h"
#include "data/components/plant_data.h"
#include "economy/gachapon_manager.h"
#include "economy/reward.h"
#include "economy/reward_manager.h"
#include "economy_fixture.h"
#include "engine/animation_set.h"
#include "engine/animator.h"
#include "engine/text.h"

namespace bloomlet::economy {
namespace {

using ::testing::ElementsAre;

// Puts the reward manager and the slot machine in one scene with small hand-made tables. Tests
// call GainGachaReward as a win would and read the panel. The tables hold just three goods, so any
// other SN counts as unknown unless the manager treats it specially, as it does couple points.
class GachaRewards : public ::testing::Test, public testing::EconomyTest {
 protected:
  GachaRewards() {
    engine::Node& tables = scene.CreateNode("GameData");
    auto& goods = tables.AddComponent<data::ManagementData>();
    data::ManagementCSVData tonic;
    tonic.SN = 372;
    tonic.name = "Garden Growth Tonic";
    tonic.fileName = "tonic";
    // Copied from the tonic, so the deed keeps its file name and differs only in SN and name.
    data::ManagementCSVData deed = tonic;
    deed.SN = 99;
    deed.name = "Secret Plot Deed";
    goods.managementCSVData = {deed, tonic};
    auto& plants = tables.AddComponent<data::PlantData>();
    data::PlantCSVData willow;
    willow.SN = 270;
    willow.name = "Wishing Willow";
    willow.fileName = "willow";
    plants.plantCSVData = {willow};
    manager = &scene.CreateNode("Reward Manager").AddComponent<RewardManager>();
    engine::Node& panel = scene.CreateNode("GainItem");
    panel.SetActive(false);
    Reward& reward = panel.AddComponent<Reward>();
    reward.txtName = &scene.CreateNode("Name", &panel).AddComponent<engine::Text>();
    reward.txtQuantity = &scene.CreateNode("Quantity", &panel).AddComponent<engine::Text>();
    reward.txtCost = &scene.CreateNode("Cost", &panel).AddComponent<engine::Text>();
    reward.txtDescription = &scene.CreateNode("Description", &panel).AddComponent<engine::Text>();
    reward.numberHolder = &scene.CreateNode("Numbers", &panel);
    manager->GainItem = &panel;
    machine = &scene.CreateNode("Gachapon").AddComponent<GachaponManager>();
    machine->gachaponPanel = &scene.CreateNode("GachaponPanel");
    machine->gachaponPanel->SetActive(false);
    scene.Frame(0.05);
  }

  // The fixture assigns GainItem but never manager->reward, so this is valid only once the manager
  // has found the component itself.
  Reward& Panel() { return *manager->reward; }

  RewardManager* manager = nullptr;
  GachaponManager* machine = nullptr;
};

struct GoodCase {
  std::uint32_t sn;
  std::uint32_t duration;
  std::uint32_t count;
  const char* name;
  const char* quantity;
};

TEST_F(GachaRewards, AGardenGoodShowsItsNameAndQuantityWithoutACost) {
  // SNs 372 and 99 are in the management table and 270 is in the plant table, yet all three are
  // won as RewardType::Garden. The deed's duration of 72 must not leak into its quantity, which
  // stays "1 Qty".
  const GoodCase cases[] = {{372, 0, 2, "Garden Growth Tonic", "2 Qty"},
                            {99, 72, 1, "Secret Plot Deed", "1 Qty"},
                            {270, 0, 3, "Wishing Willow", "3 Qty"}};
  // The panel is not confirmed between cases, so each win has to replace the texts of the one
  // before.
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.name);
    manager->GainGachaReward(RewardType::Garden, c.sn, c.duration, c.count);
    EXPECT_TRUE(manager->IsShowing());
    EXPECT_TRUE(Panel().bIsGachaItem);
    EXPECT_EQ(Panel().txtName->text(), c.name);
    EXPECT_EQ(Panel().txtDescription->text(),
              std::string("Congratulations! Gained bonus ") + c.name + ".");
    EXPECT_EQ(Panel().txtQuantity->text(), c.quantity);
    EXPECT_FALSE(Panel().txtCost->node().activeSelf());
  }
}

TEST_F(GachaRewards, AnUnknownGoodIsReported) {
  manager->GainGachaReward(RewardType::Garden, 4242, 0, 1);
  // The recorder puts "error: " before error messages; its absence shows that this goes through
  // ShowMessage.
  EXPECT_THAT(messages.shown, ElementsAre("Error in loading Garden Gachapon Data [Item: 4242]"));
}

TEST_F(GachaRewards, CouplePointsShowTheirCountAsDigits) {
  // SN 6929 is in neither table, so the name cannot come from them.
  manager->GainGachaReward(RewardType::Item, 6929, 0, 150);
  EXPECT_EQ(Panel().txtName->text(), "Couple Point Item");
  EXPECT_FALSE(Panel().txtQuantity->node().activeSelf());
}

TEST_F(GachaRewards, CouplePointsPlayTheCouplePointAnimationAndAGoodHidesIt) {
  engine::Node& animation = scene.CreateNode("Animation", manager->GainItem.get());
  // Taken from GainItem rather than through Panel(), since no reward has been shown yet. The
  // fixture leaves the animator unset, so only this test has one.
  manager->GainItem->GetComponent<Reward>()->animator = &animation.AddComponent<engine::Animator>();
  manager->coupleAnimatorController = std::make_shared<engine::AnimationSet>();
  manager->GainGachaReward(RewardType::Item, 6929, 0, 150);
  EXPECT_TRUE(animation.activeSelf());
  EXPECT_EQ(Panel().animator->controller(), manager->coupleAnimatorController);
  // The second win reuses the open panel, so it must hide the animation that the first one left
  // active.
  manager->GainGachaReward(RewardType::Garden, 372, 0, 1);
  EXPECT_FALSE(animation.activeSelf());
}

TEST_F(GachaRewards, ConfirmingReopensTheMachineAndLeavesQueuedCouponsWaiting) {
  // A blank entry stands for a queued coupon. Its presence after the confirm proves that closing a
  // slot machine win does not consume the queue.
  manager->rewardList.push_back({});
  manager->GainGachaReward(RewardType::Garden, 372, 0, 1);
  Panel().ConfirmItem();
  EXPECT_FALSE(manager->IsShowing());
  EXPECT_TRUE(machine->IsOpen());
  EXPECT_EQ(manager->rewardList.size(), 1u);
  // ElementsAre also fixes the order: the user action is sent before the garden info request.
  EXPECT_THAT(requests.calls(),
              ElementsAre("SendUserAction(1, 1, 12)", "SendRequestNewGardenInfo()"));
}

}  // namespace
}  // namespace bloomlet::economy
