#include <gmock/gmock.h>

#include "engine/node.h"
#include "field/action_manager.h"
#include "field/footprint.h"
#include "field/garden_grid_manager.h"
#include "field/tile.h"
#include "field_fixture.h"
#include "ui/i_secret_plant.h"

namespace bloomlet::field {
namespace {

using ::testing::ElementsAre;
using testing::FieldTest;
using testing::kSeed1x1;

// A herb as the secret field would make it.
class FakeSecretPlant final : public engine::Component, public ui::ISecretPlant {
 public:
  std::uint8_t id = 0, x = 0, y = 0, needed = 0;
  bool dead = false, busy = false;
  std::vector<std::string> effects;

  std::uint8_t flowerID() const override { return id; }
  std::uint8_t xPos() const override { return x; }
  std::uint8_t yPos() const override { return y; }
  std::uint32_t seedSN() const override { return kSeed1x1; }
  std::uint8_t need() const override { return needed; }
  bool IsPlantDead() const override { return dead; }
  bool isBusy() const override { return busy; }
  // Nothing in the fake clears the mark, so a herb once busy stays busy for the rest of the test.
  void SetBusyState() override { busy = true; }
  // The two spellings keep a one-touch watering apart from a single one in the list.
  void PlayActionWater(bool oneTouch) override { effects.push_back(oneTouch ? "water1" : "water"); }
  void PlayActionFertilize(bool) override { effects.push_back("fertilize"); }
  void PlayActionRevival() override { effects.push_back("revival"); }
  void PlayActionHarvest() override { effects.push_back("harvest"); }
};

class SecretFieldTest : public FieldTest {
 protected:
  SecretFieldTest() {
    view.mode = GardenMode::SecretGarden;
    std::vector<std::uint8_t> open(80, 1);
    field.secretGrid->ProcessTile(open);
  }

  FakeSecretPlant& Herb(std::uint8_t id, std::uint8_t x, std::uint8_t y, std::uint8_t need) {
    engine::Node& node = scene.CreateNode("Herb " + std::to_string(id));
    node.SetTag(Tile::kSecretPlantTag);
    auto& herb = scene.CreateNode("Body", &node).AddComponent<FakeSecretPlant>();
    herb.id = id;
    herb.x = x;
    herb.y = y;
    herb.needed = need;
    // The tile is linked to the tagged outer node while the component sits on its child, so
    // whoever comes from the tile has to look below the linked node.
    LinkFootprint(*field.secretGrid, TileAt(x, y), {1, 1}, node);
    return herb;
  }
};

TEST_F(SecretFieldTest, OneTouchWaterServesTheHerbsThatNeedIt) {
  Herb(1, 4, 3, ui::ISecretPlant::kNeedWater);
  Herb(2, 1, 3, ui::ISecretPlant::kNeedWater);
  Herb(3, 6, 2, ui::ISecretPlant::kNeedFertilize);
  field.actions->EnableOneTouch(true);
  field.actions->SetActionState(ActionState::Water, "Water", nullptr);
  // Comes to 1.35 s.
  Run(0.4 + 0.3 + 0.35 * 2 - 0.05);
  // Herb 2 comes first although it was made second, so the order is not that of creation. Herb 3
  // wants fertilizer and is passed over.
  EXPECT_THAT(requests.calls(),
              ElementsAre("SendSecretWater(2, 1, 3)", "SendSecretWater(1, 4, 3)"));
}

TEST_F(SecretFieldTest, ClicksOnHerbsSendTheSecretRequests) {
  FakeSecretPlant& dry = Herb(1, 4, 3, ui::ISecretPlant::kNeedFertilize);
  // The need is 0 here, so the revival below can rest on the dead flag alone.
  FakeSecretPlant& dead = Herb(2, 6, 3, 0);
  dead.dead = true;
  field.actions->SetActionState(ActionState::Water, "Water", nullptr);
  Run(0.45);
  Click(4, 3);  // needs fertilizer, not water
  field.actions->SetActionState(ActionState::Fertilize, "Fertilize", nullptr);
  Click(4, 3);
  field.actions->SetActionState(ActionState::Revival, "Revival", nullptr);
  Click(6, 3);
  EXPECT_THAT(requests.calls(),
              ElementsAre("SendSecretFertilizer(1, 4, 3)", "SendSecretRevival(2, 6, 3)"));
  // One effect only: the water click on the same herb played nothing either.
  EXPECT_THAT(dry.effects, ElementsAre("fertilize"));
}

// One care tool in hand and a herb in the condition that tool serves.
struct HerbTap {
  // Also the tool name handed to SetActionState and the suffix of the test name, so it must be
  // unique and hold only letters, digits and underscores.
  const char* name;
  ActionState tool;
  std::uint8_t need;
  bool dead;
  const char* request;
};

// GoogleTest finds this through the type's namespace and prints the name in a failure instead of
// raw bytes.
void PrintTo(const HerbTap& tap, std::ostream* out) {
  *out << tap.name;
}

class HerbCare : public SecretFieldTest, public ::testing::WithParamInterface<HerbTap> {};

TEST_P(HerbCare, ATapSendsTheToolsRequestOnceAndMarksTheHerbBusy) {
  FakeSecretPlant& herb = Herb(1, 4, 3, GetParam().need);
  herb.dead = GetParam().dead;
  field.actions->SetActionState(GetParam().tool, GetParam().name, nullptr);
  Run(0.45);
  Click(4, 3);
  // A second tap on the same spot; the list below must still hold a single request.
  Press();
  Release();
  EXPECT_THAT(requests.calls(), ElementsAre(GetParam().request));
  EXPECT_TRUE(herb.busy);
}

INSTANTIATE_TEST_SUITE_P(
    EveryTool, HerbCare,
    ::testing::Values(
        HerbTap{"Harvest", ActionState::Harvest, 0, false, "SendSecretHarvest(1, 4, 3)"},
        HerbTap{"Water", ActionState::Water, ui::ISecretPlant::kNeedWater, false,
                "SendSecretWater(1, 4, 3)"},
        HerbTap{"Fertilize", ActionState::Fertilize, ui::ISecretPlant::kNeedFertilize, false,
                "SendSecretFertilizer(1, 4, 3)"},
        HerbTap{"Revival", ActionState::Revival, 0, true, "SendSecretRevival(1, 4, 3)"}),
    [](const ::testing::TestParamInfo<HerbTap>& info) { return std::string(info.param.name); });

TEST_F(SecretFieldTest, SowingNeedsOpenedTiles) {
  field.actions->plantSeedId = kSeed1x1;
  field.actions->SetActionState(ActionState::Sow, "Sow", nullptr);
  Run(0.45);
  // The row given here is one less than the y that Click takes: 4 here is 5 there.
  field.secretGrid->SetTileToUse(false, 2, 4);  // closes (2, 5)
  Click(2, 5);
  Click(3, 5);
  EXPECT_THAT(requests.calls(), ElementsAre("SendSecretPlantSeed(401, 3, 5)"));
}

}  // namespace
}  // namespace bloomlet::field
