/*
 * Runs the table components inside real scenes, against either the small fixture folder or the
 * shipped resources. Catalogue components own the arrays, and separate setup components on the
 * same node fill them when their load method is called, so the catalogue has to be added first.
 * The auxiliary components need no setup and read their table as they are added to a node. Log
 * lines are captured in most tests, because a failed load is reported there and not through a
 * return value.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/log_capture.h"
#include "data/components/accessories_data.h"
#include "data/components/auxiliary_data.h"
#include "data/components/item_data.h"
#include "data/components/management_data.h"
#include "data/components/plant_data.h"
#include "data/components/rating_data_setup.h"
#include "data/table_paths.h"
#include "engine/animation_set.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "fake_resources.h"

namespace bloomlet::data {
namespace {

// Keeps the text of each line above Info level, in logging order, so a test can compare the whole
// list and notice an extra line as well as a missing one.
std::vector<std::string> Problems(const LogCapture& log) {
  std::vector<std::string> problems;
  for (const LogCapture::Line& line : log.Lines()) {
    if (line.level != LogLevel::Info) {
      problems.push_back(line.text);
    }
  }
  return problems;
}

std::filesystem::path Fixtures() {
  return SourceDir() / "tests/data/fixtures";
}
std::filesystem::path Shipped() {
  return SourceDir() / "assets/Resources";
}

// A stand-in for the rating screen: it only holds the arrays.
class RatingScreen : public engine::Component, public RatingTables {};

// Pairs a load call with the one line it must log when its catalogue component is absent. The
// setup classes have differently named load methods, so a callback hides the difference from the
// loop.
struct LoaderCase {
  std::string line;
  std::function<void(engine::Node&, const std::string&)> run;
};

// Couple and secret loaders of one kind share the same message, so the line alone does not tell
// which of the two failed.
const std::vector<LoaderCase>& LoaderCases() {
  static const std::vector<LoaderCase> cases = {
      {"[Plant Data Setup] Unable to Get Component <PlantData>!",
       [](engine::Node& n, const std::string& p) {
         // AddComponent returns a reference to the new component, which lets the load run at once,
         // before any frame has passed.
         n.AddComponent<PlantDataSetup>().LoadPlantCSVData(p);
       }},
      {"[Plant Data Setup] Unable to Get Component <PlantData>!",
       [](engine::Node& n, const std::string& p) {
         n.AddComponent<SecretPlantDataSetup>().LoadPlantCSVData(p);
       }},
      {"[Item Data Setup] Unable to Get Component <ItemData>!",
       [](engine::Node& n, const std::string& p) {
         n.AddComponent<ItemDataSetup>().LoadItemCSVData(p);
       }},
      {"[Item Data Setup] Unable to Get Component <ItemData>!",
       [](engine::Node& n, const std::string& p) {
         n.AddComponent<SecretItemDataSetup>().LoadItemCSVData(p);
       }},
      {"[Accessories Data Setup] Unable to Get Component <AccessoriesData>!",
       [](engine::Node& n, const std::string& p) {
         n.AddComponent<AccessoriesDataSetup>().LoadAccessoriesCSVData(p);
       }},
      {"[Accessories Data Setup] Unable to Get Component <AccessoriesData>!",
       [](engine::Node& n, const std::string& p) {
         n.AddComponent<SecretAccessoriesDataSetup>().LoadAccessoriesCSVData(p);
       }},
      {"[Management Data Setup] Unable to Get Component <ManagementData>!",
       [](engine::Node& n, const std::string& p) {
         n.AddComponent<ManagementDataSetup>().LoadManagementCSVData(p);
       }},
      {"[Garden Rating Data Setup] Unable to Get Component <RatingManager>!",
       [](engine::Node& n, const std::string& p) {
         n.AddComponent<GardenRatingDataSetup>().LoadGardenRatingCSVData(p);
       }},
      {"[Couple Rating Data Setup] Unable to Get Component <RatingManager>!",
       [](engine::Node& n, const std::string& p) {
         n.AddComponent<CoupleRatingDataSetup>().LoadCoupleRatingCSVData(p);
       }},
  };
  return cases;
}

TEST(CatalogueComponents, ALoaderWithoutItsComponentLogsAndStops) {
  for (const LoaderCase& c : LoaderCases()) {
    // A new scene per case keeps components and instances of one loader from reaching the next.
    engine::Scene scene(Fixtures());
    LogCapture log;
    c.run(scene.CreateNode("Tables"), "plants");
    // Comparing the full list proves that the loader stops after the first problem. Had it gone on
    // to read or store rows, further lines could follow this one.
    EXPECT_EQ(Problems(log), std::vector<std::string>{c.line});
  }
}

TEST(CatalogueComponents, LoadersFillTheArraysAndLeaveWhenTheCatalogueStarts) {
  engine::Scene scene(Fixtures());
  // Captured but never examined: this test makes no claim about what is logged while the fixtures
  // load.
  const LogCapture missingPictures;
  engine::Node& node = scene.CreateNode("Plant Data");
  PlantData& data = node.AddComponent<PlantData>();
  node.AddComponent<PlantDataSetup>().LoadPlantCSVData("plants");
  // Both loaders read the same table and each stores its own share: four records go to the couple
  // array and three to the secret one.
  node.AddComponent<SecretPlantDataSetup>().LoadPlantCSVData("plants");
  EXPECT_EQ(data.plantCSVData.size(), 4U);
  EXPECT_EQ(data.sgPlantCSVData.size(), 3U);
  EXPECT_EQ(PlantData::Instance(scene), &data);
  EXPECT_EQ(data.GetPlantCSVData(7)->fileName, "f_shared_sg");

  // The arrays are already full before this frame. The frame is what makes the catalogue remove
  // its setup components, so a load has to be called before the scene first runs.
  scene.Frame(0.02);
  EXPECT_EQ(node.GetComponent<PlantDataSetup>(), nullptr);
  EXPECT_EQ(node.GetComponent<SecretPlantDataSetup>(), nullptr);
  // The records belong to the catalogue, so they outlive the loader that produced them.
  EXPECT_EQ(data.plantCSVData.size(), 4U);
}

// Three catalogues share one node here, which shows that each one clears away setup components of
// its own kind and leaves foreign ones alone.
TEST(CatalogueComponents, EveryCatalogueRemovesItsOwnLoadersOnly) {
  engine::Scene scene(Fixtures());
  const LogCapture missingPictures;
  engine::Node& node = scene.CreateNode("Tables");
  node.AddComponent<ItemData>();
  node.AddComponent<AccessoriesData>();
  node.AddComponent<ManagementData>();
  node.AddComponent<ItemDataSetup>().LoadItemCSVData("items");
  node.AddComponent<SecretItemDataSetup>().LoadItemCSVData("items");
  node.AddComponent<AccessoriesDataSetup>().LoadAccessoriesCSVData("accessories");
  node.AddComponent<SecretAccessoriesDataSetup>().LoadAccessoriesCSVData("accessories");
  node.AddComponent<ManagementDataSetup>().LoadManagementCSVData("managements");
  // Never asked to load, so it logs nothing and serves purely as the foreign component that has to
  // survive the frame.
  node.AddComponent<PlantDataSetup>();  // no PlantData here: it stays
  // The instance is looked up through the scene instead of through the reference AddComponent
  // returned, so registration is covered too.
  const ItemData& items = *ItemData::Instance(scene);
  EXPECT_EQ(items.itemCSVData.size(), 4U);
  EXPECT_EQ(items.sgItemCSVData.size(), 9U);
  EXPECT_EQ(AccessoriesData::Instance(scene)->sgAccessoriesCSVData.size(), 4U);
  EXPECT_EQ(ManagementData::Instance(scene)->managementCSVData.size(), 5U);
  scene.Frame(0.02);
  EXPECT_EQ(node.GetComponent<ItemDataSetup>(), nullptr);
  EXPECT_EQ(node.GetComponent<SecretAccessoriesDataSetup>(), nullptr);
  EXPECT_EQ(node.GetComponent<ManagementDataSetup>(), nullptr);
  EXPECT_NE(node.GetComponent<PlantDataSetup>(), nullptr);
}

TEST(CatalogueComponents, AnEmptyTableIsLoggedAndLeavesTheArray) {
  engine::Scene scene(Fixtures());
  engine::Node& node = scene.CreateNode("Plant Data");
  PlantData& data = node.AddComponent<PlantData>();
  // One placeholder record makes the outcomes distinguishable: size 1 afterwards means the array
  // was left alone, while 0 would mean the failed load had cleared it.
  data.plantCSVData.resize(1);
  LogCapture log;
  node.AddComponent<PlantDataSetup>().LoadPlantCSVData("empty");
  EXPECT_EQ(data.plantCSVData.size(), 1U);
  // The message puts "Resources/" in front of the path the caller passed, so "empty" is reported
  // as "Resources/empty".
  EXPECT_EQ(Problems(log),
            std::vector<std::string>{
                "[Plant Data Setup] Invalid or Empty CSV File! (Path: Resources/empty)"});
}

TEST(CatalogueComponents, OneInstancePerScene) {
  engine::Scene scene(Fixtures());
  engine::Node& first = scene.CreateNode("First");
  PlantData& data = first.AddComponent<PlantData>();
  engine::Node& second = scene.CreateNode("Second");
  second.AddComponent<PlantData>();
  // The newcomer loses: adding a second PlantData marks its whole node destroyed, not just the
  // component, and the first one stays registered. Anything else placed on that node would go with
  // it.
  EXPECT_TRUE(second.destroyed());
  EXPECT_EQ(PlantData::Instance(scene), &data);
  engine::Scene other(Fixtures());
  // The instance is kept per scene and not for the process, so a second scene starts with none
  // even while the first still has one.
  EXPECT_EQ(PlantData::Instance(other), nullptr);
  scene.Destroy(first);
  // Destroying the holder's node clears the registration at once, without waiting for a frame.
  // Callers of Instance must therefore be ready for null.
  EXPECT_EQ(PlantData::Instance(scene), nullptr);
}

// The text serves twice: as the exact log line expected when the table is absent, and as the label
// of a failed check when the shipped table is read.
struct AuxiliaryCase {
  std::string line;
  std::function<bool(engine::Node&)> loaded;  // adds the component; true when it holds rows
};

// Built on first use and shared by the missing-table and shipped-table tests, so a component added
// here is covered in both situations.
const std::vector<AuxiliaryCase>& AuxiliaryCases() {
  static const std::vector<AuxiliaryCase> cases = {
      {"[Language Data] Invalid or Empty CSV File! (Path: Resources/CSV/english)",
       [](engine::Node& n) { return !n.AddComponent<LanguageData>().csvEnglish.empty(); }},
      {"[Avatar Data] Invalid or Empty CSV File! (Path: Resources/CSV/avatar)",
       [](engine::Node& n) { return !n.AddComponent<AvatarData>().csvAvatar.empty(); }},
      {"[Garden Bank Mission Data] Invalid or Empty CSV File! (Path: "
       "Resources/CSV/gardenbankmission)",
       [](engine::Node& n) {
         return !n.AddComponent<GardenBankMissionData>().requirementBank.empty();
       }},
      {"[Garden Bank Reward Data] Invalid or Empty CSV File! (Path: Resources/CSV/gardenbankgift)",
       [](engine::Node& n) {
         return !n.AddComponent<GardenBankRewardData>().gardenBankRewardCSVData.empty();
       }},
      {"[Garden Recharge Data] Invalid or Empty CSV File! (Path: "
       "Resources/CSV/gardengacharecharge)",
       [](engine::Node& n) {
         return !n.AddComponent<GardenRechargeData>().listGachaRechargeCSV.empty();
       }},
      {"[Secret Mix Data] Invalid or Empty CSV File! (Path: Resources/CSV/secretgardenmix)",
       [](engine::Node& n) { return !n.AddComponent<SecretMixData>().dictSecretMixReq.empty(); }},
  };
  return cases;
}

TEST(AuxiliaryComponents, AMissingTableIsLoggedWhenTheComponentWakes) {
  for (const AuxiliaryCase& c : AuxiliaryCases()) {
    engine::Scene scene(Fixtures());
    LogCapture log;
    // The callback returns true when rows were found, so false means the component woke with an
    // empty container and still exists.
    EXPECT_FALSE(c.loaded(scene.CreateNode("Table")));
    EXPECT_EQ(Problems(log), std::vector<std::string>{c.line});
  }
}

TEST(AuxiliaryComponents, ShippedTablesAreReadWhenTheComponentWakes) {
  for (const AuxiliaryCase& c : AuxiliaryCases()) {
    engine::Scene scene(Shipped());
    LogCapture log;
    EXPECT_TRUE(c.loaded(scene.CreateNode("Table"))) << c.line;
    EXPECT_TRUE(Problems(log).empty());
  }
  // The loop only proves that rows are present. This scene goes further and looks up one text by
  // its key through the registered instance.
  engine::Scene scene(Shipped());
  scene.CreateNode("Language").AddComponent<LanguageData>();
  EXPECT_EQ(LanguageData::Instance(scene)->GetLanguageString("pr_water"), "Water for your plants.");
}

TEST(RatingComponents, LaddersFillTheRatingScreen) {
  engine::Scene scene(Shipped());
  engine::Node& node = scene.CreateNode("Rating");
  // The setups find this screen although its type is local to the test, so being a RatingTables is
  // enough for them. The Component base is what allows it on a node.
  RatingScreen& screen = node.AddComponent<RatingScreen>();
  LogCapture log;
  node.AddComponent<GardenRatingDataSetup>().LoadGardenRatingCSVData(kGardenRatingTablePath);
  node.AddComponent<CoupleRatingDataSetup>().LoadCoupleRatingCSVData(kCoupleRatingTablePath);
  EXPECT_TRUE(Problems(log).empty());
  ASSERT_EQ(screen.gardenRating.size(), 7U);
  // Index 4 is the fifth of seven rows, and its 99999 lies one point below a threshold of 100000.
  EXPECT_EQ(screen.gardenRating[4].gardenpoint, 99999U);
  EXPECT_TRUE(screen.gardenRating[4].spriteRating);
  ASSERT_EQ(screen.coupleRating.size(), 11U);
  EXPECT_TRUE(screen.coupleRating[10].spriteRating);

  // A second setup on the same node tries a path that does not exist. The seven rows from the
  // first load have to remain, since a failed read must not empty a ladder already in use.
  node.AddComponent<GardenRatingDataSetup>().LoadGardenRatingCSVData("CSV/none");
  EXPECT_EQ(screen.gardenRating.size(), 7U);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[Garden Rating Data Setup] Invalid or Empty CSV File! "
                           "(Path: Resources/CSV/none)"));
}

// The shipped tables through the scene: every loader, every picture and
// animation set they name, and not one error line.
TEST(ShippedScene, EveryLoaderFindsEveryResource) {
  engine::Scene scene(Shipped());
  LogCapture log;
  engine::Node& node = scene.CreateNode("Data");
  // All four catalogues are added before the first load call; a loader that ran earlier would log
  // that its component is missing and store nothing.
  const PlantData& plants = node.AddComponent<PlantData>();
  const ItemData& items = node.AddComponent<ItemData>();
  const AccessoriesData& accessories = node.AddComponent<AccessoriesData>();
  const ManagementData& management = node.AddComponent<ManagementData>();
  node.AddComponent<PlantDataSetup>().LoadPlantCSVData(kPlantTablePath);
  node.AddComponent<SecretPlantDataSetup>().LoadPlantCSVData(kPlantTablePath);
  node.AddComponent<ItemDataSetup>().LoadItemCSVData(kItemTablePath);
  node.AddComponent<SecretItemDataSetup>().LoadItemCSVData(kItemTablePath);
  node.AddComponent<AccessoriesDataSetup>().LoadAccessoriesCSVData(kAccessoriesTablePath);
  node.AddComponent<SecretAccessoriesDataSetup>().LoadAccessoriesCSVData(kAccessoriesTablePath);
  node.AddComponent<ManagementDataSetup>().LoadManagementCSVData(kManagementTablePath);
  // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
  // the offending lines.
  EXPECT_EQ(Problems(log), std::vector<std::string>{});

  // Going through pointers to both arrays applies the same checks to couple and secret records
  // without copying either array.
  for (const auto* array : {&plants.plantCSVData, &plants.sgPlantCSVData}) {
    for (const PlantCSVData& plant : *array) {
      // Has to be fatal, because the next line goes through this handle.
      ASSERT_TRUE(plant.animator) << plant.SN;
      EXPECT_NE(plant.animator->FindState("Level1"), nullptr);
      for (const SpriteRef& dead : plant.flowerDead) {
        EXPECT_TRUE(dead) << plant.SN;
      }
    }
  }
  for (const auto* array : {&items.itemCSVData, &items.sgItemCSVData}) {
    for (const ItemCSVData& item : *array) {
      EXPECT_TRUE(item.sprite) << item.SN;
    }
  }
  for (const auto* array : {&accessories.accessoriesCSVData, &accessories.sgAccessoriesCSVData}) {
    for (const AccessoriesCSVData& accessory : *array) {
      // The frame value decides which handle must be set: 0 stands for a still picture in sprite,
      // anything else for an animation set in animator. The other handle is not checked.
      EXPECT_TRUE(accessory.frame != 0 ? bool(accessory.animator) : bool(accessory.sprite))
          << accessory.SN;
    }
  }
  for (const ManagementCSVData& good : management.managementCSVData) {
    EXPECT_TRUE(good.sprite) << good.SN;
  }
}

}  // namespace
}  // namespace bloomlet::data
