// The field holds the objects of the page on screen only: a page change
// rebuilds them from the garden records, and answers about the other page
// leave them alone.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/text.h"
#include "field/accessories.h"
#include "field/accessories_manager.h"
#include "field/bug_manager.h"
#include "field/coupon_manager.h"
#include "field/garden_grid_manager.h"
#include "field/item_collect_manager.h"
#include "field/plant.h"
#include "field/plant_manager.h"
#include "field_fixture.h"

namespace bloomlet::field {
namespace {

using ::testing::ElementsAre;
using testing::FieldTest;
using ::testing::IsEmpty;
using testing::kAccessory1x1;
using testing::kSeed1x1;

// Tests fill the garden records, call ShowPage, then compare what the managers hold. The list
// helpers keep the managers' own order, so ElementsAre also pins the order in which objects were
// added.
class PageRebuild : public FieldTest {
 protected:
  BugManager& bugs() { return *BugManager::Instance(scene); }
  CouponManager& coupons() { return *CouponManager::Instance(scene); }
  ItemCollectManager& items() { return *ItemCollectManager::Instance(scene); }

  // As the garden controller draws a page.
  void ShowPage(int page) {
    view.page = page;
    // The grid is reset before the loads because loading plants and accessories links their tiles;
    // a reset afterwards would wipe the new links.
    field.coupleGrid->ResetGrid();
    field.plants->LoadGardenPlants(page);
    field.accessories->LoadGardenAccessories(page);
    // This load refills the item list as well: nothing else here touches items(), yet
    // EntriesListed follows the page.
    coupons().LoadGardenCoupon(page);
    bugs().LoadGardenBugs(page);
  }

  void CouponRecord(std::uint8_t id, garden::CouponType type, std::uint32_t value,
                    std::uint32_t page) {
    // The record takes the value before the id, the reverse of this helper's parameters.
    garden->myCouponData.push_back({480, 353, value, id, static_cast<std::uint8_t>(type), page});
  }

  std::vector<std::string> BugsShown() {
    std::vector<std::string> names;
    for (const auto& bug : bugs().bugList) {
      // The name carries the bug's ID and hit points, so comparing names checks both of them too.
      names.push_back(bug->node().name());
    }
    return names;
  }
  std::vector<int> CouponsShown() {
    std::vector<int> ids;
    for (const auto& coupon : coupons().couponList) {
      ids.push_back(coupon->CouponId);
    }
    return ids;
  }
  std::vector<int> EntriesListed() {
    std::vector<int> ids;
    for (const auto& entry : items().itemList) {
      ids.push_back(entry->CouponId);
    }
    return ids;
  }
};

TEST_F(PageRebuild, TheKingBugComesWithThePageItLivesOn) {
  garden->myBugData = {{4, 3, 0}, {6, 3, 1}};  // lane, hit points, page
  // The two flags stand for the two pages, counted from 0 elsewhere: (false, true) puts a king on
  // index 1, and (true, true) in the next test puts one on both.
  bugs().KingWormFound(false, true);
  EXPECT_THAT(BugsShown(), IsEmpty()) << "the king lives on page 2";
  ShowPage(1);
  // The match is exact, down to the leading space of an ordinary bug's name. The king has no entry
  // in myBugData and comes after the recorded bugs.
  EXPECT_THAT(BugsShown(), ElementsAre(" Bug [ID: 6, HP: 3]", "King Bug [ID: 0, HP: 1]"));
  ShowPage(0);
  EXPECT_THAT(BugsShown(), ElementsAre(" Bug [ID: 4, HP: 3]"));
  ShowPage(1);
  EXPECT_EQ(bugs().bugList.size(), 2U) << "one king bug, not one per visit";
}

TEST_F(PageRebuild, ThePageTwoKingBugIsGoneOnceKilledFromPageOne) {
  bugs().KingWormFound(true, true);
  ShowPage(1);
  // The removal names its page, so the king of page 0 must survive it. As no ordinary bugs are
  // recorded, the empty list at the end shows that the kill outlasts a rebuild and did not just
  // take the object off the screen.
  bugs().RemoveKingBug(1);
  ShowPage(0);
  ASSERT_EQ(bugs().bugList.size(), 1U);
  EXPECT_EQ(bugs().bugList.front()->bugType, BugType::King);
  ShowPage(1);
  EXPECT_THAT(BugsShown(), IsEmpty());
}

TEST_F(PageRebuild, ThePageChangeRebuildsTheCouponsAndTheListFromTheRecords) {
  CouponRecord(1, garden::CouponType::Dens, 250, 0);
  CouponRecord(2, garden::CouponType::Seed, 0, 1);
  CouponRecord(3, garden::CouponType::Hearts, 7, 0);
  ShowPage(0);
  EXPECT_THAT(CouponsShown(), ElementsAre(1, 3));
  EXPECT_THAT(EntriesListed(), ElementsAre(1, 3));
  ShowPage(0);
  EXPECT_THAT(EntriesListed(), ElementsAre(1, 3)) << "a redraw lists each coupon once";
  ShowPage(1);
  EXPECT_THAT(CouponsShown(), ElementsAre(2));
  EXPECT_THAT(EntriesListed(), ElementsAre(2));
  // Coupon 2 is a Seed coupon, so its entry shows this word instead of its value, 0.
  EXPECT_EQ(items().itemList.front()->text->text(), "Giftbox");
  // Page 0 needed two entries and page 1 takes one of them out of the pool again, which leaves 2 -
  // 1 = 1. Building a new entry instead of reusing one would leave 2.
  EXPECT_EQ(items().poolItem.size(), 1U) << "the entries of page 1 went back to the pool";
}

TEST_F(PageRebuild, PlantsAndAccessoriesFollowThePageAndLinkTheirTiles) {
  garden->myFlowerData.push_back({});
  garden->myFlowerData.back().byFlowerID = 1;
  garden->myFlowerData.back().dwSeedSN = kSeed1x1;
  garden->myFlowerData.back().byGardenPage = 1;
  garden->myFlowerData.back().byXPos = 3;
  garden->myFlowerData.back().byYPos = 6;
  garden->myAccessoriesData.push_back({});
  garden->myAccessoriesData.back().byFieldItemID = 4;
  garden->myAccessoriesData.back().dwItemSN = kAccessory1x1;
  garden->myAccessoriesData.back().byGardenPage = 0;
  garden->myAccessoriesData.back().byXPos = 8;
  garden->myAccessoriesData.back().byYPos = 5;
  ShowPage(0);
  EXPECT_EQ(field.plants->FindPlant(1), nullptr);
  // A 1x1 accessory links the tile one row past its recorded Y: (8, 5) is found at (8, 6). The
  // plant below is found at its own coordinates, (3, 6).
  EXPECT_EQ(TileAt(8, 6).linkItem, LinkItem::Accessory);
  ShowPage(1);
  EXPECT_NE(field.plants->FindPlant(1), nullptr);
  EXPECT_EQ(field.accessories->FindAccessory(4), nullptr);
  EXPECT_EQ(TileAt(8, 6).linkItem, LinkItem::Null) << "page 1's tiles carry nothing of page 0";
  EXPECT_EQ(TileAt(3, 6).linkItem, LinkItem::Plant);
}

// What the field shows, as text.
class OtherPageAnswers : public PageRebuild {
 protected:
  // Puts one object of each kind on page 0, the page on screen. The coupon needs separate calls
  // for its record, its field object and its list entry, because AddCoupon does not go through
  // ShowPage.
  OtherPageAnswers() {
    AddPlant(1, kSeed1x1, 3, 6);
    AddAccessory(4, kAccessory1x1, 8, 5);
    CouponRecord(1, garden::CouponType::Dens, 250, 0);
    coupons().AddCoupon(1, 0, 480, 353, 0, false);
    items().AddItemCollect(1, 0, 250, 0);
    bugs().AddGardenBug(5, 3, 0, false, false);
  }

  // Parent names hold the tile coordinates, so a moved plant or accessory changes the text even
  // though the lists keep their length.
  std::string Shown() {
    std::string text;
    for (const auto& plant : field.plants->plantList) {
      text += "plant " + plant->node().parent()->name() + "; ";
    }
    for (const auto& accessory : field.accessories->accessoriesList) {
      text += accessory->node().parent()->name() + "; ";
    }
    for (const int id : CouponsShown()) {
      text += "coupon " + std::to_string(id) + "; ";
    }
    for (const int id : EntriesListed()) {
      text += "entry " + std::to_string(id) + "; ";
    }
    for (const std::string& bug : BugsShown()) {
      text += bug + "; ";
    }
    // The totals and the answer count are included because a collected coupon can change them
    // without altering any list.
    text += "gains " + std::to_string(items().cDens) + "/" + std::to_string(items().cHearts) + "/" +
            std::to_string(items().cGiftbox) + ", answers " + std::to_string(items().collectCount);
    return text;
  }
};

struct OtherPageCase {
  const char* name;
  std::function<void()> answer;
};

TEST_F(OtherPageAnswers, LeaveThePageOnScreenAlone) {
  // Ids 1, 4 and 5 are on screen, so for the move and kill cases the page argument 1 is what must
  // stop the change. The cases share one field and one snapshot: a change that slips through also
  // fails the cases after it, and the first trace names the cause.
  const std::vector<OtherPageCase> cases = {
      {"sow",
       [this] { field.plants->PlantSeed(true, 2, kSeed1x1, 5, 6, 1, 1, 0, 5, 5, 5, 0, 0, 0); }},
      {"plant moved", [this] { field.plants->MovePlant(1, 5, 8, 1); }},
      {"accessory placed",
       [this] { field.accessories->AddAccessory(6, kAccessory1x1, 2, 5, 0, 0, 1); }},
      {"accessory moved", [this] { field.accessories->MoveAccessory(4, 10, 7, 1); }},
      {"coupon dropped",
       [this] {
         coupons().AddCoupon(2, 1, 480, 353, 1, true);
         items().AddItemCollect(2, 1, 7, 1);
       }},
      {"bug spawned", [this] { bugs().AddGardenBug(6, 3, 1, false, true); }},
      {"bug killed", [this] { bugs().RemoveBug(5, 1); }},
      {"coupon collected", [this] { items().ReceiveItem(garden::CouponType::Dens, 1, 500); }},
  };
  const std::string before = Shown();
  // Without this check, a snapshot that missed the objects could equal itself after each answer
  // and prove nothing.
  ASSERT_NE(before.find("Accessory [ID: 4, Item ID: 314, X: 8, Y: 5]"), std::string::npos);
  for (const OtherPageCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.answer();
    Frame();
    EXPECT_EQ(Shown(), before);
  }
  // Tile links are not part of Shown(), so they are checked here. (10, 8) is where the accessory
  // would be linked had it moved to (10, 7).
  EXPECT_EQ(TileAt(8, 6).linkItem, LinkItem::Accessory);
  EXPECT_EQ(TileAt(10, 8).linkItem, LinkItem::Null);
  EXPECT_THAT(messageBox.shown, IsEmpty()) << "no progress shown for another page";
}

}  // namespace
}  // namespace bloomlet::field
