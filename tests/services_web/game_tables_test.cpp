#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/resource_folder.h"
#include "services/garden_server/garden_field.h"
#include "services/program/demo_seed.h"
#include "services/program/game_tables_folder.h"
#include "services/program/services_runner.h"
#include "services/store/garden_store.h"
#include "store_test_support.h"
#include "support/read_file.h"

namespace bloomlet::services {
namespace {

using bloomlet::testing::TempFolder;

// A template because each catalogue has its own record type; all that is needed is an SN member.
// The cast gives both sides of the comparison the same unsigned type.
template <typename Record>
bool Holds(const std::vector<Record>& records, std::uint32_t SN) {
  return std::any_of(records.begin(), records.end(), [SN](const Record& record) {
    return static_cast<std::uint32_t>(record.SN) == SN;
  });
}

// Every SN of `garden` that its catalogue of the right kind does not hold.
std::vector<std::string> UnknownSNs(const GardenState& garden, const data::CatalogueSet& c) {
  std::vector<std::string> unknown;
  const auto check = [&unknown](bool known, const char* what, std::uint32_t SN) {
    if (!known) {
      unknown.push_back(std::string(what) + " " + std::to_string(SN));
    }
  };
  const auto& seeds = c.plants.plantCSVData;
  const auto& herbs = c.plants.sgPlantCSVData;
  const auto& accessories = c.accessories.accessoriesCSVData;
  const auto& materials = c.accessories.sgAccessoriesCSVData;
  const auto& items = c.items.itemCSVData;
  const auto& secretItems = c.items.sgItemCSVData;
  const auto& management = c.management.managementCSVData;
  for (const auto& bagged : garden.mySeed)
    check(Holds(seeds, bagged.dwItemSN), "seed", bagged.dwItemSN);
  for (const auto& flower : garden.myFlowerData)
    check(Holds(seeds, flower.dwSeedSN), "planted seed", flower.dwSeedSN);
  for (const auto& bagged : garden.myAccessories)
    check(Holds(accessories, bagged.dwItemSN), "bagged accessory", bagged.dwItemSN);
  for (const auto& placed : garden.myAccessoriesData)
    check(Holds(accessories, placed.dwItemSN), "placed accessory", placed.dwItemSN);
  for (const auto& bagged : garden.myManagement)
    check(Holds(management, bagged.dwItemSN), "management good", bagged.dwItemSN);
  // The secret plot deed (99) is a secret garden item kept among the timed items.
  for (const auto& timed : garden.myItem)
    check(Holds(items, timed.dwItemSN) || Holds(secretItems, timed.dwItemSN), "timed item",
          timed.dwItemSN);
  for (const auto& bagged : garden.mySecretSeed)
    check(Holds(herbs, bagged.dwItemSN), "secret seed", bagged.dwItemSN);
  for (const auto& flower : garden.mySecretFlowerData)
    check(Holds(herbs, flower.dwSeedSN), "planted secret seed", flower.dwSeedSN);
  for (const auto& bagged : garden.mySecretItem)
    check(Holds(secretItems, bagged.dwItemSN) || Holds(materials, bagged.dwItemSN), "secret item",
          bagged.dwItemSN);
  for (const auto& coupon : garden.myCouponData) {
    if (coupon.dwItemSN != 0) {
      check(Holds(seeds, coupon.dwItemSN) || Holds(items, coupon.dwItemSN) ||
                Holds(accessories, coupon.dwItemSN) || Holds(management, coupon.dwItemSN),
            "coupon good", coupon.dwItemSN);
    }
  }
  return unknown;
}

class DemoGardenTablesTest : public ::testing::Test, public testing::StoreFixture {
 protected:
  // The seeded garden of `partner`'s couple.
  std::optional<GardenState> GardenOf(const char* partner) {
    const auto couple =
        store->Accounts().FindCoupleOf(store->Accounts().FindByName(partner)->userSN);
    return couple ? GardenStore(store->Path()).Load(couple->weddingSN) : std::nullopt;
  }
};

TEST_F(DemoGardenTablesTest, EveryDemoGardenSNIsInItsCatalogue) {
  const auto tables = LoadGameTablesFolder(DefaultResourceFolder());
  DemoCredentials::Seed(*store, 5000);
  // romeo's couple has the demo garden, nopin's the starting one.
  for (const char* partner : {"romeo", "nopin"}) {
    SCOPED_TRACE(partner);
    const auto garden = GardenOf(partner);
    ASSERT_TRUE(garden);
    EXPECT_FALSE(garden->mySeed.empty());
    EXPECT_EQ(UnknownSNs(*garden, tables->catalogues), std::vector<std::string>{});
  }
}

// Guards against a check that finds nothing whatever the garden holds. The expected order follows
// UnknownSNs, which looks at the seeds before the bagged accessories.
TEST(DemoGardenTablesCheckTest, FindsAnSNOfTheWrongKind) {
  const auto tables = LoadGameTablesFolder(DefaultResourceFolder());
  GardenState garden;
  garden.mySeed = {{96, 1}};          // a secret garden herb, not a couple seed
  garden.myAccessories = {{401, 1}};  // a seed
  EXPECT_EQ(UnknownSNs(garden, tables->catalogues),
            (std::vector<std::string>{"seed 96", "bagged accessory 401"}));
}

// The demo garden's plants and accessories where the garden server would have
// let them go: on tiles usable at the garden's expansion level, none covering
// another. Otherwise the couple sees an object on a locked row that cannot
// be put back where it stood.
TEST_F(DemoGardenTablesTest, EveryDemoGardenObjectStandsWhereTheGardenServerWouldPutIt) {
  const auto tables = LoadGameTablesFolder(DefaultResourceFolder());
  const GardenField field(
      tables.get(), GardenLayout::Read(DefaultResourceFolder() / "Grids" / "couple_garden.csv"));
  DemoCredentials::Seed(*store, 5000);
  for (const char* partner : {"romeo", "nopin"}) {
    SCOPED_TRACE(partner);
    const auto garden = GardenOf(partner);
    ASSERT_TRUE(garden);
    for (const GardenFlower& flower : garden->myFlowerData) {
      EXPECT_EQ(field.Check(*garden, flower.byGardenPage, flower.byXPos, flower.byYPos,
                            field.PlantFootprint(flower.dwSeedSN), flower.byFlowerID),
                GardenField::Room::kFree)
          << "plant " << int{flower.byFlowerID};
    }
    for (const GardenPlacedAccessory& placed : garden->myAccessoriesData) {
      EXPECT_EQ(field.Check(*garden, placed.byGardenPage, placed.byXPos,
                            field.AccessoryAnchorY(placed.dwItemSN, placed.byYPos),
                            field.AccessoryFootprint(placed.dwItemSN), 0, placed.byFieldItemID),
                GardenField::Room::kFree)
          << "accessory " << int{placed.byFieldItemID};
    }
  }
}

using bloomlet::testing::ReadFile;

// The temporary stream is flushed and closed at the end of the statement, so the whole text is on
// disk when the function returns.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// One way to spoil a table and the error it must cause. `spoil` is a plain function pointer, so
// the lambdas assigned to it cannot capture anything.
struct BadTableCase {
  const char* name;
  const char* file;  // under CSV/
  // Turns the shipped text into the bad one; none: the file is removed.
  std::string (*spoil)(std::string text);
  const char* expected;  // in the start-up error
};

const BadTableCase kBadTables[] = {
    {"missing", "managements.csv", nullptr, "CSV/managements is missing"},
    {"empty", "english.csv", [](std::string) { return std::string("key,text\n"); },
     "CSV/english holds no rows"},
    {"bad row", "plants.csv",
     [](std::string text) {
       // The row must match the shipped text exactly. If the table changes and the row is no
       // longer found, the empty result trips the ASSERT in the test, instead of a good table
       // being taken for a bad one. The added "x" turns the last field from 1 into 1x.
       const std::string row = "s,402,Dewcup Tulip,cg_dewcup_tulip,1200,1,0,1,1,1";
       const auto at = text.find(row);
       return at == std::string::npos ? std::string() : text.replace(at, row.size(), row + "x");
     },
     "CSV/plants"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to be in the namespace of
// BadTableCase. Without it, a failure would print the raw bytes of the struct.
void PrintTo(const BadTableCase& bad, std::ostream* out) {
  *out << bad.name;
}

class BadTableTest : public ::testing::TestWithParam<BadTableCase> {};

TEST_P(BadTableTest, StopsTheStartNamingTheTable) {
  const BadTableCase& bad = GetParam();
  const TempFolder directory{"bloomlet-services"};
  const std::filesystem::path resources = directory.path() / "Resources";
  std::filesystem::create_directories(resources);
  std::filesystem::copy(DefaultResourceFolder() / "CSV", resources / "CSV",
                        std::filesystem::copy_options::recursive);
  const std::filesystem::path file = resources / "CSV" / bad.file;
  if (bad.spoil == nullptr) {
    std::filesystem::remove(file);
  } else {
    const std::string spoilt = bad.spoil(ReadFile(file));
    ASSERT_FALSE(spoilt.empty());
    WriteFile(file, spoilt);
  }

  ServicesOptions options;
  options.dataDirectory = directory.path() / "data";
  options.resourceDirectory = resources;
  options.basePort = 0;
  ServicesRunner runner(options);
  try {
    runner.Start();
    FAIL() << "started with a bad table";
  } catch (const std::runtime_error& failure) {
    EXPECT_NE(std::string(failure.what()).find(bad.expected), std::string::npos) << failure.what();
  }
  // Nothing was made before the tables were read.
  EXPECT_FALSE(std::filesystem::exists(options.dataDirectory));
}

INSTANTIATE_TEST_SUITE_P(Tables, BadTableTest, ::testing::ValuesIn(kBadTables),
                         [](const auto& info) {
                           // Spaces are not allowed in GoogleTest names, so "bad row" becomes
                           // "bad_row".
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

}  // namespace
}  // namespace bloomlet::services
