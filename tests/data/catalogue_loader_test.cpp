/*
 * Runs the catalogue loaders over fixture tables and inline CSV, and checks which records each
 * garden gets, how their sale types are set, which pictures are requested and how records are
 * looked up by SN. The Load functions read a table by path and, given resources, also load
 * pictures; the Parse functions start from rows already read. A bad record ends its array with an
 * error, while a missing picture is logged and leaves the record in place. CatalogueSet joins the
 * loaded arrays for lookup.
 */
#include "data/catalogue_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log_capture.h"
#include "data/catalogue_resources.h"
#include "data/catalogues.h"
#include "fake_resources.h"

namespace bloomlet::data {
namespace {

// Works with any record that has an SN member, so one comparison covers both the selection and its
// order.
template <typename Record>
std::vector<int32_t> SNs(const std::vector<Record>& records) {
  std::vector<int32_t> sns;
  for (const Record& record : records) {
    sns.push_back(record.SN);
  }
  return sns;
}

// Lower log levels are left out, so the exact comparisons below do not depend on them.
std::vector<std::string> Errors(const LogCapture& log) {
  std::vector<std::string> errors;
  for (const LogCapture::Line& line : log.Lines()) {
    if (line.level == LogLevel::Error) {
      errors.push_back(line.text);
    }
  }
  return errors;
}

TEST(PlantLoader, KeepsItsKindsAfterTheHeadingRow) {
  LogCapture log;
  const auto couple = LoadPlantRecords("plants", Garden::Couple, FixtureLoader(), nullptr);
  const auto secret = LoadPlantRecords("plants", Garden::Secret, FixtureLoader(), nullptr);
  // SN 7 appears in both gardens as two separate records, and SN 5 in neither. The lookup test
  // further down depends on both facts.
  EXPECT_EQ(SNs(couple), (std::vector<int32_t>{1, 2, 6, 7}));
  EXPECT_EQ(SNs(secret), (std::vector<int32_t>{3, 4, 7}));
  EXPECT_TRUE(Errors(log).empty());

  const PlantCSVData& sunny = couple[0];
  EXPECT_EQ(sunny.name, "Sunny Bell");
  EXPECT_EQ(sunny.fileName, "f_sunny");
  EXPECT_EQ(sunny.den, 100);
  EXPECT_EQ(sunny.cash, 1);
  EXPECT_EQ(sunny.logo, 1);
  EXPECT_FLOAT_EQ(sunny.salesMultiplier, 1.0F);
  EXPECT_EQ(sunny.width, 1);
  EXPECT_EQ(sunny.salesType, GoodsSalesType::DENS);
  EXPECT_TRUE(sunny.purchasable);

  const PlantCSVData& listed = couple[1];
  // The sale type and purchasable are set independently: this plant has a cash type but cannot be
  // bought, while the next one is HIDDEN and still purchasable. Neither value can be derived from
  // the other.
  EXPECT_EQ(listed.salesType, GoodsSalesType::CASH);
  EXPECT_FALSE(listed.purchasable);
  EXPECT_EQ(listed.width, 2);
  EXPECT_EQ(listed.height, 2);
  EXPECT_FLOAT_EQ(listed.salesMultiplier, 0.5F);
  EXPECT_EQ(couple[2].salesType, GoodsSalesType::HIDDEN);
  EXPECT_TRUE(couple[2].purchasable);  // kind "s": sold unless its type hides it

  EXPECT_EQ(secret[0].salesType, GoodsSalesType::HIDDEN);
  EXPECT_FALSE(secret[0].purchasable);
  EXPECT_EQ(secret[1].salesType, GoodsSalesType::DENS);
  EXPECT_TRUE(secret[1].purchasable);
}

TEST(ItemLoader, CoupleItemsTakeTheColumnSecretItemsTheSN) {
  const auto couple = LoadItemRecords("items", Garden::Couple, FixtureLoader(), nullptr);
  const auto secret = LoadItemRecords("items", Garden::Secret, FixtureLoader(), nullptr);
  // These types come from the sale type column of the table.
  ASSERT_EQ(SNs(couple), (std::vector<int32_t>{10, 11, 12, 13}));
  EXPECT_EQ(couple[0].salesType, ItemSalesType::DENS);
  EXPECT_EQ(couple[1].salesType, ItemSalesType::DURATIONALCASH);
  EXPECT_EQ(couple[2].salesType, ItemSalesType::HIDDEN);
  EXPECT_EQ(couple[3].salesType, ItemSalesType::CASH);

  using T = ItemSalesType;
  // Both lists run in parallel by index. SN 305 stands before 70, so the loader does not sort its
  // records.
  const std::vector<int32_t> sns = {305, 70, 119, 294, 20, 21, 22, 23, 24};
  const std::vector<T> types = {T::DAYS30CASH,     T::DURATIONALCASH, T::DURATIONALCASH,
                                T::DURATIONALCASH, T::CASH,           T::DENS,
                                T::HIDDEN,         T::DENS,           T::HIDDEN};
  // This also protects the loop: both lists have nine entries, so once the SNs match, types[i]
  // stays in range.
  ASSERT_EQ(SNs(secret), sns);
  for (std::size_t i = 0; i < secret.size(); ++i) {
    EXPECT_EQ(secret[i].salesType, types[i]) << secret[i].SN;
  }
}

TEST(AccessoriesLoader, SecretAccessoriesWithoutPricesAreHidden) {
  const auto couple =
      LoadAccessoriesRecords("accessories", Garden::Couple, FixtureLoader(), nullptr);
  const auto secret =
      LoadAccessoriesRecords("accessories", Garden::Secret, FixtureLoader(), nullptr);
  // The frame checked below matters later: accessory 32, with frame 4, loads an animation set
  // instead of a picture.
  ASSERT_EQ(SNs(couple), (std::vector<int32_t>{31, 32, 33}));
  EXPECT_EQ(couple[0].salesType, GoodsSalesType::DENS);
  EXPECT_EQ(couple[0].height, 2);
  EXPECT_EQ(couple[1].salesType, GoodsSalesType::CASH);
  EXPECT_EQ(couple[1].frame, 4);
  EXPECT_EQ(couple[2].salesType, GoodsSalesType::DENS);
  ASSERT_EQ(SNs(secret), (std::vector<int32_t>{41, 42, 43, 44}));
  EXPECT_EQ(secret[0].salesType, GoodsSalesType::HIDDEN);
  EXPECT_EQ(secret[1].salesType, GoodsSalesType::DENS);
  EXPECT_EQ(secret[2].salesType, GoodsSalesType::HIDDEN);
  EXPECT_EQ(secret[3].salesType, GoodsSalesType::DENS);
}

TEST(ManagementLoader, TakesItsLettersWithoutMandrakeGoods) {
  LogCapture log;
  const auto records = LoadManagementRecords("managements", FixtureLoader(), nullptr);
  // SNs 12 and 13 are also couple items, so an SN identifies a record only within its own
  // catalogue. Goods left out of this list cause no error, as the last check shows.
  EXPECT_EQ(SNs(records), (std::vector<int32_t>{12, 13, 14, 15, 92}));
  EXPECT_EQ(records[3].salesType, GoodsSalesType::CASH);
  EXPECT_EQ(records[4].salesType, GoodsSalesType::HIDDEN);
  EXPECT_TRUE(Errors(log).empty());
}

TEST(CatalogueLoaders, EmptyOrMissingTablesAreLoggedWithTheirTag) {
  // All three paths give the same message, so the log alone does not tell a missing table from one
  // without rows.
  for (const std::string path : {"empty", "blank", "missing"}) {
    LogCapture log;
    EXPECT_TRUE(LoadPlantRecords(path, Garden::Couple, FixtureLoader(), nullptr).empty());
    EXPECT_TRUE(LoadItemRecords(path, Garden::Secret, FixtureLoader(), nullptr).empty());
    EXPECT_TRUE(LoadAccessoriesRecords(path, Garden::Couple, FixtureLoader(), nullptr).empty());
    EXPECT_TRUE(LoadManagementRecords(path, FixtureLoader(), nullptr).empty());
    const std::string tail = " Invalid or Empty CSV File! (Path: Resources/" + path + ")";
    // Exactly one error per loader is expected, in the order of the four calls above.
    EXPECT_EQ(Errors(log),
              (std::vector<std::string>{"[Plant Data Setup]" + tail, "[Item Data Setup]" + tail,
                                        "[Accessories Data Setup]" + tail,
                                        "[Management Data Setup]" + tail}));
  }
}

TEST(CatalogueLoaders, OnlyAHeadingRowGivesAnEmptyArray) {
  LogCapture log;
  const TableContext table{kPlantSetupTag, "inline"};
  // The single data row would be a valid plant, yet it is taken as the heading. An empty result is
  // normal here and logs nothing, unlike a table without any rows.
  const auto rows = CSVReader::ReadText(
      "parts,SN,name,file name,den,cash,new,sale,width,height\n"
      "s,1,a,a,100,1,0,1,1,1\n");
  EXPECT_TRUE(ParsePlantRecords(rows, Garden::Couple, table).empty());
  EXPECT_TRUE(Errors(log).empty());
}

// Holds a row to put between two good ones, and the reason expected between the tag and the path
// in the error.
struct BadRowCase {
  std::string row;
  std::string error;
};

// A bad record ends the array there; the records before it stay.
TEST(CatalogueLoaders, ABadRecordStopsTheArrayAtThatRecord) {
  const std::string header =
      "parts,SN,name,file name,den,cash,new,sale,width,height\n"
      "heading\n"
      "s,1,good,g,100,1,0,1,1,1\n";
  // The value 1.5 is a number but not a whole one. The fourth row has nine fields for ten columns,
  // so height is missing. The value 99999999999 is too large for a 32-bit integer.
  const std::vector<BadRowCase> cases = {
      {"s,2,bad,b,abc,1,0,1,1,1", "Invalid Value in Column den"},
      {"s,2,bad,b,1.5,1,0,1,1,1", "Invalid Value in Column den"},
      {"s,2,bad,b,100,1,0,x,1,1", "Invalid Value in Column sale"},
      {"s,2,bad,b,100,1,0,1,1", "Missing Column height"},
      {"s,2,bad,b,100,1,0,1,1,99999999999", "Invalid Value in Column height"},
  };
  for (const BadRowCase& c : cases) {
    LogCapture log;
    // Record 3 is valid, so its absence shows that reading stopped at the bad row instead of
    // skipping it.
    const auto rows = CSVReader::ReadText(header + c.row + "\ns,3,after,a,100,1,0,1,1,1\n");
    const auto records = ParsePlantRecords(rows, Garden::Couple, {kPlantSetupTag, "CSV/p"});
    EXPECT_EQ(SNs(records), (std::vector<int32_t>{1})) << c.row;
    EXPECT_EQ(Errors(log), (std::vector<std::string>{"[Plant Data Setup] " + c.error +
                                                     "! (Path: Resources/CSV/p, Line: 4)"}))
        << c.row;
  }
}

TEST(CatalogueLoaders, WholeFloatsCountAsNumbers) {
  // The value decides, not the notation: 1e3 is the whole number 1000 and is accepted, while 1.5
  // in the cases above is refused.
  const auto rows = CSVReader::ReadText(
      "parts,SN,name,file name,den,cash,new,sale,width,height\nh\ns,1,a,a,1e3,1,0,1,1,1\n");
  const auto records = ParsePlantRecords(rows, Garden::Couple, {kPlantSetupTag, "p"});
  ASSERT_EQ(records.size(), 1U);
  EXPECT_EQ(records[0].den, 1000);
}

TEST(CatalogueLoaders, BadItemSaleTypeAndMandrakeFlagStopTheArray) {
  LogCapture log;
  const auto items = ParseItemRecords(
      CSVReader::ReadText("parts,SN,name,file name,den,cash,new,sale,sale type\nh\n"
                          "i,1,a,a,5,1,0,1,0\ni,2,b,b,5,1,0,1,5\n"),
      Garden::Couple, {kItemSetupTag, "i"});
  EXPECT_EQ(SNs(items), (std::vector<int32_t>{1}));
  // The mandrake column must hold a readable flag: false passes and keeps the goods, while maybe
  // ends the array.
  const auto goods = ParseManagementRecords(
      CSVReader::ReadText("parts,SN,name,file name,den,cash,new,sale,mandrake\nh\n"
                          "w,1,a,a,5,1,0,1,false\nw,2,b,b,5,1,0,1,maybe\n"),
      {kManagementSetupTag, "m"});
  EXPECT_EQ(SNs(goods), (std::vector<int32_t>{1}));
  // One capture spans both parsers, so the item error comes first.
  EXPECT_EQ(Errors(log),
            (std::vector<std::string>{
                "[Item Data Setup] Invalid Value in Column sale type! (Path: Resources/i, Line: 4)",
                "[Management Data Setup] Invalid Value in Column mandrake! (Path: Resources/m, "
                "Line: 4)"}));
}

TEST(CatalogueResources, PathsFollowTheirGardenAndKind) {
  EXPECT_EQ(PlantAnimatorPath(Garden::Couple, "f"), "Animator/Plants/f");
  EXPECT_EQ(PlantAnimatorPath(Garden::Secret, "f"), "Animator/SG Plants/f");
  // A couple plant has five dead pictures. The first three are seedling pictures that do not
  // contain the file name and so are shared between plants; the last two belong to the plant
  // itself. A secret plant has one.
  EXPECT_EQ(PlantDeadSpritePaths(Garden::Couple, "f"),
            (std::vector<std::string>{"Sprites/Seedlings/cg_sprout_1_6_die",
                                      "Sprites/Seedlings/cg_sprout_2_6_die",
                                      "Sprites/Seedlings/cg_sprout_3_6_die",
                                      "Sprites/Plants/f_4_6_die", "Sprites/Plants/f_5_die"}));
  EXPECT_EQ(PlantDeadSpritePaths(Garden::Secret, "f"),
            (std::vector<std::string>{"Sprites/SG Plants/f_1_die"}));
  EXPECT_EQ(ItemSpritePath(Garden::Couple, "f"), "Sprites/Items/f");
  EXPECT_EQ(ItemSpritePath(Garden::Secret, "f"), "Sprites/SG Items/f");
  EXPECT_EQ(AccessoriesAnimatorPath("f"), "Animator/Accessories/f");
  // The couple picture of an accessory carries the suffix _1 and the secret one does not. The
  // animator path above takes no garden, so both gardens share one folder for it.
  EXPECT_EQ(AccessoriesSpritePath(Garden::Couple, "f"), "Sprites/Accessories/f_1");
  EXPECT_EQ(AccessoriesSpritePath(Garden::Secret, "f"), "Sprites/SG Accessories/f");
  EXPECT_EQ(ManagementSpritePath("f"), "Sprites/Managements/f");
}

TEST(CatalogueResources, MissingPlantResourcesAreLoggedAndLeaveEmptySlots) {
  // For f_sunny the animation set and three of the five dead pictures exist. The absent ones are
  // the second seedling and f_sunny_4_6_die, which are slots 1 and 3 counted from 0.
  FakeResources resources({"Animator/Plants/f_sunny", "Sprites/Seedlings/cg_sprout_1_6_die",
                           "Sprites/Seedlings/cg_sprout_3_6_die", "Sprites/Plants/f_sunny_5_die",
                           "Animator/SG Plants/f_herb1"});
  LogCapture log;
  auto couple = LoadPlantRecords("plants", Garden::Couple, FixtureLoader(), &resources);
  auto secret = LoadPlantRecords("plants", Garden::Secret, FixtureLoader(), &resources);
  // Missing pictures keep their slot, so an index still stands for the same stage of the plant.
  ASSERT_EQ(couple[0].flowerDead.size(), 5U);
  EXPECT_TRUE(couple[0].animator);
  EXPECT_TRUE(couple[0].flowerDead[0]);
  EXPECT_FALSE(couple[0].flowerDead[1]);
  EXPECT_TRUE(couple[0].flowerDead[2]);
  EXPECT_FALSE(couple[0].flowerDead[3]);
  EXPECT_TRUE(couple[0].flowerDead[4]);
  // Without an animation set the dead pictures are not looked at.
  EXPECT_FALSE(couple[1].animator);
  // The five slots are there even though no picture was requested, so code that indexes them needs
  // no separate case for a missing animation set.
  EXPECT_EQ(couple[1].flowerDead.size(), 5U);
  EXPECT_FALSE(couple[1].flowerDead[0]);
  EXPECT_TRUE(secret[0].animator);
  ASSERT_EQ(secret[0].flowerDead.size(), 1U);
  // Herb One has its animation set, so its dead picture is looked for, found missing and logged.
  EXPECT_FALSE(secret[0].flowerDead[0]);

  const std::vector<std::string> errors = Errors(log);
  // Errors follow the plants in record order, couple garden first. Under File Name the animator
  // message gives the full resource path, while the dead picture message gives the bare file name.
  const std::vector<std::string> expected = {
      "Plant Dead Sprite Not Found (Index: 1, Name: Sunny Bell, File Name: f_sunny)",
      "Plant Dead Sprite Not Found (Index: 3, Name: Sunny Bell, File Name: f_sunny)",
      "Animator Override Controller Not Found (Name: Listed Only, File Name: "
      "Animator/Plants/f_listed)",
      "Animator Override Controller Not Found (Name: Hidden Seed, File Name: "
      "Animator/Plants/f_hidden)",
      "Animator Override Controller Not Found (Name: Shared Couple, File Name: "
      "Animator/Plants/f_shared_cg)",
      "Plant Dead Sprite Not Found (Index: 0, Name: Herb One, File Name: f_herb1)",
      "Animator Override Controller Not Found (Name: Herb Two, File Name: "
      "Animator/SG Plants/f_herb2)",
      "Animator Override Controller Not Found (Name: Shared Secret, File Name: "
      "Animator/SG Plants/f_shared_sg)",
  };
  EXPECT_EQ(errors, expected);
}

TEST(CatalogueResources, AccessoriesLoadAnAnimationSetOrAPictureByFrame) {
  FakeResources resources({"Sprites/Accessories/f_a31_1", "Sprites/SG Accessories/f_u41"});
  LogCapture log;
  auto couple = LoadAccessoriesRecords("accessories", Garden::Couple, FixtureLoader(), &resources);
  auto secret = LoadAccessoriesRecords("accessories", Garden::Secret, FixtureLoader(), &resources);
  EXPECT_TRUE(couple[0].sprite);
  EXPECT_FALSE(couple[0].animator);
  EXPECT_FALSE(couple[1].sprite);
  EXPECT_TRUE(secret[0].sprite);
  const std::vector<std::string> errors = Errors(log);
  // Stops the test before the indexing below if fewer errors were logged. Errors after the third
  // are not compared.
  ASSERT_GE(errors.size(), 3U);
  EXPECT_EQ(errors[0],
            "Animator Override Controller Not Found (Name: Moving Swing, File Name: "
            "Animator/Accessories/f_a32)");
  EXPECT_EQ(errors[1], "Sprite Not Found (Name: Free Stone, File Name: f_a33)");
  EXPECT_EQ(errors[2],
            "Animator Override Controller Not Found (Name: Glowing Essence, File Name: "
            "Animator/Accessories/f_m42)");
  // There is one request for each of the seven accessories. A missing animation set does not lead
  // to a second request for a picture, as f_a32 and f_m42 show.
  EXPECT_EQ(resources.requested,
            (std::vector<std::string>{"Sprites/Accessories/f_a31_1", "Animator/Accessories/f_a32",
                                      "Sprites/Accessories/f_a33_1", "Sprites/SG Accessories/f_u41",
                                      "Animator/Accessories/f_m42", "Sprites/SG Accessories/f_u43",
                                      "Sprites/SG Accessories/f_u44"}));
}

TEST(CatalogueResources, ItemsAndManagementGoodsLoadAPicture) {
  // One picture exists for each of the three loads, so every other record must log a miss.
  FakeResources resources(
      {"Sprites/Items/f_i10", "Sprites/SG Items/f_c305", "Sprites/Managements/f_water"});
  LogCapture log;
  auto couple = LoadItemRecords("items", Garden::Couple, FixtureLoader(), &resources);
  auto secret = LoadItemRecords("items", Garden::Secret, FixtureLoader(), &resources);
  auto goods = LoadManagementRecords("managements", FixtureLoader(), &resources);
  EXPECT_TRUE(couple[0].sprite);
  EXPECT_FALSE(couple[1].sprite);
  EXPECT_TRUE(secret[0].sprite);
  EXPECT_TRUE(goods[0].sprite);
  EXPECT_FALSE(goods[1].sprite);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "Sprite Not Found (Name: Item Timed, File Name: f_i11)"));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Sprite Not Found (Name: Fertilizer, File Name: f_fertilizer)"));
  // The counts are records less the one picture found: 4 couple items give 3 errors, 9 secret
  // items give 8, and 5 management goods give 4.
  EXPECT_EQ(Errors(log).size(), 3U + 8U + 4U);
}

TEST(CatalogueLookup, SecretGardenRecordWinsThenCoupleGarden) {
  const CatalogueSet set =
      LoadCatalogues({"plants", "items", "accessories", "managements"}, FixtureLoader());
  // Both gardens have a record 7, and the secret one is returned. SN 1 is absent from the secret
  // list, so the search goes on to the couple list.
  ASSERT_NE(set.plants.GetPlantCSVData(7), nullptr);
  EXPECT_EQ(set.plants.GetPlantCSVData(7)->fileName, "f_shared_sg");
  EXPECT_EQ(set.plants.GetPlantCSVData(1)->fileName, "f_sunny");
  EXPECT_EQ(set.plants.GetPlantCSVData(900), nullptr);  // the heading row is never a record
  // No garden lists SN 5, so the lookup gives null after trying both.
  EXPECT_EQ(set.plants.GetPlantCSVData(5), nullptr);
  EXPECT_EQ(set.items.GetItemCSVData(305)->fileName, "f_c305");
  EXPECT_EQ(set.accessories.GetAccessoriesCSVData(42)->fileName, "f_m42");
  EXPECT_EQ(set.management.GetManagementCSVData(15)->fileName, "f_revival");
  EXPECT_EQ(set.management.GetManagementCSVData(228), nullptr);

  // A catalogue that was never loaded can be asked too and gives null.
  const PlantCatalogue empty;
  EXPECT_EQ(empty.GetPlantCSVData(1), nullptr);
}

TEST(CatalogueLookup, FirstRecordWithTheSNWins) {
  // The array is filled by hand, without a loader. Two records with the same SN may stand side by
  // side, and the one nearer the front is returned.
  PlantCatalogue catalogue;
  catalogue.plantCSVData.resize(2);
  catalogue.plantCSVData[0].SN = 5;
  catalogue.plantCSVData[0].name = "first";
  catalogue.plantCSVData[1].SN = 5;
  catalogue.plantCSVData[1].name = "second";
  EXPECT_EQ(catalogue.GetPlantCSVData(5)->name, "first");
}

}  // namespace
}  // namespace bloomlet::data
