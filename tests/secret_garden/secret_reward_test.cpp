/*
 * Tests the panel that shows rewards one after another, using the real reward manager on top of
 * the mixing fixture. Rewards given to the manager wait in a queue; ConfirmItem moves to the next,
 * and confirming the last one closes the panel and, after mixing, makes the mixing panel recount
 * its materials. The kind of reward decides which texts are visible and what they say.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "data/components/auxiliary_data.h"
#include "data/components/plant_data.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "mix_fixture.h"
#include "secret_garden/secret_reward_manager.h"

namespace bloomlet::secret_garden::testing {
namespace {

// The real reward panel in place of the recording one.
class SecretRewardTest : public MixTest {
 protected:
  SecretRewardTest() {
    // The base constructor has already provided the recorder, so it is withdrawn before the real
    // manager is created.
    scene.Withdraw<garden::ISecretRewardDisplay>(&rewards);
    engine::Node& data = *scene.Find("GameData");
    auto& plants = data.AddComponent<data::PlantData>();
    data::PlantCSVData seed;
    // The seed is entered as a plant, not as an accessory, and that is the catalogue its name and
    // picture must come from.
    seed.SN = static_cast<std::int32_t>(kSeed);
    seed.name = "Wishing Willow";
    seed.fileName = "cg_wishing_willow";
    plants.plantCSVData = {seed};
    // The key is the booster's fileName with its first letter in upper case; the panel's
    // description is looked up under this form.
    data.AddComponent<data::LanguageData>().csvEnglish["Pr_sprout_booster"] =
        "Speeds a young plant along.";

    engine::Node& node = scene.CreateNode("Secret Reward Manager");
    manager = &node.AddComponent<SecretRewardManager>();
    engine::Node& panelNode = scene.CreateNode("SecretGainItem", &node);
    panelNode.SetActive(false);
    manager->GainItem = &panelNode;
    panel = &panelNode.AddComponent<SecretReward>();
    panel->txtName = &Part<engine::Text>(panelNode, "Name");
    panel->txtQuantity = &Part<engine::Text>(panelNode, "Quantity");
    panel->txtCost = &Part<engine::Text>(panelNode, "Cost");
    panel->txtDescription = &Part<engine::Text>(panelNode, "Description");
    panel->itemImage = &Part<engine::Image>(panelNode, "Picture");
    panel->numberHolder = &scene.CreateNode("Digits", &panelNode);
    // The position in the list is the digit it draws, so the sprites must be added from 0 to 9.
    for (int d = 0; d < 10; ++d) {
      panel->rewardNumber.push_back(std::make_shared<engine::Sprite>(
          engine::Sprite{"digit_" + std::to_string(d), {0.2F, 0.3F}, ""}));
    }
    panel->imgDens = std::make_shared<engine::Sprite>(engine::Sprite{"dens", {1, 1}, ""});
    // The base fixture's first frame ran before these components existed, so they get one of their
    // own.
    Frame();
  }

  template <typename T>
  T& Part(engine::Node& parent, const std::string& name) {
    return scene.CreateNode(name, &parent).AddComponent<T>();
  }

  // Reads the text's own flag, so a line hidden for this kind of reward is told apart from a
  // hidden panel.
  bool Shown(const engine::Ref<engine::Text>& text) const { return text->node().activeSelf(); }

  SecretRewardManager* manager = nullptr;
  SecretReward* panel = nullptr;
};

TEST_F(SecretRewardTest, AMixOfBoostersAndDensShowsTwoRewardsThenRecountsTheMixingPanel) {
  Own({{kEssence, 1}, {kDew, 10}});
  mix->LoadMixUI(true);
  mix->SelectCraftItem(kBooster, false);
  mix->SetTargetCount(2);
  // Two boosters need 2 essence and only 1 is owned, so the warning is set before any reward
  // arrives.
  ASSERT_TRUE(mix->bAlertInsufficient);

  manager->GainReward(true, 0, kBooster, 3, true);
  // An SN of 0 marks dens, and the fourth argument is then the sum instead of a piece count. The
  // booster stays on show until it is confirmed.
  manager->GainReward(true, 0, 0, 500, true);
  EXPECT_TRUE(manager->IsShowing());
  EXPECT_EQ(panel->txtName->text(), "Sprout Booster");
  EXPECT_EQ(panel->txtQuantity->text(), "Material Item");
  EXPECT_EQ(panel->txtCost->text(), "3 piece(s)");
  EXPECT_EQ(panel->txtDescription->text(), "Speeds a young plant along.");
  EXPECT_EQ(panel->itemImage->sprite()->name, "pr_sprout_booster");

  panel->ConfirmItem();
  EXPECT_EQ(panel->txtName->text(), "Dens Item");
  EXPECT_FALSE(Shown(panel->txtQuantity));
  EXPECT_EQ(panel->txtCost->text(), "500 Den");
  EXPECT_EQ(panel->txtDescription->text(), "You gained Dens due to failed mixing.");
  EXPECT_EQ(panel->DigitsShown(), "500");
  EXPECT_EQ(panel->itemImage->sprite(), panel->imgDens);

  // The materials change before the last confirm, because that is when the mixing panel recounts.
  // 2 essence and 4 of the 10 dew now cover the quantity, so the warning clears and the mix button
  // returns.
  Own({{kEssence, 2}, {kDew, 10}});
  panel->ConfirmItem();
  EXPECT_FALSE(manager->IsShowing());
  EXPECT_FALSE(manager->bMixing);
  EXPECT_FALSE(mix->bAlertInsufficient);
  EXPECT_TRUE(mix->btnMix->activeSelf());
}

TEST_F(SecretRewardTest, AHerbThePartnerPickedShowsNothing) {
  // The first argument says whether the gain is the player's own. With false, the reward is not
  // even queued.
  manager->GainReward(false, 3, kDew, 0, false);
  EXPECT_FALSE(manager->IsShowing());
  EXPECT_TRUE(manager->rewardList.empty());
}

TEST_F(SecretRewardTest, TheSpecialSeedSaysSoAndAHerbHasNoCost) {
  manager->GainReward(true, 0, kSeed, 1, true);
  EXPECT_EQ(panel->txtName->text(), "Wishing Willow");
  EXPECT_EQ(panel->txtQuantity->text(), "Special Seed");
  EXPECT_EQ(panel->itemImage->sprite()->name, "cg_wishing_willow");
  // The herb queues behind the seed, hence the confirm before its texts are read. Its count is 0,
  // so the cost line is hidden.
  manager->GainReward(true, 4, kDew, 0, false);
  panel->ConfirmItem();
  EXPECT_EQ(panel->txtQuantity->text(), "Material Item");
  EXPECT_FALSE(Shown(panel->txtCost));
}

TEST_F(SecretRewardTest, CancellingEmptiesTheQueueWithoutTheMixingFollowUp) {
  manager->GainReward(true, 0, kBooster, 3, true);
  manager->GainReward(true, 0, 0, 500, true);
  // Drops the reward on show together with the one waiting behind it, where ConfirmItem would have
  // moved on to the dens.
  manager->CancelReward();
  EXPECT_FALSE(manager->IsShowing());
  EXPECT_TRUE(manager->rewardList.empty());
}

}  // namespace
}  // namespace bloomlet::secret_garden::testing
