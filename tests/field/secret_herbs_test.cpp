/*
 * Runs the secret garden's herb, pick-up, collect-all and help managers in one scene, and checks
 * them through the recorded requests, the shown messages and the parts that are switched on. The
 * fixture builds templates by hand, hangs the managers under one node and runs a frame before a
 * test starts. Herb plants through the plant manager, while Drop feeds the three places that know
 * a pick-up: the garden's records, the pick-ups in the field and the rows of the collect window.
 * Server answers are played by calling the managers directly, and time moves only when a test runs
 * it.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/box_hit_area.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/sprite_renderer.h"
#include "field/action_manager.h"
#include "field/garden_grid_manager.h"
#include "field/tile.h"
#include "field_fixture.h"
#include "garden_protocol/i_secret_help.h"
#include "secret_garden/secret_coupon_manager.h"
#include "secret_garden/secret_help_manager.h"
#include "secret_garden/secret_item_collect_manager.h"
#include "secret_garden/secret_plant_manager.h"
#include "ui/i_garden_switch.h"
#include "ui/i_secret_action_start.h"

namespace bloomlet::field {
namespace {

using secret_garden::SecretCoupon;
using secret_garden::SecretCouponManager;
using secret_garden::SecretHelpManager;
using secret_garden::SecretItemCollectManager;
using secret_garden::SecretPlant;
using secret_garden::SecretPlantManager;
using ::testing::ElementsAre;
using testing::FieldTest;
using ::testing::IsEmpty;
using testing::kSeed1x1;

// Parts start switched off, so a part that shows later was switched on by the code under test.
engine::Node& Part(engine::Node& parent, const std::string& name) {
  engine::Node& part = parent.scene().CreateNode(name, &parent);
  part.SetActive(false);
  return part;
}

// A herb with its signs, its marks and its effects, as the scene makes it.
engine::Prefab HerbTemplate() {
  // The lambda captures nothing and builds from the root it is given, so two herbs made from it
  // share no parts.
  return engine::Prefab("Secret Plant", [](engine::Node& root) {
    engine::Node& body = root.scene().CreateNode("Body", &root);
    body.AddComponent<engine::SpriteRenderer>(nullptr, 5);
    body.AddComponent<engine::Animator>();
    SecretPlant& herb = body.AddComponent<SecretPlant>();
    herb.goodEffect = &Part(body, "Good");
    herb.badEffect = &Part(body, "Bad");
    herb.effectAction = &Part(body, "Action");
    herb.effectWater = &Part(body, "Water Effect");
    herb.conditionBox = &Part(body, "Box");
    // Index 0 is water and index 1 fertilizer, and the sign tests read them by that index. The box
    // has to be set before this line, because the icons are made as its children.
    herb.conditionIcons = {&Part(*herb.conditionBox, "Water"),
                           &Part(*herb.conditionBox, "Fertilizer")};
    herb.harvestConditionBox = &Part(body, "Harvest Box");
    Part(*herb.harvestConditionBox, "Mark").AddComponent<engine::SpriteRenderer>();
  });
}

engine::Prefab PickUpTemplate() {
  return engine::Prefab("Herbs", [](engine::Node& root) {
    root.AddComponent<engine::SpriteRenderer>(nullptr, 3);
    root.AddComponent<engine::Animator>();
    root.AddComponent<engine::BoxHitArea>(engine::Vec2{0.3F, 0.3F});
    root.AddComponent<SecretCoupon>();
  });
}

engine::Prefab RowTemplate() {
  return engine::Prefab(
      "Row", [](engine::Node& root) { root.AddComponent<secret_garden::SecretItemCollect>(); });
}

class FakeGardenSwitch final : public ui::IGardenSwitch {
 public:
  // A count rather than a flag, so that a second, unwanted entry would show as 2.
  int coupleGardenEntries = 0;
  void EnterCoupleGarden() override { ++coupleGardenEntries; }
};

class SecretHerbsTest : public FieldTest {
 protected:
  SecretHerbsTest() {
    view.mode = GardenMode::SecretGarden;
    field.secretGrid->ProcessTile(std::vector<std::uint8_t>(80, 1));
    engine::Node& secret = scene.CreateNode("Secret Field");
    plants = &scene.CreateNode("Secret Plant Manager", &secret).AddComponent<SecretPlantManager>();
    plants->plant = HerbTemplate();
    coupons =
        &scene.CreateNode("Secret Coupon Manager", &secret).AddComponent<SecretCouponManager>();
    coupons->herb = PickUpTemplate();
    items = &scene.CreateNode("Secret Item Collect Manager", &secret)
                 .AddComponent<SecretItemCollectManager>();
    items->itemTemplate = RowTemplate();
    // Made before the three parts below, which hang under it.
    items->collectPanel = &Part(items->node(), "Panel");
    items->noItemText = &Part(*items->collectPanel, "No Herbs");
    items->listView = &Part(*items->collectPanel, "Content");
    items->confirmationPopup = &Part(*items->collectPanel, "Confirm");
    scene.Provide<ui::IGardenSwitch>(&gardenSwitch);
    // Runs one frame with the templates, parts and garden switch in place, before a test touches
    // the managers.
    Frame();
  }
  // The switch is a member of this class and is destroyed before the base class's scene, so it has
  // to be withdrawn while both still exist.
  ~SecretHerbsTest() override { scene.Withdraw<ui::IGardenSwitch>(&gardenSwitch); }

  SecretPlant& Herb(std::uint8_t id, std::uint8_t x, std::uint8_t y, std::uint8_t water,
                    std::uint8_t fertilizer, std::uint8_t growth) {
    // PlantSeed takes the last three in the opposite order: growth, fertilizer, water. They are
    // bytes alike, so a swap would compile without a word.
    plants->PlantSeed(false, id, kSeed1x1, x, y, growth, fertilizer, water);
    SecretPlant* herb = plants->FindPlant(id);
    EXPECT_NE(herb, nullptr);
    return *herb;
  }

  // A herb drop as the server's drop message lays it.
  void Drop(std::uint8_t id, std::uint32_t x, std::uint32_t y) {
    // The record goes in before the row, because the window's "no herbs" text goes by the records
    // and is looked at when a row is added.
    garden->mySecretCouponData.push_back({id, x, y});
    coupons->AddCoupon(id, x, y, true);
    items->AddItemCollect(id, x, y);
  }

  // False for an empty reference. Only the node's own switch counts, not its parents': an icon
  // that is on inside a hidden box still reads as shown.
  static bool Shows(const engine::Ref<engine::Node>& node) { return node && node->activeSelf(); }

  FakeGardenSwitch gardenSwitch;
  SecretPlantManager* plants = nullptr;
  SecretCouponManager* coupons = nullptr;
  SecretItemCollectManager* items = nullptr;
};

TEST_F(SecretHerbsTest, ADeadHerbShowsTheDeadPictureAndNoSignWhateverItsCare) {
  // Growth is 0 in each round while the care runs through its four combinations, so even a fully
  // cared herb, 1/1, has to come out dead.
  for (const auto& [water, fertilizer] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
    SCOPED_TRACE(std::to_string(water) + "/" + std::to_string(fertilizer));
    SecretPlant& herb =
        Herb(1, 2, 3, static_cast<std::uint8_t>(water), static_cast<std::uint8_t>(fertilizer), 0);
    // Longer than the second after which a sign comes back, so a late sign would be caught as
    // well.
    Run(1.1);
    EXPECT_TRUE(herb.IsPlantDead());
    // An assertion that stops the test, since the next line reads through the pointer.
    ASSERT_NE(herb.picture()->sprite(), nullptr);
    EXPECT_EQ(herb.picture()->sprite()->name, "dead_1");
    EXPECT_FALSE(herb.animator()->enabled());
    EXPECT_FALSE(Shows(herb.conditionBox));
    EXPECT_FALSE(Shows(herb.goodEffect));
    // Frees the id and the tile (2, 3), which the next round uses again.
    plants->RemovePlant(1);
  }
}

TEST_F(SecretHerbsTest, TheSignAsksForWaterBeforeFertiliser) {
  // Lacks both water and fertilizer. The need is a single value, so water has to win while both
  // are missing.
  SecretPlant& both = Herb(1, 2, 3, 0, 0, 1);
  SecretPlant& fertiliser = Herb(2, 4, 3, 1, 0, 1);
  SecretPlant& cared = Herb(3, 6, 3, 1, 1, 2);
  EXPECT_EQ(both.need(), ui::ISecretPlant::kNeedWater);
  EXPECT_TRUE(Shows(both.conditionIcons[0]));
  EXPECT_FALSE(Shows(both.conditionIcons[1]));
  EXPECT_EQ(fertiliser.need(), ui::ISecretPlant::kNeedFertilize);
  EXPECT_TRUE(Shows(fertiliser.conditionIcons[1]));
  EXPECT_EQ(cared.need(), 0);
  EXPECT_FALSE(Shows(cared.conditionBox));
  EXPECT_TRUE(Shows(cared.goodEffect));

  // Watered: the sign goes at once and comes back a second later for the
  // fertiliser.
  plants->UpdateWaterPlant(1, 1);
  EXPECT_FALSE(Shows(both.conditionBox));
  // Just past the one second, so the need is read after the sign's return.
  Run(1.05);
  EXPECT_EQ(both.need(), ui::ISecretPlant::kNeedFertilize);
}

TEST_F(SecretHerbsTest, DuringHarvestRipeHerbsShowRipeAndDeadOnesDead) {
  // The three herbs have full care and differ in growth alone: 3 is ripe, 0 is dead and 2 still
  // grows and gets no mark.
  SecretPlant& ripe = Herb(1, 2, 3, 1, 1, 3);
  SecretPlant& dead = Herb(2, 4, 3, 1, 1, 0);
  SecretPlant& growing = Herb(3, 6, 3, 1, 1, 2);
  plants->SetHarvestCondition(true);
  EXPECT_EQ(ripe.harvestCondition(), SecretPlant::HarvestCondition::Harvest);
  EXPECT_EQ(dead.harvestCondition(), SecretPlant::HarvestCondition::Dead);
  EXPECT_EQ(growing.harvestCondition(), SecretPlant::HarvestCondition::Null);
  EXPECT_FALSE(Shows(growing.harvestConditionBox));
  plants->SetHarvestCondition(false);
  EXPECT_FALSE(Shows(ripe.harvestConditionBox));
  EXPECT_FALSE(Shows(dead.harvestConditionBox));
}

TEST_F(SecretHerbsTest, AHerbStandsOnItsTileUntilHarvested) {
  Herb(1, 2, 3, 1, 1, 3);
  ASSERT_EQ(plants->plantList.size(), 1u);
  // The component sits on the body; its parent is the herb's own node, which carries the name and
  // is what the tile links to.
  engine::Node& herbNode = *plants->plantList[0]->node().parent();
  EXPECT_EQ(herbNode.name(), "Secret Plant [Seed ID: 401, X: 2, Y: 3]");
  EXPECT_EQ(TileAt(2, 3).linkObject.get(), &herbNode);
  EXPECT_EQ(TileAt(2, 3).LinkTile(), &TileAt(2, 3));

  plants->RemovePlant(1);
  // Removal has to undo both sides at once: the list entry and the tile's link. No frame is run in
  // between.
  EXPECT_TRUE(plants->plantList.empty());
  EXPECT_EQ(TileAt(2, 3).linkObject.get(), nullptr);
  EXPECT_EQ(TileAt(2, 3).LinkTile(), nullptr);

  // Off the grid or without a catalogue entry, nothing stays behind.
  plants->PlantSeed(false, 2, kSeed1x1, 60, 60, 1, 1, 1);
  // The tile (2, 3) is free again by now, so only the unknown seed number can refuse this herb.
  plants->PlantSeed(false, 3, 9999, 2, 3, 1, 1, 1);
  EXPECT_TRUE(plants->plantList.empty());
  // Counts nodes as well as list entries, so a herb that was half built and then given up would be
  // noticed.
  EXPECT_EQ(plants->node().childCount(), 0u);
}

TEST_F(SecretHerbsTest, TheCareToolsReachARealHerb) {
  // Water 0 and fertilizer 1, so the herb asks for water and accepts the tool.
  Herb(1, 4, 3, 0, 1, 1);
  field.actions->SetActionState(ActionState::Water, "Water", nullptr);
  Run(0.45);
  Click(4, 3);
  EXPECT_THAT(requests.calls(), ElementsAre("SendSecretWater(1, 4, 3)"));
  EXPECT_TRUE(plants->FindPlant(1)->isBusy());
  // No answer is played here: the busy mark has to run out by itself after kBusySeconds.
  Run(SecretPlant::kBusySeconds + 0.05);
  EXPECT_FALSE(plants->FindPlant(1)->isBusy());
}

TEST_F(SecretHerbsTest, APickUpLiesRightOfTheCoupleFieldAndStacks) {
  Drop(1, 480, 120);
  Drop(2, 480, 120);
  ASSERT_EQ(coupons->couponList.size(), 2u);
  const SecretCoupon& first = *coupons->couponList[0];
  EXPECT_EQ(first.node().name(), "Herbs [ID: 1, X: 480, Y: 120]");
  // Coupon x 480 lands at 10.3 in the scene, and y 120 lowers the pick-up by 1.2 from 3.53, to
  // 2.33.
  EXPECT_NEAR(first.node().position().x, 10.3F, 1e-4);
  EXPECT_NEAR(first.node().position().y, 3.53F - 1.2F, 1e-4);
  EXPECT_EQ(first.sortOrder, SecretCouponManager::kFirstSortOrder);
  // Both pick-ups lie on the same spot, so the later one gets the next higher order and lies on
  // top.
  EXPECT_EQ(coupons->couponList[1]->sortOrder, SecretCouponManager::kFirstSortOrder + 1);
  // The way back takes the position without the 10.3 shift: 10.3 - 10.3 is 0, which gives x 480
  // again.
  EXPECT_EQ(SecretCouponManager::ScreenXToCouponX(10.3F - 10.3F), 480u);
}

TEST_F(SecretHerbsTest, ReleasingOnAPickUpOpensIt) {
  Drop(4, 300, 200);
  SecretCoupon& herb = *coupons->couponList[0];
  // Three releases and one request: the first falls while a window is open, the second after the
  // pointer has left, and the third, with the pointer back on the herb, opens it without a new
  // press.
  view.windowOpen = true;
  herb.OnPointerDown();
  herb.OnPointerUp();
  view.windowOpen = false;
  herb.OnPointerDown();
  herb.OnPointerExit();
  herb.OnPointerUp();
  herb.OnPointerEnter();
  herb.OnPointerUp();
  EXPECT_THAT(requests.calls(), ElementsAre("SendSecretOpenCoupon(4, 300, 200)"));

  coupons->RemoveCoupon(4);
  EXPECT_TRUE(coupons->couponList.empty());
  // Removing the pick-up through the coupon manager takes its row out of the collect window too.
  EXPECT_TRUE(items->itemList.empty());
}

TEST_F(SecretHerbsTest, PickUpsTakeThePointerOnlyWithoutATool) {
  field.actions->SetActionState(ActionState::Water, "Water", nullptr);
  Run(0.45);
  // Dropped while the tool is already in hand, so the pick-up has to start with its hit area off.
  Drop(1, 300, 200);
  EXPECT_FALSE(coupons->couponList[0]->hitArea->enabled());
  // Switches the hit area on although the water tool has not been put away.
  coupons->EnableCouponCollection(true);
  EXPECT_TRUE(coupons->couponList[0]->hitArea->enabled());
}

TEST_F(SecretHerbsTest, CollectAllCountsEachAnswerAndTellsTheHerbsGained) {
  Drop(1, 100, 100);
  Drop(2, 200, 100);
  Drop(3, 300, 100);
  items->ConfirmCollect();
  // The progress text is up before any time has run, starting at 0 of the three herbs.
  EXPECT_THAT(messageBox.shown, ElementsAre("Collecting items in progress [0/3] .."));
  EXPECT_TRUE(items->bCollectAll());
  // A quarter of a second is enough for the three requests, which go out in the order of the drops
  // and do not wait for answers.
  Run(0.25);
  EXPECT_THAT(requests.calls(),
              ElementsAre("SendSecretOpenCoupon(1, 100, 100)", "SendSecretOpenCoupon(2, 200, 100)",
                          "SendSecretOpenCoupon(3, 300, 100)"));
  // Stands for a server answer; each call moves the count on by one.
  items->ReceiveItem();
  items->ReceiveItem();
  items->ReceiveItem();
  // The total follows the last progress text after a short while, and by then the run is over.
  Run(0.3);
  EXPECT_FALSE(items->bCollectAll());
  EXPECT_THAT(
      messageBox.shown,
      ElementsAre("Collecting items in progress [0/3] ..", "Collecting items in progress [1/3] ..",
                  "Collecting items in progress [2/3] ..", "Collecting items in progress [3/3] ..",
                  "You have collected 3 Herbs."));
}

TEST_F(SecretHerbsTest, CollectAllWithoutHerbsSaysSoAndSendsNothing) {
  // With nothing to collect, the message replaces the confirmation popup; with one herb, further
  // down, the popup opens.
  items->LoadConfirmation();
  EXPECT_THAT(messageBox.shown, ElementsAre("You do not have any items to collect!"));
  EXPECT_FALSE(Shows(items->confirmationPopup));
  EXPECT_THAT(requests.calls(), IsEmpty());

  Drop(1, 100, 100);
  items->LoadConfirmation();
  EXPECT_TRUE(Shows(items->confirmationPopup));
}

TEST_F(SecretHerbsTest, ACollectRunWhoseAnswersStopEndsWithWhatItGot) {
  Drop(1, 100, 100);
  Drop(2, 200, 100);
  items->ConfirmCollect();
  Run(0.3);
  // One of the two answers is an interruption and the other never comes, so the run can end only
  // through its timeout.
  items->ReceiveItemInterrupted();
  Run(SecretItemCollectManager::kAnswerTimeoutSeconds + 0.5);
  EXPECT_FALSE(items->bCollectAll());
  EXPECT_EQ(messageBox.shown.back(), "You have collected ");
}

TEST_F(SecretHerbsTest, ClosingTheWindowsEndsACollectRun) {
  Drop(1, 100, 100);
  Drop(2, 200, 100);
  items->ShowItemCollect(true);
  items->ConfirmCollect();
  // Closes through the interface, as other windows would, and before any time has passed since the
  // start of the run.
  scene.Find<garden::ISecretItemCollection>()->CloseItemCollect();
  Run(0.5);
  EXPECT_FALSE(items->bCollectAll());
  EXPECT_FALSE(items->IsShowing());
  // The cancel request comes from showing the window, since a run started without showing it sends
  // none. Herb 2 is never asked for, though half a second goes by.
  EXPECT_THAT(requests.calls(),
              ElementsAre("SendSecretCancelIcon()", "SendSecretOpenCoupon(1, 100, 100)"));
}

TEST_F(SecretHerbsTest, TheNoHerbTextFollowsTheRecords) {
  items->ShowItemCollect(true);
  EXPECT_TRUE(Shows(items->noItemText));
  Drop(1, 100, 100);
  EXPECT_FALSE(Shows(items->noItemText));
  // The record is cleared before the row goes, as the text is judged by the records at that
  // moment.
  garden->mySecretCouponData.clear();
  items->RemoveItemCollect(1);
  EXPECT_TRUE(Shows(items->noItemText));
  // The removed row is kept in the pool.
  EXPECT_EQ(items->poolItem.size(), 1u);
}

TEST_F(SecretHerbsTest, ThePlotDeedsToolOpensALockedTileBelowTheOpenRows) {
  std::vector<std::uint8_t> tiles(80, 0);
  // The first 40 of the 80 tiles are open, which puts the edge between y 4 and y 5 as the clicks
  // count them.
  std::fill_n(tiles.begin(), 40, 1);
  field.secretGrid->ProcessTile(tiles);
  scene.Find<ui::ISecretActionStart>()->StartSecretExpansion(nullptr);
  Run(0.45);
  Click(2, 4);  // open already
  Click(2, 5);
  // Picking the tool sends the user action, the open tile sends nothing, and the locked one is
  // asked for with its row one lower than clicked, 4 for 5. The cancel request then ends the tool
  // after a single tile.
  EXPECT_THAT(requests.calls(),
              ElementsAre("SendSecretUserAction(1, 6)", "SendExpandSecretGarden(2, 4)",
                          "SendSecretCancelIcon()"));
}

TEST_F(SecretHerbsTest, ASecretSeedsToolSowsThatSeed) {
  // The seed comes with the tool, so the test does not set plantSeedId itself.
  scene.Find<ui::ISecretActionStart>()->StartSecretSow(kSeed1x1, nullptr);
  Run(0.45);
  Click(3, 2);
  // Unlike the expansion request, sowing sends the row as it was clicked: y 2 stays 2.
  EXPECT_THAT(requests.calls(),
              ElementsAre("SendSecretUserAction(1, 1)", "SendSecretPlantSeed(401, 3, 2)"));
}

class SecretHelpTest : public SecretHerbsTest {
 protected:
  SecretHelpTest() {
    engine::Node& node = scene.CreateNode("Secret Help Manager");
    help = &node.AddComponent<SecretHelpManager>();
    help->help = &Part(node, "Panel");
    help->btnAcceptSGUse = &Part(*help->help, "BtnAcceptSGUse");
    // Empty pictures for the three pages that the tests turn.
    help->srPage = {nullptr, nullptr, nullptr};
    help->srPagination = {nullptr, nullptr, nullptr};
    // Comes back as the argument of the accept request, 2.
    garden->Profile()->userInfo.byUserGender = 2;
    // The base constructor's frame ran before this manager existed, so it gets one of its own.
    Frame();
  }

  SecretHelpManager* help = nullptr;
};

TEST_F(SecretHelpTest, TheForcedHelpOffersTheTermsOnItsLastPage) {
  scene.Find<garden::ISecretHelp>()->ForceOpenHelp();
  EXPECT_TRUE(help->IsOpen());
  EXPECT_FALSE(Shows(help->btnAcceptSGUse));
  // Two turns lead from the first page to the third and last, the one with the accept button.
  help->NextPage();
  help->NextPage();
  EXPECT_TRUE(Shows(help->btnAcceptSGUse));
  help->AcceptSecretGardenUse();
  EXPECT_THAT(requests.calls(), ElementsAre("SendAcceptUseSecretGarden(2)"));

  // Plays the server's consent: it closes the help and clears the forced mark without a trip to
  // the couple garden.
  help->AcceptedSecretGardenUse();
  EXPECT_FALSE(help->IsOpen());
  EXPECT_FALSE(help->forced);
  EXPECT_EQ(gardenSwitch.coupleGardenEntries, 0);
  // Opened again without force, the same last page has no accept button.
  help->OpenHelp(true);
  help->NextPage();
  help->NextPage();
  EXPECT_FALSE(Shows(help->btnAcceptSGUse));
}

TEST_F(SecretHelpTest, EachPageShowsOnlyItsOwnWords) {
  for (int page = 0; page < 3; ++page) {
    // The words start switched off, so the first page's words must be switched on by OpenHelp.
    help->pageText.emplace_back(&Part(*help->help, "Words " + std::to_string(page)));
  }
  // Reads the parts afresh on each call, one entry per page.
  const auto shown = [&] {
    std::vector<bool> words;
    for (const auto& text : help->pageText) {
      words.push_back(Shows(text));
    }
    return words;
  };
  help->OpenHelp(true);
  EXPECT_THAT(shown(), ElementsAre(true, false, false));
  help->NextPage();
  help->NextPage();
  help->NextPage();  // stays on the last
  EXPECT_THAT(shown(), ElementsAre(false, false, true));
  help->PreviousPage();
  EXPECT_THAT(shown(), ElementsAre(false, true, false));
}

TEST_F(SecretHelpTest, ClosingTheForcedHelpReturnsToTheCoupleGarden) {
  help->ForceOpenHelp();
  // Closed without accepting, the forced help sends the player back to the couple garden, once.
  help->OpenHelp(false);
  EXPECT_FALSE(help->IsOpen());
  EXPECT_EQ(gardenSwitch.coupleGardenEntries, 1);
  help->OpenHelp(true);
  help->OpenHelp(false);
  // An ordinary opening and closing adds no entry, so the first closing must also have ended the
  // forced state.
  EXPECT_EQ(gardenSwitch.coupleGardenEntries, 1);
}

}  // namespace
}  // namespace bloomlet::field
