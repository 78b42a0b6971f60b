/*
 * Checks the content of the shipped tables rather than the code that reads them. The tables are
 * loaded once into a shared, read-only object, and the tests then compare the records with the raw
 * rows, with SNs the game relies on, and with each other. Several tests cross from one table to
 * another, for instance from recipes and bank rewards to the catalogues. An edit to a data file
 * can therefore fail here without any code having changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/log_capture.h"
#include "data/catalogue_rules.h"
#include "data/game_tables.h"
#include "data/table_paths.h"
#include "fake_resources.h"

namespace bloomlet::data {
namespace {

// The shipped tables, read once for all the checks below.
class ShippedTables : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The log capture ends with this function, so
  // lines above Info level are copied into loadErrors_ for a later test to report.
  static void SetUpTestSuite() {
    LogCapture log;
    tables_ = new GameTables(LoadGameTables(ShippedLoader()));
    for (const LogCapture::Line& line : log.Lines()) {
      if (line.level != LogLevel::Info) {
        loadErrors_.push_back(line.text);
      }
    }
  }
  static void TearDownTestSuite() {
    // Frees what the setup allocated; the suite owns the tables through a plain pointer because
    // they must last across the separate fixture objects.
    delete tables_;
    tables_ = nullptr;
  }

  static const GameTables& tables() { return *tables_; }
  static const CatalogueSet& catalogues() { return tables_->catalogues; }

  static GameTables* tables_;
  static std::vector<std::string> loadErrors_;
};

// Static members need a definition outside the class. The pointer is null until the suite setup
// has run, so tables() may be called only from within the tests.
GameTables* ShippedTables::tables_ = nullptr;
std::vector<std::string> ShippedTables::loadErrors_;

// Searches one given array, so a check can insist on the couple or the secret half of a catalogue.
// The catalogue's own lookup by SN does not name the half.
template <typename Record>
bool Holds(const std::vector<Record>& records, int SN) {
  return std::any_of(records.begin(), records.end(),
                     [SN](const Record& record) { return record.SN == SN; });
}

// Data rows of a shipped table: every row after the heading row.
std::size_t DataRows(const std::string& path) {
  const std::vector<CSVRow> rows = CSVReader::Read(path, ShippedLoader());
  // The guard matters because size() is unsigned: 0 - 1 would wrap to a huge count.
  return rows.empty() ? 0 : rows.size() - 1;
}

TEST_F(ShippedTables, LoadWithoutAnyErrorLine) {
  EXPECT_EQ(loadErrors_, std::vector<std::string>{});
}

TEST_F(ShippedTables, EveryCatalogueRowBecomesARecord) {
  const CatalogueSet& c = catalogues();
  // Comparing the sum with the row count shows that no row was dropped and none was stored in both
  // halves at the expense of another.
  EXPECT_EQ(c.plants.plantCSVData.size() + c.plants.sgPlantCSVData.size(),
            DataRows(kPlantTablePath));
  EXPECT_EQ(c.items.itemCSVData.size() + c.items.sgItemCSVData.size(), DataRows(kItemTablePath));
  EXPECT_EQ(c.accessories.accessoriesCSVData.size() + c.accessories.sgAccessoriesCSVData.size(),
            DataRows(kAccessoriesTablePath));
  // Mandrake goods (228 to 237) stay in the table but never load.
  EXPECT_EQ(c.management.managementCSVData.size() + 10, DataRows(kManagementTablePath));
  // Both ends are included, which makes the ten goods added to the count above.
  for (int SN = 228; SN <= 237; ++SN) {
    EXPECT_EQ(c.management.GetManagementCSVData(SN), nullptr) << SN;
  }
}

TEST_F(ShippedTables, TheSecondLineIsAHeadingRow) {
  for (const char* path : {kPlantTablePath, kItemTablePath, kAccessoriesTablePath,
                           kManagementTablePath, kLanguageTablePath, kAvatarTablePath,
                           kGardenBankMissionTablePath, kGardenBankRewardTablePath}) {
    const std::vector<CSVRow> rows = CSVReader::Read(path, ShippedLoader());
    ASSERT_FALSE(rows.empty()) << path;
    EXPECT_EQ(rows[0].line(), 2) << path;
    const std::vector<std::string> columns = rows[0].Columns();
    ASSERT_FALSE(columns.empty());
    EXPECT_TRUE(rows[0].Find(columns[0])->IsText()) << path;
  }
  // Tables read from their first row have none.
  for (const char* path : {kGardenRechargeTablePath, kSecretMixTablePath, kGardenRatingTablePath,
                           kCoupleRatingTablePath}) {
    const std::vector<CSVRow> rows = CSVReader::Read(path, ShippedLoader());
    ASSERT_FALSE(rows.empty()) << path;
    // A heading row added to one of these tables would be taken for data, so the first cell has to
    // be a number.
    EXPECT_TRUE(rows[0].Find(rows[0].Columns()[0])->IsInteger()) << path;
  }
}

TEST_F(ShippedTables, EveryRoleSNHasItsKind) {
  const CatalogueSet& c = catalogues();
  // SNs are unique only within a catalogue: 99 is expected among the management goods and again
  // among the secret items below. A lookup needs the right catalogue as well as the number.
  const std::vector<int> management = {12, 13, 14, 15, 92, 93, 94, 95, 99, 371, 372, 373, 374};
  for (const int SN : management) {
    EXPECT_NE(c.management.GetManagementCSVData(SN), nullptr) << SN;
  }
  const std::vector<int> coupleItems = {68,  69,  70,  119, 214, 238, 239, 288, 292,
                                        294, 304, 305, 306, 367, 368, 369, 370, 495};
  for (const int SN : coupleItems) {
    EXPECT_TRUE(Holds(c.items.itemCSVData, SN)) << SN;
  }
  EXPECT_TRUE(Holds(c.items.sgItemCSVData, 99));
  for (const int SN : {96, 97, 98}) {
    EXPECT_TRUE(Holds(c.plants.sgPlantCSVData, SN)) << SN;
  }
  for (const int SN : {270, 444}) {
    EXPECT_TRUE(Holds(c.plants.plantCSVData, SN)) << SN;
  }
  // Present but not for sale, so it must stay in the table although no shop check would miss it.
  EXPECT_FALSE(c.plants.GetPlantCSVData(270)->purchasable);
  for (const int SN : {329, 330}) {
    EXPECT_TRUE(Holds(c.accessories.accessoriesCSVData, SN)) << SN;
  }
  for (int SN = 87; SN <= 91; ++SN) {
    EXPECT_TRUE(Holds(c.accessories.sgAccessoriesCSVData, SN)) << SN;
  }
  for (const int SN : {1998, 1999, 16097, 6929}) {
    // "Undefined" is the name to expect for an SN without an avatar row, hence the comparison with
    // it instead of with an empty text.
    EXPECT_NE(tables().avatars.GetAvatarName(SN), "Undefined") << SN;
  }
  // The rating-bound backgrounds, bought with Cash.
  for (const int SN : {368, 369, 370}) {
    EXPECT_EQ(c.items.GetItemCSVData(SN)->salesType, ItemSalesType::CASH) << SN;
  }
  EXPECT_EQ(c.items.GetItemCSVData(288)->salesType, ItemSalesType::HIDDEN);
}

TEST_F(ShippedTables, OffersEveryKindOfGood) {
  const CatalogueSet& c = catalogues();
  // Collects the distinct width and height pairs, since the check needs at least one seed of each
  // size, whatever other sizes exist.
  std::set<std::pair<int, int>> seedSizes;
  for (const PlantCSVData& seed : c.plants.plantCSVData) {
    seedSizes.insert({seed.width, seed.height});
    EXPECT_LE(seed.SN, 444) << "seeds above 444 are dropped at garden load";
  }
  EXPECT_TRUE(seedSizes.count({1, 1}) && seedSizes.count({2, 2}));
  // The conditional below picks one of these two variables and sets it, so each accessory marks
  // exactly one flag.
  bool still = false;
  bool animated = false;
  std::set<int> heights;
  for (const AccessoriesCSVData& accessory : c.accessories.accessoriesCSVData) {
    (accessory.frame == 0 ? still : animated) = true;
    heights.insert(accessory.height);
  }
  EXPECT_TRUE(still && animated);
  EXPECT_TRUE(heights.count(1) && heights.count(2));
  std::set<ItemSalesType> itemTypes;
  for (const ItemCSVData& item : c.items.itemCSVData) {
    itemTypes.insert(item.salesType);
  }
  // Five distinct values mean that every sales type occurs on at least one couple item.
  EXPECT_EQ(itemTypes.size(), 5U);
}

TEST_F(ShippedTables, NamesAreWrittenInTheirDisplayForm) {
  for (const char* path :
       {kPlantTablePath, kItemTablePath, kAccessoriesTablePath, kManagementTablePath}) {
    const std::vector<CSVRow> rows = CSVReader::Read(path, ShippedLoader());
    // Starts at 1 to pass over the heading row, whose cells are not names.
    for (std::size_t i = 1; i < rows.size(); ++i) {
      const std::string name = rows[i].Find("name")->text();
      // A name has to come out of the function unchanged. "One-Touch Care" would fail, because the
      // letter after a hyphen is lowered and gives "One-touch Care".
      EXPECT_EQ(UppercaseString(name), name) << path;
    }
  }
}

TEST_F(ShippedTables, EveryGoodHasADescription) {
  const CatalogueSet& c = catalogues();
  std::vector<std::string> fileNames;
  // Generic because the catalogues use different record types that have fileName in common. The
  // texts are keyed by that name, so it is what each good needs an entry for.
  const auto collect = [&fileNames](const auto& records) {
    for (const auto& record : records) {
      fileNames.push_back(record.fileName);
    }
  };
  collect(c.plants.plantCSVData);
  collect(c.plants.sgPlantCSVData);
  collect(c.items.itemCSVData);
  collect(c.items.sgItemCSVData);
  collect(c.accessories.accessoriesCSVData);
  collect(c.accessories.sgAccessoriesCSVData);
  collect(c.management.managementCSVData);
  for (const std::string& fileName : fileNames) {
    EXPECT_FALSE(tables().language.GetLanguageString(fileName).empty()) << fileName;
  }
}

TEST_F(ShippedTables, RecipesUseSecretMaterialsAndMakeKnownGoods) {
  const CatalogueSet& c = catalogues();
  ASSERT_FALSE(tables().mixing.dictSecretMixReq.empty());
  // Equal sizes show that each target has one recipe and that no recipe was lost or repeated.
  EXPECT_EQ(tables().mixing.secretMixRecipes.size(), tables().mixing.dictSecretMixReq.size());
  for (const auto& [target, requirement] : tables().mixing.dictSecretMixReq) {
    std::vector<MixItemSelection> items;
    ASSERT_TRUE(tables().mixing.GetMixRequirements(target, items)) << target;
    bool potionBase = false;
    for (const MixItemSelection& item : items) {
      EXPECT_TRUE(Holds(c.accessories.sgAccessoriesCSVData, item.itemSN)) << target;
      EXPECT_GT(item.count, 0) << target;
      // Stays true once any ingredient lies in 87 to 91, the range of potion bases. Whether one is
      // required or forbidden depends on the mode checked next.
      potionBase = potionBase || (item.itemSN >= 87 && item.itemSN <= 91);
    }
    // Mode 2 makes management goods and needs a potion base; mode 1 makes secret accessories and
    // must not contain one. Any other mode fails in the second branch.
    if (requirement.itemMixMode == 2) {
      EXPECT_NE(c.management.GetManagementCSVData(target), nullptr) << target;
      EXPECT_TRUE(potionBase) << target;
    } else {
      EXPECT_EQ(requirement.itemMixMode, 1) << target;
      EXPECT_TRUE(Holds(c.accessories.sgAccessoriesCSVData, target)) << target;
      EXPECT_FALSE(potionBase) << target;
    }
  }
  // These four are management goods too, so losing a recipe would leave a good that exists but
  // cannot be mixed.
  for (const int booster : {92, 93, 94, 95}) {
    EXPECT_NE(tables().mixing.GetMixItemRequirement(booster), nullptr) << booster;
  }
}

TEST_F(ShippedTables, BankTablesCoverEveryTierRankAndGrade) {
  const GardenBankMissionTable& missions = tables().bankMissions;
  for (const auto* tier :
       {&missions.requirement1, &missions.requirement2, &missions.requirement3}) {
    ASSERT_FALSE(tier->empty());
    for (const std::string& mission : *tier) {
      for (int rank = 0; rank < GardenBankMissionTable::kRankCount; ++rank) {
        // Requirements are keyed by mission name, underscore and rank, with ranks counted from 0.
        // A mission listed in a tier needs an entry for every rank up to kRankCount - 1.
        EXPECT_GT(missions.requirementBank.count(mission + "_" + std::to_string(rank)), 0U);
      }
    }
  }
  std::set<int> grades;
  for (const GardenBankRewardCSVData& reward : tables().bankRewards.gardenBankRewardCSVData) {
    grades.insert(reward.grade);
    // A reward may come from the items or the management goods; an SN found only among plants or
    // accessories does not count.
    const bool known = catalogues().items.GetItemCSVData(reward.sn) != nullptr ||
                       catalogues().management.GetManagementCSVData(reward.sn) != nullptr;
    EXPECT_TRUE(known) << reward.sn;
    EXPECT_GT(reward.count, 0);
  }
  // Comparing whole sets catches a grade without rewards as well as a grade outside 1 to 5.
  EXPECT_EQ(grades, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(ShippedTables, LaddersRiseInTableOrder) {
  const auto& recharge = tables().recharge.listGachaRechargeCSV;
  ASSERT_FALSE(recharge.empty());
  // Compares neighbours, so equal steps fail as well as falling ones. The check for an empty list
  // above is needed because this loop would pass without any rows.
  for (std::size_t i = 1; i < recharge.size(); ++i) {
    EXPECT_LT(recharge[i - 1].gardenPoint, recharge[i].gardenPoint);
    EXPECT_LT(recharge[i - 1].allowance, recharge[i].allowance);
  }
  const auto& garden = tables().ratings.gardenRating;
  ASSERT_FALSE(garden.empty());
  for (std::size_t i = 1; i < garden.size(); ++i) {
    EXPECT_LT(garden[i - 1].gardenpoint, garden[i].gardenpoint);
  }
  // The purchase checks' thresholds reach the Ruby, Peridot and Diamond rows.
  const std::vector<uint32_t> needs = {100000, 140000, 180000};
  for (std::size_t i = 0; i < needs.size(); ++i) {
    // Walks the last three rows, whose points must be 99999, 139999 and 179999: each threshold is
    // the first value above its row. Adding a row at the end shifts this window and breaks the
    // match.
    EXPECT_EQ(garden[garden.size() - 3 + i].gardenpoint, needs[i] - 1);
  }
  const auto& couple = tables().ratings.coupleRating;
  ASSERT_FALSE(couple.empty());
  for (std::size_t i = 0; i < couple.size(); ++i) {
    // Levels run from 0 without gaps, so a level can serve as the index of its own row.
    EXPECT_EQ(couple[i].level, i);
  }
}

}  // namespace
}  // namespace bloomlet::data
