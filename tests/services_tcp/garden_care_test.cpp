// How plants live on the care cycle, what the field takes, and how the
// garden store keeps gardens.

#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "services/garden_server/garden_care.h"
#include "services/garden_server/garden_cycle.h"
#include "services/garden_server/garden_field.h"
#include "services/store/database.h"
#include "services/store/garden_change_feed.h"
#include "services/store/garden_store.h"
#include "services/store/store.h"
#include "support/temp_folder.h"
#include "support/test_database.h"

namespace bloomlet::services {
namespace {

// Length of one care cycle in seconds. Multiplying a cycle number by it gives the time of that
// mark.
constexpr GardenSeconds kMark = 600;
// The subtraction rounds down to a whole mark, so offsets added to it are seconds into a cycle.
// Here the remainder is 0 and the cycle number is 3,000,000.
constexpr GardenSeconds kDay0 = 1'800'000'000 - 1'800'000'000 % kMark;  // a mark

// The mark at which a plant cared for at `at` first shows `state` below full.
std::int64_t FirstFallOf(std::uint8_t GardenFlower::*state, GardenSeconds at) {
  // The pointer to member chooses which state is watched, so water and dust share one search.
  // Cycles are applied one by one from the mark after the care, and the result is an absolute
  // cycle number. The loop has no upper bound: a state that never fell would hang the test.
  const GardenRules rules;
  GardenFlower flower = SownFlower(1, 401, 0, 5, 5, at, rules);
  for (std::int64_t cycle = CycleAt(at, rules) + 1;; ++cycle) {
    bool visible = false;
    ApplyCycle(flower, cycle, rules, &visible);
    if (flower.*state < kFullState) {
      return cycle;
    }
  }
}

TEST(GardenCareTest, StatesFirstFallWhenThePhonesRemindersFire) {
  // The phone reminds of water 71 minutes after the last 10-minute mark when
  // care came in its first five minutes, else 81; of dust always 81.
  struct Case {
    GardenSeconds intoTheCycle;
    std::int64_t waterMarks;  // after the last mark before the care
    std::int64_t dustMarks;
  };
  // Seven marks are 70 minutes and eight are 80, each one minute before the phone's reminder. 299
  // and 300 stand on either side of the five-minute limit, where only the water moves to the later
  // mark.
  for (const Case c : {Case{0, 7, 8}, Case{180, 7, 8}, Case{299, 7, 8}, Case{300, 8, 8},
                       Case{450, 8, 8}, Case{599, 8, 8}}) {
    SCOPED_TRACE(c.intoTheCycle);
    const std::int64_t last = kDay0 / kMark;
    EXPECT_EQ(FirstFallOf(&GardenFlower::byWaterState, kDay0 + c.intoTheCycle) - last,
              c.waterMarks);
    EXPECT_EQ(FirstFallOf(&GardenFlower::byCleanState, kDay0 + c.intoTheCycle) - last, c.dustMarks);
  }
}

TEST(GardenCareTest, AWellKeptPlantEarnsPointsAndGrowsAtItsNextCare) {
  GardenRules rules;
  // A small level makes the sums easy to follow: three well-kept marks at one point each.
  rules.growthPointsPerLevel = 3;
  GardenFlower flower = SownFlower(1, 401, 0, 5, 5, kDay0, rules);
  const std::int64_t start = CycleAt(kDay0, rules);
  EXPECT_EQ(GrowthPointsAt(flower, start + 2, rules), 2);
  // Two marks have earned 2 of the 3 points, so the plant is at level 1 after this care. The third
  // mark completes them, and the cleaning that follows turns them into level 2 with no points left
  // over.
  GiveCare(flower, Care::kWater, kDay0 + 2 * kMark + 10, rules);
  EXPECT_EQ(flower.byGrowthLevel, 1);
  GiveCare(flower, Care::kClean, kDay0 + 3 * kMark + 10, rules);
  EXPECT_EQ(flower.byGrowthLevel, 2);
  EXPECT_EQ(flower.byGrowthPoint, 0);
  // Nutrients 3 earn three a mark.
  GiveNutrients(flower, 3, kDay0 + 3 * kMark + 20, rules);
  // The count stood at 0 at mark 3, so one mark with nutrients gives 3.
  EXPECT_EQ(GrowthPointsAt(flower, start + 4, rules), 3);
  // A plant below the well-kept state earns nothing.
  CountGrowth(flower, start + 4, rules);
  flower.byWaterState = 2;
  EXPECT_EQ(GrowthPointsAt(flower, start + 9, rules), 3);
}

TEST(GardenCareTest, APlantLeftWithoutWaterDiesAndCanBeRevived) {
  GardenRules rules;
  // Five marks without water are enough here, which keeps the loop below short.
  rules.neglectCyclesToDeath = 5;
  GardenFlower flower = SownFlower(1, 401, 0, 5, 5, kDay0, rules);
  flower.byWaterState = 1;
  // Makes the last step of water fall due at the very next mark.
  flower.nextWaterDrop = CycleAt(kDay0, rules) + 1;
  std::int64_t cycle = CycleAt(kDay0, rules);
  bool visible = false;
  // The state drops to 0 at this mark, but the plant is not dead yet; only now do the marks of
  // neglect begin to count.
  EXPECT_TRUE(ApplyCycle(flower, ++cycle, rules, &visible));
  EXPECT_TRUE(visible);
  EXPECT_EQ(flower.byWaterState, 0);
  EXPECT_FALSE(IsDead(flower));
  while (!IsDead(flower)) {
    ApplyCycle(flower, ++cycle, rules, &visible);
  }
  // One mark for the water to run out and five of neglect: death comes at the sixth mark after the
  // start.
  EXPECT_EQ(cycle, CycleAt(kDay0, rules) + 1 + 5);
  EXPECT_EQ(flower.byVitamin, 0);
  EXPECT_FALSE(CycleChanges(flower, cycle + 100, rules));  // the dead change no more

  // Reviving takes a time in seconds, hence the multiplication. It lifts water, cleanness and
  // fertilizer to 1, not to full.
  Revive(flower, cycle * kMark, rules);
  EXPECT_EQ(flower.byWaterState, 1);
  EXPECT_EQ(flower.byCleanState, 1);
  EXPECT_EQ(flower.byFertilizerState, 1);
  EXPECT_FALSE(IsDead(flower));
}

TEST(GardenCareTest, ACycleListsOnlyThePlantsItChangesAndCatchesUpMarkByMark) {
  const GardenRules rules;
  CoupleGarden garden;
  garden.weddingSN = 5001;
  for (std::uint8_t id = 1; id <= 30; ++id) {
    // Cared for across an hour, so their states fall due at different marks.
    garden.state.myFlowerData.push_back(
        SownFlower(id, 401, 0, id % 20, 5, kDay0 + id * 120, rules));
  }
  const std::int64_t start = CycleAt(kDay0, rules);
  std::vector<CycleChange> one;
  // Covers the single mark start + 8. Some plants fall due there and others do not, as their care
  // was spread over six cycles.
  PlanCycle(garden, start + 7, start + 8, rules, one);
  EXPECT_GT(one.size(), 0u);
  EXPECT_LT(one.size(), 30u);
  // PlanCycle only lists what would change; the plants stay as they were until KeepCycle is
  // called.
  EXPECT_EQ(garden.state.myFlowerData[0].byWaterState, kFullState);  // planned, not applied

  CoupleGarden stepped = garden;
  for (std::int64_t mark = start; mark < start + 40; ++mark) {
    std::vector<CycleChange> changes;
    PlanCycle(stepped, mark, mark + 1, rules, changes);
    // KeepCycle receives nothing but the list, so the entries themselves lead back to the garden's
    // plants. The plant list must not be resized or replaced between planning and keeping.
    KeepCycle(changes);
  }
  std::vector<CycleChange> all;
  // One jump over 40 marks must leave the same plants as 40 single steps; a server that was down
  // for a while catches up this way.
  PlanCycle(garden, start, start + 40, rules, all);
  KeepCycle(all);
  EXPECT_EQ(garden.state.myFlowerData, stepped.state.myFlowerData);
}

// A restart in the middle of a mark applies it again to the gardens its
// first slices wrote: the plants' schedules make that change nothing.
TEST(GardenCareTest, AMarkAPlantAlreadyHadChangesNothing) {
  const GardenRules rules;
  CoupleGarden garden;
  garden.weddingSN = 5001;
  for (std::uint8_t id = 1; id <= 3; ++id) {
    garden.state.myFlowerData.push_back(
        SownFlower(id, 401, 0, static_cast<std::uint8_t>(2 * id), 5, kDay0 + 100 * id, rules));
  }
  const std::int64_t start = CycleAt(kDay0, rules);
  for (std::int64_t mark = start + 1; mark <= start + 200; ++mark) {
    std::vector<CycleChange> changes;
    PlanCycle(garden, mark - 1, mark, rules, changes);
    KeepCycle(changes);
    const GardenState after = garden.state;
    std::vector<CycleChange> again;
    // Plans the same mark again on a garden that already has it. The list must be empty at every
    // step, both while states are falling and after a plant has died.
    PlanCycle(garden, mark - 1, mark, rules, again);
    EXPECT_TRUE(again.empty()) << "mark " << mark - start << " applied twice";
    EXPECT_EQ(garden.state, after);
  }
  // Proves that 200 marks were long enough for the repeated marks to cover a dead plant as well.
  EXPECT_TRUE(IsDead(garden.state.myFlowerData[0]));
}

TEST(GardenFieldTest, TilesAndExpansionLevelsComeFromTheClientsLayout) {
  const GardenField field(nullptr, GardenLayout::Read(GardenLayout::DefaultFile()));
  struct Case {
    int x;
    int y;
    int level;
  };
  // Level 0 is open from the start, 1 to 3 need that many expansions, and -1 is not part of the
  // field. Rows 2 and 15 open at level 1, rows 1 and 16 at level 2, and columns 0 and 23 at level
  // 3; one step further out is -1.
  for (const Case c :
       {Case{2, 3, 0}, Case{21, 14, 0}, Case{3, 5, 0}, Case{20, 12, 0}, Case{5, 2, 1},
        Case{5, 15, 1}, Case{5, 1, 2}, Case{5, 16, 2}, Case{0, 5, 3}, Case{23, 16, 3},
        Case{24, 5, -1}, Case{5, 0, -1}, Case{5, 17, -1}, Case{-1, 5, -1}}) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(field.TileLevel(c.x, c.y), c.level);
  }
}

TEST(GardenFieldTest, ALayoutThatIsMissingOrEmptyStopsTheStartWithItsName) {
  // EXPECT_THROW alone would not let the message be examined, and the message has to name the
  // missing path.
  try {
    GardenLayout::Read("/nonexistent/Grids/couple_garden.csv");
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("/nonexistent/Grids/couple_garden.csv"),
              std::string::npos);
  }
  // The only row has a word where x should be, so it yields no tile, and a layout without tiles is
  // an error.
  EXPECT_THROW(GardenLayout::FromText("x,y,invisible,enable,expansion\nfoo,1,no,yes,0\n", "t"),
               std::runtime_error);
  // The three rows differ in one respect each: a normal tile at level 2, an invisible one, and one
  // at x 30, beyond the default field's last column, which does not stop the read.
  const GardenLayout layout = GardenLayout::FromText(
      "x,y,invisible,enable,expansion\n4,5,no,yes,2\n6,5,yes,yes,0\n30,5,no,yes,0\n", "t");
  EXPECT_EQ(layout.Level(4, 5), 2);
  EXPECT_EQ(layout.Level(6, 5), -1);  // never shown
  EXPECT_EQ(layout.Level(5, 5), -1);  // not laid out
}

TEST(GardenFieldTest, FootprintsOfPlantsAndAccessoriesDoNotOverlap) {
  const GardenField field(nullptr, GardenLayout::Read(GardenLayout::DefaultFile()));  // 1 x 1
  GardenState garden;
  garden.myFlowerData = {SownFlower(1, 401, 0, 6, 7, kDay0, {})};
  // An accessory is stored by its top, so with y 4 and height 1 it occupies row 5. The checks
  // below find row 5 covered and row 4 free.
  garden.myAccessoriesData = {{1, 311, 0, 9, 4}};  // height 1: stands on row 5
  const Footprint square{2, 2};
  using Room = GardenField::Room;
  // A 2 x 2 square at 5, 6 takes columns 5 and 6 and rows 6 and 7, and so meets the plant at 6, 7.
  // Moved one column left it takes 4 and 5 and misses it.
  EXPECT_EQ(field.Check(garden, 0, 5, 6, square), Room::kCovered);
  EXPECT_EQ(field.Check(garden, 0, 4, 6, square), Room::kFree);
  EXPECT_EQ(field.Check(garden, 1, 5, 6, square), Room::kFree);     // another page
  // The last argument is the id of a plant to leave out, so that a plant being moved is not
  // blocked by its own old place.
  EXPECT_EQ(field.Check(garden, 0, 5, 6, square, 1), Room::kFree);  // the plant moving
  EXPECT_EQ(field.Check(garden, 0, 9, 5, {}), Room::kCovered);
  EXPECT_EQ(field.Check(garden, 0, 9, 4, {}), Room::kFree);
  // The corner 21, 14 is open at level 0, but the square also needs 22 and 15. Every tile of the
  // footprint must be open, not only the first.
  EXPECT_EQ(field.Check(garden, 0, 21, 14, square), Room::kOffTheField);
  garden.byExpandLevel = 3;
  EXPECT_EQ(field.Check(garden, 0, 22, 15, square), Room::kFree);
}

TEST(GardenFieldTest, FreeIdsStartAtOneAndRunOut) {
  EXPECT_EQ(FreeObjectId(std::vector<std::uint8_t>{}), 1);
  EXPECT_EQ(FreeObjectId(std::vector<std::uint8_t>{1, 2, 4}), 3);
  std::vector<std::uint8_t> all;
  // Counts in an int: a std::uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int id = 1; id <= 255; ++id) {
    all.push_back(static_cast<std::uint8_t>(id));
  }
  // Ids run from 1 to 255, so 0 is free to mean that none is left; callers must check for it
  // before using the result.
  EXPECT_EQ(FreeObjectId(all), 0);
}

// A garden store on each backend, beside the services' tables.
class GardenStoreTest : public ::testing::TestWithParam<bloomlet::testing::Backend> {
 protected:
  GardenStoreTest() {
    StoreOptions options;
    options.path = Path();
    // Opened only to create its tables; it closes again at the end of the constructor, before a
    // test opens its garden store.
    Store accounts(options);  // the services' tables the garden store lives beside
  }
  const std::string& Path() const { return database_.Locator(); }
  // A connection of its own. It sees committed data only, which lets tests look past the garden
  // store under test.
  std::unique_ptr<Database> Raw() const { return OpenDatabase(Path()); }

  // Builds equal values on every call, so a test can store one copy and compare with another. The
  // ids have gaps, 1 and 7 for plants and 3 and 9 for coupons, so an id cannot pass for a
  // position.
  static GardenState AGarden() {
    GardenState garden;
    garden.dwWaterCount = 12;
    garden.mySeed = {{401, 3}};
    garden.myFlowerData = {SownFlower(1, 401, 0, 5, 5, kDay0, {}),
                           SownFlower(7, 408, 1, 8, 9, kDay0, {})};
    garden.myCouponData = {{3, 0, 279, 258, 0, 250, 0, 0, 0}, {9, 1, 343, 162, 2, 0, 20003, 1, 7}};
    return garden;
  }

  const bloomlet::testing::TestDatabase database_{GetParam()};
};
// Each TEST_P below runs once for every backend listed here, so what it expects must hold on both.
INSTANTIATE_TEST_SUITE_P(Backends, GardenStoreTest,
                         ::testing::Values(bloomlet::testing::Backend::kSqlite,
                                           bloomlet::testing::Backend::kPostgres),
                         bloomlet::testing::BackendNamer());

TEST_P(GardenStoreTest, AGardenIsADocumentAndOneRowPerPlantAndPerCoupon) {
  GardenStore store(Path());
  EXPECT_FALSE(store.Load(5001));
  store.Replace(5001, AGarden());
  EXPECT_EQ(store.Load(5001), AGarden());

  const std::unique_ptr<Database> db = Raw();
  Statement rows = db->Prepare("SELECT COUNT(*) FROM garden_flowers WHERE wedding_sn = 5001");
  ASSERT_TRUE(rows.Step());
  EXPECT_EQ(rows.Int(0), 2);
  Statement document = db->Prepare("SELECT document FROM gardens WHERE wedding_sn = 5001");
  ASSERT_TRUE(document.Step());
  // The stored document leaves plants and coupons out. They live in their own rows, and Load puts
  // the two parts together again.
  const std::optional<GardenState> inside = GardenState::FromJson(document.Text(0), nullptr);
  EXPECT_EQ(inside->myFlowerData.size(), 0u);
  EXPECT_EQ(inside->myCouponData.size(), 0u);
  EXPECT_EQ(store.Coupon(5001, 9), AGarden().myCouponData[1]);
  EXPECT_FALSE(store.Coupon(5001, 4));
  // Coupon 9 exists, but in another couple's garden: the lookup needs both the wedding and the id
  // to match.
  EXPECT_FALSE(store.Coupon(5002, 9));
}

// Rows come back in the order they were first written, not by their ids.
TEST_P(GardenStoreTest, PlantsAndCouponsKeepTheirOrder) {
  GardenStore store(Path());
  GardenState garden = AGarden();
  // Puts id 7 before id 1, so that reading the rows by id would give a different order and fail.
  std::swap(garden.myFlowerData[0], garden.myFlowerData[1]);
  std::swap(garden.myCouponData[0], garden.myCouponData[1]);
  store.Replace(5001, garden);
  {
    GardenStore::Batch batch(store);
    // Id 2 is new and goes to the end, although it lies between the two ids already stored.
    batch.PutFlower(5001, SownFlower(2, 401, 0, 9, 9, kDay0, {}));
    GardenFlower watered = garden.myFlowerData[0];
    watered.byWaterState = 3;
    // Writing a plant that already has a row updates it where it is and does not move it to the
    // end.
    batch.PutFlower(5001, watered);
    batch.Commit();
  }
  garden.myFlowerData[0].byWaterState = 3;
  garden.myFlowerData.push_back(SownFlower(2, 401, 0, 9, 9, kDay0, {}));
  EXPECT_EQ(store.Load(5001), garden);
}

TEST_P(GardenStoreTest, ABatchWritesOnlyWhatItNamesAndNothingWithoutItsCommit) {
  GardenStore store(Path());
  store.Replace(5001, AGarden());
  GardenState changed = AGarden();
  changed.myFlowerData[1].byWaterState = 2;
  changed.dwWaterCount = 1;
  {
    // The batch goes out of scope without Commit, so its three writes are undone together.
    GardenStore::Batch batch(store);
    batch.PutFlower(5001, changed.myFlowerData[1]);
    batch.PutDocument(5001, changed);
    batch.RemoveFlower(5001, 1);
  }  // dropped
  EXPECT_EQ(store.Load(5001), AGarden());
  {
    GardenStore::Batch batch(store);
    // The counter in `changed` also differs, but only the plant is handed to this batch; the water
    // count read back is still 12.
    batch.PutFlower(5001, changed.myFlowerData[1]);
    batch.SetCycleDone(42);
    batch.Commit();
  }
  GardenState expected = AGarden();
  expected.myFlowerData[1].byWaterState = 2;  // the document was not named
  EXPECT_EQ(store.Load(5001), expected);
  // Read through a new store, so the value must come from the database and not from the first
  // store's memory.
  EXPECT_EQ(GardenStore(Path()).CycleDone(), 42);
}

// What a care cycle mark writes: committed without waiting for the disk, but
// seen by every reader at once; in a group it stays the group's.
TEST_P(GardenStoreTest, AnUnsyncedBatchIsCommittedAndInAGroupWaitsForTheGroup) {
  GardenStore store(Path());
  // Stored in falling order, so the sorted list from Couples cannot simply be the order of
  // writing.
  store.Replace(5002, AGarden());
  store.Replace(5001, AGarden());
  EXPECT_EQ(store.Couples(), (std::vector<std::uint32_t>{5001, 5002}));
  GardenFlower dry = AGarden().myFlowerData[0];
  dry.byWaterState = 1;
  {
    GardenStore::Batch batch(store, GardenStore::Batch::Sync::kNoWait);
    batch.PutFlowerStates(5001, dry);
    batch.SetCycleDone(7);
    batch.Commit();
  }
  GardenStore reader(Path());
  EXPECT_EQ(reader.Load(5001)->myFlowerData[0], dry);
  EXPECT_EQ(reader.CycleDone(), 7);

  store.BeginGroup();
  {
    GardenStore::Batch batch(store, GardenStore::Batch::Sync::kNoWait);
    batch.SetCycleDone(8);
    batch.Commit();
  }
  // The batch inside the group has committed, yet another store still reads 7. Its writes become
  // visible when CommitGroup runs.
  EXPECT_EQ(reader.CycleDone(), 7);
  store.CommitGroup();
  EXPECT_EQ(reader.CycleDone(), 8);
}

// One transaction holds the group; a dropped batch takes back only its own
// writes, and a counters write over a document that is not one falls back
// to the whole garden without failing the group.
TEST_P(GardenStoreTest, AGroupKeepsTheBatchesThatCommittedAndOnlyThose) {
  GardenStore store(Path());
  store.Replace(5001, AGarden());
  store.Replace(5002, AGarden());
  // Spoils one document so that its counters cannot be changed in place.
  Raw()->Execute("UPDATE gardens SET document = 'not a garden' WHERE wedding_sn = 5002");
  GardenState counted = AGarden();
  counted.dwWaterCount = 3;
  store.BeginGroup();
  {
    GardenStore::Batch batch(store);
    batch.PutCounters(5001, counted);
    batch.Commit();
  }
  {
    GardenStore::Batch batch(store);
    // Removes a plant and a coupon that must still be there at the end: this batch is dropped
    // while the group around it stays open.
    batch.RemoveFlower(5001, 1);
    batch.RemoveCoupon(5001, 3);
  }  // dropped
  {
    GardenStore::Batch batch(store);
    // The in-place change cannot work on this text, so the whole of `counted` is written instead.
    // The failed attempt must not spoil the open transaction, or the first batch would be lost
    // with it.
    batch.PutCounters(5002, counted);
    batch.Commit();
  }
  const std::unique_ptr<Database> reader = Raw();
  Statement before = reader->Prepare("SELECT document FROM gardens WHERE wedding_sn = 5001");
  ASSERT_TRUE(before.Step());
  // Read on a separate connection while the group is open, so it must still show 12 and not the 3
  // already written by the first batch.
  EXPECT_EQ(GardenState::FromJson(before.Text(0), nullptr)->dwWaterCount, 12u)
      << "seen before the commit";
  store.CommitGroup();
  EXPECT_EQ(GardenStore(Path()).Load(5001), counted);
  // Equal to `counted` as a whole, which shows that the fallback replaced the broken document and
  // not only the counter.
  EXPECT_EQ(GardenStore(Path()).Load(5002), counted);
}

TEST_P(GardenStoreTest, AnOlderDocumentWithItsPlantsAndCouponsInsideMovesThemToRows) {
  {
    GardenStore create(Path());  // its tables
  }
  // Writes the row by hand with plants and coupons still inside the document; Replace would have
  // put them into rows.
  Raw()
      ->Prepare(
          "INSERT INTO gardens(wedding_sn, version, document, updated_at) VALUES (?, 3, ?, 0)")
      .Bind(1, 5001)
      .Bind(2, AGarden().ToJson())
      .Run();
  GardenStore store(Path());
  EXPECT_EQ(store.Load(5001), AGarden());
  const std::unique_ptr<Database> db = Raw();
  Statement rows = db->Prepare(
      "SELECT (SELECT COUNT(*) FROM garden_flowers), (SELECT COUNT(*) FROM garden_coupons)");
  ASSERT_TRUE(rows.Step());
  EXPECT_EQ(rows.Int(0), 2);
  EXPECT_EQ(rows.Int(1), 2);
  // Loaded a second time after the move, to show that nothing is lost or doubled once the plants
  // and coupons are in rows.
  EXPECT_EQ(store.Load(5001), AGarden());
}

TEST_P(GardenStoreTest, GardensLeftHeldByAStoppedServerAreReleasedWithTheMarksTheyHad) {
  GardenStore store(Path());
  GardenState held = AGarden();
  held.cycleResident = true;
  held.lastTickAt = 600;
  store.Replace(5001, held);
  GardenState released = AGarden();
  released.lastTickAt = 9000;
  store.Replace(5002, released);
  held.lastTickAt = 7000;
  store.Replace(5003, held);
  // The mark given acts as a lower bound for gardens still held: 600 is raised to 6000 while 7000
  // stays. A garden that was not held keeps its 9000 and is not touched.
  store.ReleaseHeldGardens(6000);
  EXPECT_FALSE(store.Load(5001)->cycleResident);
  EXPECT_EQ(store.Load(5001)->lastTickAt, 6000);
  EXPECT_EQ(store.Load(5002)->lastTickAt, 9000);
  EXPECT_FALSE(store.Load(5003)->cycleResident);
  EXPECT_EQ(store.Load(5003)->lastTickAt, 7000);
}

TEST_P(GardenStoreTest, EveryCommittedChangeRaisesTheVersionOnce) {
  GardenStore store(Path());
  // A garden that was never stored has version 0, so any stored garden can be told from it.
  EXPECT_EQ(store.Version(5001), 0);
  store.Replace(5001, AGarden());
  const std::int64_t first = store.Version(5001);
  EXPECT_GT(first, 0);
  struct Case {
    const char* name;
    std::function<void(GardenStore::Batch&)> write;
  };
  GardenState counted = AGarden();
  counted.dwWaterCount = 2;
  const Case cases[] = {
      {"a plant",
       [](GardenStore::Batch& b) { b.PutFlowerStates(5001, AGarden().myFlowerData[0]); }},
      {"a coupon gone", [](GardenStore::Batch& b) { b.RemoveCoupon(5001, 3); }},
      {"counters and a plant",
       [&](GardenStore::Batch& b) {
         b.PutCounters(5001, counted);
         b.PutFlower(5001, AGarden().myFlowerData[1]);
       }},
      {"the document and couple points",
       [](GardenStore::Batch& b) {
         b.PutDocument(5001, AGarden());
         b.AddCouplePoints(5001, 3);
       }},
  };
  std::int64_t expected = first;
  for (const Case& c : cases) {
    {
      // Every case runs twice. The first batch is dropped at the closing brace and must leave the
      // version alone; the second commits the same writes and raises it by exactly one.
      GardenStore::Batch dropped(store);
      c.write(dropped);
    }
    EXPECT_EQ(store.Version(5001), expected) << c.name << " (dropped)";
    GardenStore::Batch batch(store);
    c.write(batch);
    batch.Commit();
    EXPECT_EQ(store.Version(5001), ++expected) << c.name;
  }
}

// Wallets, couple points, gifts, the purchase ledger and the bank book: the
// conditional and capped updates hold on both databases.
TEST_P(GardenStoreTest, WalletsAndLedgersChangeOnlyAsFarAsTheyMay) {
  StoreOptions options;
  options.path = Path();
  options.hashIterations = 1000;
  Store accounts(options);
  const auto add = [&accounts](const char* name, Gender gender, std::uint32_t den) {
    NewAccount request;
    request.account.userName = name;
    request.account.gameName = name;
    request.account.gender = gender;
    request.account.wallet = Wallet{den, 50, 5};
    request.password = "pw";
    return accounts.Accounts().Create(request);
  };
  const std::uint32_t romeo = add("romeo", Gender::Male, 100);
  // Juliet starts 295 below the largest DWORD, so the 1,000 added later must be cut off at
  // 4,294,967,295 and not wrap round. The couple's points start at the same height.
  const std::uint32_t juliet = add("juliet", Gender::Female, 4294967000u);
  const std::uint32_t wedding = accounts.Accounts().CreateCouple(romeo, juliet, 1, 4294967000u);
  GardenStore store(Path());
  store.Replace(wedding, AGarden());
  GardenPurchase purchase;
  purchase.userSN = romeo;
  purchase.dwItemSN = 401;
  purchase.count = 1;
  purchase.price = 60;
  purchase.spent = Wallet{60, 0, 5};
  {
    GardenStore::Batch batch(store);
    batch.PutPurchase(wedding, purchase);
    // Pays both partners. Romeo goes from 100 to 40 by the purchase and then to 1,040, while his 5
    // event cash is spent; Juliet stops at the cap.
    batch.AddCoupleDens(wedding, 1000);
    batch.AddCouplePoints(wedding, 1000);
    batch.PutGift(wedding, {juliet, 20003, 7, 2});
    batch.PutBankEntry(wedding, {romeo, GardenBankEntry::kDeposit, 10, 10, 100});
    batch.PutBankEntry(wedding, {juliet, GardenBankEntry::kWithdrawal, 4, 6, 200});
    batch.Commit();
  }
  EXPECT_EQ(store.WalletOf(romeo), (Wallet{1040, 50, 0}));
  EXPECT_EQ(store.WalletOf(juliet), (Wallet{4294967295u, 50, 5})) << "capped";
  EXPECT_EQ(accounts.Accounts().FindCouple(wedding)->coupleExp, 4294967295u);
  EXPECT_FALSE(store.WalletOf(9999));
  EXPECT_EQ(store.Purchases(wedding), std::vector<GardenPurchase>{purchase});
  EXPECT_EQ(store.Gifts(wedding), (std::vector<GardenGift>{{juliet, 20003, 7, 2}}));
  // The arguments after the wedding are how many entries to pass over and how many to return,
  // counted from the newest. The withdrawal was written last and so comes first.
  EXPECT_EQ(store.BankHistory(wedding, 0, 1),
            (std::vector<GardenBankEntry>{{juliet, GardenBankEntry::kWithdrawal, 4, 6, 200}}));
  EXPECT_EQ(store.BankHistory(wedding, 1, 5),
            (std::vector<GardenBankEntry>{{romeo, GardenBankEntry::kDeposit, 10, 10, 100}}));

  struct Refused {
    const char* name;
    std::function<void(GardenStore::Batch&)> write;
  };
  const Refused refused[] = {
      {"a purchase the wallet cannot pay",
       [&](GardenStore::Batch& b) {
         GardenPurchase dear = purchase;
         // One more than the 50 cash Romeo has. His Dens do not make up for it: each currency must
         // cover its own part.
         dear.spent = Wallet{0, 51, 0};
         b.PutPurchase(wedding, dear);
       }},
      {"taking more than there is",
       [&](GardenStore::Batch& b) {
         // One Den more than his 1,040.
         b.MoveWallet({romeo, -1041, 0});
       }},
      {"giving past a DWORD",
       [&](GardenStore::Batch& b) {
         // Juliet is already at the cap. A single transfer past it is an error, whereas
         // AddCoupleDens quietly stops at the limit.
         b.MoveWallet({juliet, 1, 0});
       }},
      {"an unknown account",
       [&](GardenStore::Batch& b) {
         b.MoveWallet({9999, 1, 0});
       }},
  };
  for (const Refused& r : refused) {
    GardenStore::Batch batch(store);
    // A valid write made before the refused one. The exception leaves the batch uncommitted, so
    // this gift must vanish too, and the count of gifts below stays at 1.
    batch.PutGift(wedding, {romeo, 1, 1, 1});
    EXPECT_THROW(r.write(batch), StoreError) << r.name;
  }
  EXPECT_EQ(store.WalletOf(romeo), (Wallet{1040, 50, 0}));
  EXPECT_EQ(store.Purchases(wedding).size(), 1u);
  EXPECT_EQ(store.Gifts(wedding).size(), 1u);
  {
    GardenStore::Batch batch(store);
    // Takes exactly what is there, which is allowed, and adds 7 cash in the same move.
    batch.MoveWallet({romeo, -1040, 7});
    batch.Commit();
  }
  EXPECT_EQ(store.WalletOf(romeo), (Wallet{0, 57, 0}));
}

// Two garden stores stand for two garden servers on one PostgreSQL.
class SharedGardenStoreTest : public ::testing::Test {
 protected:
  SharedGardenStoreTest() {
    StoreOptions options;
    options.path = Path();
    Store accounts(options);
  }
  const std::string& Path() const { return database_.Locator(); }

  // The notices that arrive within `wait`.
  static std::vector<std::string> NoticesWithin(GardenChangeFeed& feed,
                                                std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::vector<std::string> notices;
    while (notices.empty() && std::chrono::steady_clock::now() < deadline) {
      pollfd entry{feed.Socket(), POLLIN, 0};
      // Waits at most 20 ms at a time, so the deadline is checked often even when the socket stays
      // quiet.
      poll(&entry, 1, 20);
      notices = feed.Take();
    }
    return notices;
  }

  const bloomlet::testing::TestDatabase database_{bloomlet::testing::Backend::kPostgres};
};

TEST_F(SharedGardenStoreTest, TwoServersHoldACoupleOneAfterTheOther) {
  GardenStore first(Path());
  GardenStore second(Path());
  first.BeginGroup();
  EXPECT_TRUE(first.TryLockCouple(5001));
  EXPECT_TRUE(first.TryLockCouple(5001)) << "its own lock again";
  second.BeginGroup();
  // Answers at once instead of waiting for the first server, so a caller has to handle a refusal.
  EXPECT_FALSE(second.TryLockCouple(5001));
  EXPECT_TRUE(second.TryLockCouple(5002)) << "another couple is free";
  EXPECT_FALSE(first.TryLockCouple(5002));
  first.CommitGroup();
  // The earlier refusal did not harm the second store's group: it can still take the lock once the
  // first has committed.
  EXPECT_TRUE(second.TryLockCouple(5001)) << "released with the commit";
  second.CommitGroup();
  // A lock lasts as long as its group's transaction, so asking for one without a group is an error
  // and not merely false.
  EXPECT_THROW(second.TryLockCouple(5001), StoreError) << "outside a group";
}

TEST_F(SharedGardenStoreTest, NoticesArriveOnlyOnceTheirGroupCommits) {
  // Opened before anything is announced, so that the feed is already listening when the notice
  // goes out.
  GardenChangeFeed feed(Path());
  GardenStore store(Path());
  store.BeginGroup();
  store.Announce("5001 7");
  // The silence while the group is open matters: a server told too early would read the garden as
  // it was before the change.
  EXPECT_TRUE(NoticesWithin(feed, std::chrono::milliseconds(200)).empty());
  store.CommitGroup();
  EXPECT_EQ(NoticesWithin(feed, std::chrono::seconds(10)), std::vector<std::string>{"5001 7"});
}

TEST_F(SharedGardenStoreTest, ADroppedGroupSendsNothing) {
  GardenChangeFeed feed(Path());
  {
    // Destroyed at the end of this block with its group still open, which discards the notice
    // along with the group.
    GardenStore store(Path());
    store.BeginGroup();
    store.Announce("5001 8");
  }
  GardenStore other(Path());
  other.BeginGroup();
  // Serves as a marker. Had the dropped notice been sent, it would have gone out before this one,
  // so receiving only "5002 1" shows it was not, without waiting out a long silence.
  other.Announce("5002 1");
  other.CommitGroup();
  EXPECT_EQ(NoticesWithin(feed, std::chrono::seconds(10)), std::vector<std::string>{"5002 1"});
}

}  // namespace
}  // namespace bloomlet::services
