/*
 * Feeds rewards to a manager on a small scene and checks what the panel shows and in which order.
 * GainReward drops rewards that are the partner's or for another page, shows the first of the
 * others and queues the rest. ConfirmItem closes the current reward, and the next one appears with
 * the following frame; CancelReward closes the panel and empties the queue. The fixture notes each
 * showing in a list, so a test can check past rewards as well as the one on the panel.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/i_garden_page.h"
#include "economy/reward.h"
#include "economy/reward_manager.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text.h"

namespace bloomlet::economy {
namespace {

using ::testing::ElementsAre;

class FakeGardenPage final : public IGardenPage {
 public:
  bool IsGardenSamePage(std::int32_t page) const override { return page == shown; }
  std::int32_t iGardenPage() const override { return shown; }
  bool IsSecretGarden() const override { return false; }
  std::int64_t unixNow() const override { return 0; }
  void SetUnixNow(std::int64_t) override {}
  // The tests leave this at 0 and get a reward for another page by passing onPage 1.
  std::int32_t shown = 0;
};

// A scene with the reward panel and its manager; the first frame has run.
class Rewards : public ::testing::Test {
 protected:
  Rewards() {
    scene.Provide<IGardenPage>(&page);
    manager = &scene.CreateNode("Reward Manager").AddComponent<RewardManager>();
    engine::Node& panel = scene.CreateNode("GainItem");
    panel.SetActive(false);
    Reward& reward = panel.AddComponent<Reward>();
    reward.itemImage = &Part(panel, "Image").AddComponent<engine::Image>();
    reward.txtName = &Part(panel, "Name").AddComponent<engine::Text>();
    reward.txtQuantity = &Part(panel, "Quantity").AddComponent<engine::Text>();
    reward.txtCost = &Part(panel, "Cost").AddComponent<engine::Text>();
    reward.txtDescription = &Part(panel, "Description").AddComponent<engine::Text>();
    reward.numberHolder = &Part(panel, "Numbers");
    // Added in rising order, so the sprite at each index carries that digit as its name.
    for (int digit = 0; digit < 10; ++digit) {
      reward.rewardNumber.push_back(std::make_shared<const engine::Sprite>(
          engine::Sprite{std::to_string(digit), {1, 1}, ""}));
    }
    manager->GainItem = &panel;
    // Notes name and digits at the moment of showing, before a later reward overwrites the panel.
    // The parameter hides the member of the same name, hence this->shown.
    manager->OnRewardShown.Add([this](const Reward& shown) {
      this->shown.push_back(shown.txtName->text() + " " + shown.DigitsShown());
    });
    scene.Frame(0.05);
  }
  ~Rewards() override { scene.Withdraw<IGardenPage>(&page); }

  engine::Node& Part(engine::Node& parent, const std::string& name) {
    return scene.CreateNode(name, &parent);
  }
  // The defaults describe a reward that passes both filters: the player's own, on the open page 0.
  void Dens(std::uint32_t amount, bool isMe = true, std::uint8_t onPage = 0) {
    manager->GainReward(isMe, RewardType::Dens, 1, onPage, amount, 0, 0, 0, 0);
  }
  Reward& Panel() { return *manager->reward; }

  FakeGardenPage page;
  engine::Scene scene;
  RewardManager* manager = nullptr;
  std::vector<std::string> shown;
};

TEST_F(Rewards, ADenRewardShowsItsTextsAndItsDigits) {
  Dens(250);
  EXPECT_TRUE(manager->IsShowing());
  EXPECT_EQ(Panel().txtName->text(), "Dens Reward");
  EXPECT_EQ(Panel().txtDescription->text(), "Congratulations! Gained bonus Den Item.");
  // Dens have no price, so the cost text is switched off rather than left blank.
  EXPECT_FALSE(Panel().txtCost->node().activeSelf());
  EXPECT_EQ(Panel().DigitsShown(), "250");
  const engine::Vec3 at = Panel().numberHolder->localPosition();
  EXPECT_EQ(at, (engine::Vec3{0, 15, 0}));
}

TEST_F(Rewards, CouplePointsDrawTheirAmountAtTheirOwnPlace) {
  // The 12 goes in the argument after the Dens amount, which is 0 here; each type reads its own.
  manager->GainReward(true, RewardType::Hearts, 2, 0, 0, 12, 0, 0, 0);
  EXPECT_EQ(Panel().txtName->text(), "Couple Point Item");
  EXPECT_EQ(Panel().txtDescription->text(), "Congratulations! Gained bonus Couple Point Item.");
  EXPECT_EQ(Panel().DigitsShown(), "12");
  // Dens digits sit at height 15 and these at 0, so the place depends on the type.
  EXPECT_EQ(Panel().numberHolder->localPosition(), (engine::Vec3{0, 0, 0}));
}

TEST_F(Rewards, RewardsAreShownOneAtATimeInTheirOrder) {
  Dens(100);
  Dens(250);
  Dens(500);
  // All three are accepted, but only the first has been announced.
  EXPECT_THAT(shown, ElementsAre("Dens Reward 100"));
  Panel().ConfirmItem();
  // Confirming alone does not bring up the next reward; a frame has to run first.
  scene.Frame(0.05);
  Panel().ConfirmItem();
  scene.Frame(0.05);
  EXPECT_THAT(shown, ElementsAre("Dens Reward 100", "Dens Reward 250", "Dens Reward 500"));
  EXPECT_EQ(Panel().DigitsShown(), "500");
  Panel().ConfirmItem();
  // With nothing left in the queue the manager stops showing at once, without a frame.
  EXPECT_FALSE(manager->IsShowing());
}

TEST_F(Rewards, ThePartnersRewardsAndOtherPagesAreNotShown) {
  Dens(100, false);
  Dens(100, true, 1);
  EXPECT_FALSE(manager->IsShowing());
  // Filtered rewards never enter the queue, so they cannot turn up later.
  EXPECT_TRUE(manager->rewardList.empty());
  EXPECT_TRUE(shown.empty());
}

TEST_F(Rewards, CancellingEmptiesTheQueue) {
  Dens(100);
  Dens(250);
  manager->CancelReward();
  EXPECT_FALSE(manager->IsShowing());
  // After a cancel the panel is free again, so this shows immediately and the waiting 250 never
  // does.
  Dens(7);
  EXPECT_THAT(shown, ElementsAre("Dens Reward 100", "Dens Reward 7"));
}

}  // namespace
}  // namespace bloomlet::economy
