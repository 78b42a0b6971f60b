// The reward panel for a coupon's avatar item or seed: name, picture,
// quantity and price from the game's tables.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/components/auxiliary_data.h"
#include "data/components/plant_data.h"
#include "economy/i_garden_page.h"
#include "economy/reward.h"
#include "economy/reward_manager.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text.h"

namespace bloomlet::economy {
namespace {

// Stands in for the garden page with page 0 open, the same page that Show passes, so the manager
// does not drop the reward as belonging elsewhere.
class PageZero final : public IGardenPage {
 public:
  bool IsGardenSamePage(std::int32_t page) const override { return page == 0; }
  std::int32_t iGardenPage() const override { return 0; }
  bool IsSecretGarden() const override { return false; }
  std::int64_t unixNow() const override { return 0; }
  void SetUnixNow(std::int64_t) override {}
};

// Builds a sprite in memory without loading a file; the tests tell these pictures apart by name.
std::shared_ptr<const engine::Sprite> Picture(const std::string& name) {
  return std::make_shared<const engine::Sprite>(engine::Sprite{name, {1, 1}, ""});
}

// The reward panel with its manager, two avatar pictures, the avatar table
// and a plant catalogue; the first frame has run.
class RewardItems : public ::testing::Test {
 protected:
  RewardItems() {
    scene.Provide<IGardenPage>(&page);
    engine::Node& tables = scene.CreateNode("GameData");
    avatars = &tables.AddComponent<data::AvatarData>();
    plants = &tables.AddComponent<data::PlantData>();
    manager = &scene.CreateNode("Reward Manager").AddComponent<RewardManager>();
    manager->itemDensX2 = Picture("item_dens_x2");
    manager->itemBox = Picture("item_box");
    engine::Node& panel = scene.CreateNode("GainItem");
    panel.SetActive(false);
    Reward& reward = panel.AddComponent<Reward>();
    reward.itemImage = &Part(panel, "Image").AddComponent<engine::Image>();
    reward.txtName = &Part(panel, "Name").AddComponent<engine::Text>();
    reward.txtQuantity = &Part(panel, "Quantity").AddComponent<engine::Text>();
    reward.txtCost = &Part(panel, "Cost").AddComponent<engine::Text>();
    reward.txtDescription = &Part(panel, "Description").AddComponent<engine::Text>();
    reward.numberHolder = &Part(panel, "Numbers");
    // Only the node is handed over. Nothing here sets manager->reward, which Show returns, so the
    // manager has to fill it in itself.
    manager->GainItem = &panel;
    scene.Frame(0.05);
  }
  ~RewardItems() override { scene.Withdraw<IGardenPage>(&page); }

  engine::Node& Part(engine::Node& parent, const std::string& name) {
    return scene.CreateNode(name, &parent);
  }
  void Avatar(int sn, const std::string& name, int den, int cash) {
    // Assigning by key replaces an earlier row, which lets two cases give item 1999 different
    // prices.
    avatars->csvAvatar[sn] = {name, den, cash};
  }
  void Seed(int sn, const std::string& name, const std::string& fileName, int den, int cash) {
    data::PlantCSVData seed;
    seed.SN = sn;
    seed.name = name;
    seed.fileName = fileName;
    seed.den = den;
    seed.cash = cash;
    // Rows are appended, not replaced, so a repeated serial number would leave two rows for one
    // seed. The seed test therefore counts its numbers up.
    plants->plantCSVData.push_back(seed);
  }
  // The coupon's reward on the panel, the queue emptied first.
  Reward& Show(RewardType type, std::uint32_t sn, std::uint16_t period) {
    // Rewards are shown one at a time, so without this the new one would wait behind the reward of
    // the previous case.
    manager->CancelReward();
    // The reward is the player's own, on page 0, with no Dens and no couple points, so what the
    // panel shows depends on the type, the serial number and the period.
    manager->GainReward(true, type, 4, 0, 0, 0, sn, period, 1);
    // Every call returns the same panel, so a reference kept from an earlier Show changes with the
    // next one.
    return *manager->reward;
  }
  static std::string PictureOf(const Reward& panel) {
    const auto& sprite = panel.itemImage->sprite();
    return sprite ? sprite->name : "<none>";
  }

  // Declared before scene and so destroyed after it: the scene never outlives the page it was
  // given.
  PageZero page;
  engine::Scene scene;
  // This pointer and the two below refer to components held by nodes of scene, so they are valid
  // only while it lives.
  data::AvatarData* avatars = nullptr;
  data::PlantData* plants = nullptr;
  RewardManager* manager = nullptr;
};

struct AvatarCase {
  const char* what;
  std::uint32_t sn;
  int den, cash;
  std::uint16_t period;
  const char* picture;
  const char* quantity;
  const char* cost;
};

// A cash price of 2 or more is shown in cash with the period in days; 0 or 1 means the item is
// priced in Dens and kept for good, even when a period of 30 is passed. Ticket 1999 is the
// exception: its period counts tickets and its cash price is multiplied by six, so 50 gives 300
// and 2500 gives 15,000.
TEST_F(RewardItems, AnAvatarItemShowsItsPeriodOrIndefiniteAndItsPrice) {
  const AvatarCase cases[] = {
      {"double-Dens ticket: six times its price", 1999, 300, 50, 7, "item_dens_x2", "7 Ticket",
       "300 Cash"},
      {"dear ticket, grouped", 1999, 0, 2500, 3, "item_dens_x2", "3 Ticket", "15,000 Cash"},
      {"cash 2 rents for days", 5001, 900, 2, 30, "item_box", "30 Days", "2 Cash"},
      {"grouped cash", 5002, 0, 1500, 90, "item_box", "90 Days", "1,500 Cash"},
      {"cash 1 is for Dens, for good", 5003, 2500, 1, 30, "item_box", "Indefinite", "2,500 Dens"},
      {"no cash price", 5004, 120, 0, 0, "item_box", "Indefinite", "120 Dens"},
  };
  for (const AvatarCase& c : cases) {
    // Names the running case in any failure inside the loop.
    SCOPED_TRACE(c.what);
    Avatar(static_cast<int>(c.sn), "Star Hat", c.den, c.cash);
    const Reward& panel = Show(RewardType::Item, c.sn, c.period);
    EXPECT_EQ(panel.txtName->text(), "Star Hat");
    EXPECT_EQ(panel.txtDescription->text(), "Congratulations! Gained bonus Star Hat.");
    EXPECT_EQ(PictureOf(panel), c.picture);
    EXPECT_EQ(panel.txtQuantity->text(), c.quantity);
    EXPECT_EQ(panel.txtCost->text(), c.cost);
    // A Dens reward hides the cost, so the right text alone would not prove that the player sees
    // it.
    EXPECT_TRUE(panel.txtQuantity->node().activeSelf());
    EXPECT_TRUE(panel.txtCost->node().activeSelf());
    EXPECT_EQ(panel.DigitsShown(), "");
  }
}

struct SeedCase {
  const char* what;
  int den, cash;
  const char* cost;
};

// Seeds follow the same limit as avatar items: cash 2 wins over 400 Dens, while cash 1 is passed
// over for 350 Dens. The quantity is 1 in each case.
TEST_F(RewardItems, ASeedShowsOneFromThePlantCatalogueAtItsCashOrDenPrice) {
  const SeedCase cases[] = {
      {"cash 2 is a cash seed", 400, 2, "2 Cash"},
      {"grouped cash", 0, 1200, "1,200 Cash"},
      {"cash 1 is a Den seed", 350, 1, "350 Dens"},
      {"grouped Dens", 4500, 0, "4,500 Dens"},
  };
  int sn = 401;
  for (const SeedCase& c : cases) {
    SCOPED_TRACE(c.what);
    Seed(sn, "Cloudpuff Daisy", "cg_cloudpuff_daisy", c.den, c.cash);
    // The increment gives the cases their own rows, 401 to 404.
    const Reward& panel = Show(RewardType::Seed, static_cast<std::uint32_t>(sn++), 1);
    EXPECT_EQ(panel.txtName->text(), "Cloudpuff Daisy");
    // Compares pointers, not contents, so the panel must have got the very sprite that the scene's
    // resources hand out for this path.
    EXPECT_EQ(panel.itemImage->sprite(),
              scene.resources().LoadSprite("Sprites/Plants/cg_cloudpuff_daisy"));
    // Without this, a picture missing on both sides would pass as null equal to null.
    EXPECT_NE(panel.itemImage->sprite(), nullptr);
    EXPECT_EQ(panel.txtQuantity->text(), "1 Qty");
    EXPECT_EQ(panel.txtCost->text(), c.cost);
  }
}

TEST_F(RewardItems, ASeedMissingFromTheCatalogueShowsNothingNew) {
  Avatar(5001, "Star Hat", 900, 2);
  Show(RewardType::Item, 5001, 30);
  // No row 999 was added. The panel keeps the hat's name, its 30 days and its price of 2 Cash
  // instead of showing blanks or half of a new reward.
  const Reward& panel = Show(RewardType::Seed, 999, 1);
  EXPECT_EQ(panel.txtName->text(), "Star Hat");
  EXPECT_EQ(panel.txtQuantity->text(), "30 Days");
  EXPECT_EQ(panel.txtCost->text(), "2 Cash");
}

}  // namespace
}  // namespace bloomlet::economy
