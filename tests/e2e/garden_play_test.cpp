// Both partners of the demo couple garden together, each in a bloomlet-cli
// process, against the stand-in services with a garden clock 600 times as
// fast (a care cycle a second): what one does, the other sees, and after each
// step both clients hold what the garden store holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/couple_test.h"
#include "services/store/garden_store.h"
#include "services/store/store.h"

namespace bloomlet::testing {
namespace {

using Json = nlohmann::json;
using std::chrono::seconds;

constexpr double kClockSpeed = 600;

std::optional<Json> PlantOf(const Json& field, int flowerID) {
  for (const Json& plant : field["plants"]) {
    if (plant["flowerID"] == flowerID) {
      return plant;
    }
  }
  return std::nullopt;
}

std::optional<Json> PlantAt(const Json& field, int x, int y) {
  for (const Json& plant : field["plants"]) {
    if (plant["x"] == x && plant["y"] == y) {
      return plant;
    }
  }
  return std::nullopt;
}

std::optional<Json> AccessoryOf(const Json& field, int fieldItemID) {
  for (const Json& accessory : field["accessories"]) {
    if (accessory["fieldItemID"] == fieldItemID) {
      return accessory;
    }
  }
  return std::nullopt;
}

// What the garden records and the store must agree on.
Json Shared(const Json& garden) {
  Json flowers = Json::array();
  for (const Json& f : garden["myFlowerData"]) {
    flowers.push_back({f["byFlowerID"], f["dwSeedSN"], f["byGardenPage"], f["byXPos"], f["byYPos"],
                       f["byWaterState"], f["byCleanState"], f["byFertilizerState"],
                       f["byGrowthLevel"], f["byVitamin"]});
  }
  Json placed = Json::array();
  for (const Json& a : garden["myAccessoriesData"]) {
    placed.push_back(
        {a["byFieldItemID"], a["dwItemSN"], a["byGardenPage"], a["byXPos"], a["byYPos"]});
  }
  const Json& info = garden["gardenInfo"];
  return {{"flowers", flowers},
          {"accessories", placed},
          {"seeds", garden["mySeed"]},
          {"accessoryBag", garden["myAccessories"]},
          {"water", info["dwWaterCount"]},
          {"fertilizer", info["dwFertilizerCount"]},
          {"points", info["dwGardenPoint"]}};
}

Json Shared(const services::GardenState& stored) {
  Json flowers = Json::array();
  for (const auto& f : stored.myFlowerData) {
    flowers.push_back({f.byFlowerID, f.dwSeedSN, f.byGardenPage, f.byXPos, f.byYPos, f.byWaterState,
                       f.byCleanState, f.byFertilizerState, f.byGrowthLevel, f.byVitamin});
  }
  Json placed = Json::array();
  for (const auto& a : stored.myAccessoriesData) {
    placed.push_back({a.byFieldItemID, a.dwItemSN, a.byGardenPage, a.byXPos, a.byYPos});
  }
  const auto bag = [](const std::vector<services::GardenBagItem>& items, bool seeds) {
    Json list = Json::array();
    for (const auto& item : items) {
      if (!seeds || item.dwItemSN <= 444) {
        list.push_back({{"dwItemSN", item.dwItemSN}, {"dwItemCount", item.dwItemCount}});
      }
    }
    return list;
  };
  return {{"flowers", flowers},
          {"accessories", placed},
          {"seeds", bag(stored.mySeed, true)},
          {"accessoryBag", bag(stored.myAccessories, false)},
          {"water", stored.dwWaterCount},
          {"fertilizer", stored.dwFertilizerCount},
          {"points", stored.dwGardenPoint}};
}

class GardenPlay : public CoupleTest {
 protected:
  static void SetUpTestSuite() { services_ = new RunningServices(kClockSpeed); }
  static void TearDownTestSuite() {
    delete services_;
    services_ = nullptr;
  }

  GardenPlay() : CoupleTest(*services_) {}

  // Gives the plant at (x, y) the care it asks for, once it asks for one;
  // returns that care ("water", "dust" or "fertilize").
  std::string Tend(Cli& cli, int flowerID, int x, int y) {
    const Json field = FieldWhen(
        cli,
        [&](const Json& f) {
          const auto plant = PlantOf(f, flowerID);
          return plant && (*plant)["need"] != "none" && !(*plant)["busy"].get<bool>();
        },
        seconds(30));
    const std::optional<Json> plant = PlantOf(field, flowerID);
    if (!plant) {
      return "";
    }
    const std::string care = (*plant)["need"];
    const std::uint64_t mark = cli.lastSeq();
    Act(cli, "tool " + care);
    Act(cli, "tap " + std::to_string(x) + " " + std::to_string(y));
    static const std::map<std::string, std::string> kAnswer = {
        {"water", "Water"}, {"dust", "Dust"}, {"fertilize", "Fertilize"}};
    // The need may change under the finger (a care cycle): then nothing is sent.
    const std::optional<Json> answer = Received(cli, kAnswer.at(care), mark, seconds(3));
    if (!answer) {
      return "";
    }
    EXPECT_EQ((*answer)["fields"]["result"], 0) << care << ": " << answer->dump();
    return care;
  }

  // Both snapshots hold what the store holds.
  void ExpectBothMatchTheStore(const std::string& step) {
    ExpectGardensMatchTheStore(
        step, [](const Json& garden) { return Shared(garden); },
        [](const services::GardenState& stored) { return Shared(stored); });
  }

  static RunningServices* services_;
};
RunningServices* GardenPlay::services_ = nullptr;

TEST_F(GardenPlay, BothPartnersSeeEachOthersGardening) {
  EnterBoth();
  if (HasFatalFailure()) {
    return;
  }
  ExpectBothMatchTheStore("entered");
  // Each garden load sent the analytics call (it goes out on its own, so
  // it may still be on its way).
  for (const char* who : {"romeo", "juliet"}) {
    services::StoreOptions options;
    options.path = (services_->dataDir() / "bloomlet.db").string();
    bool recorded = false;
    for (int attempt = 0; attempt < 50 && !recorded; ++attempt) {
      services::Store store(options);
      const auto account = store.Accounts().FindByName(who);
      ASSERT_TRUE(account);
      const std::vector<services::AnalyticsRecord> records = store.ListAnalytics();
      recorded = std::any_of(records.begin(), records.end(), [&](const auto& r) {
        return r.userSN == std::to_string(account->userSN) && r.userName == account->gameName;
      });
      if (!recorded) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
      }
    }
    EXPECT_TRUE(recorded) << who;
  }

  // Romeo sows on page 0; Juliet sees the plant.
  std::uint64_t mark = romeo_.lastSeq();
  ASSERT_TRUE(Act(romeo_, "tool sow 401"));
  ASSERT_TRUE(Act(romeo_, "tap 3 6"));
  const std::optional<Json> sown = Received(romeo_, "PlantSeed", mark);
  ASSERT_TRUE(sown);
  ASSERT_EQ((*sown)["fields"]["result"], 0);
  const int sownID = (*sown)["fields"]["byFlowerID"];
  FieldWhen(juliet_, [&](const Json& f) {
    const auto plant = PlantOf(f, sownID);
    return plant && (*plant)["x"] == 3 && (*plant)["y"] == 6 && (*plant)["seedSN"] == 401;
  });
  ExpectBothMatchTheStore("sown");

  // Juliet waters it (once it asks for water: it takes one care at a time);
  // Romeo sees the new water state.
  std::optional<Json> watered;
  for (int round = 0; round < 6 && !watered; ++round) {
    mark = juliet_.lastSeq();
    if (Tend(juliet_, sownID, 3, 6) == "water") {
      watered = juliet_.Last("garden_receive", "Water");
    }
  }
  ASSERT_TRUE(watered);
  const int waterState = (*watered)["fields"]["byWaterState"];
  FieldWhen(romeo_, [&](const Json& f) {
    const auto plant = PlantOf(f, sownID);
    return plant && (*plant)["water"] == waterState;
  });
  ExpectBothMatchTheStore("watered");

  // The care cycle pushes condition changes to both.
  mark = romeo_.lastSeq();
  const std::uint64_t julietMark = juliet_.lastSeq();
  const std::optional<Json> pushed = Received(romeo_, "FlowerStateUpdate", mark, seconds(20));
  ASSERT_TRUE(pushed);
  const std::optional<Json> pushedToJuliet = juliet_.WaitFor(
      [&](const Json& e) {
        return e["event"] == "garden_receive" && e["name"] == "FlowerStateUpdate" &&
               e["fields"] == (*pushed)["fields"];
      },
      julietMark, seconds(10), {&romeo_});
  EXPECT_TRUE(pushedToJuliet) << (*pushed).dump();
  ExpectBothMatchTheStore("care cycle");

  // Juliet tends the demo plant 1 until it reaches level 5; Romeo harvests it.
  const auto end = std::chrono::steady_clock::now() + seconds(120);
  int level = 0;
  while (level < 5 && std::chrono::steady_clock::now() < end) {
    Tend(juliet_, 1, 2, 3);
    const std::optional<Json> field = juliet_.Field({&romeo_});
    ASSERT_TRUE(field);
    const std::optional<Json> plant = PlantOf(*field, 1);
    ASSERT_TRUE(plant) << field->dump();
    ASSERT_FALSE((*plant)["dead"].get<bool>());
    level = (*plant)["growthLevel"];
  }
  ASSERT_EQ(level, 5);
  FieldWhen(romeo_, [](const Json& f) {
    const auto plant = PlantOf(f, 1);
    return plant && (*plant)["growthLevel"] == 5;
  });
  const std::uint32_t pointsBefore = Stored().dwGardenPoint;
  mark = romeo_.lastSeq();
  ASSERT_TRUE(Act(romeo_, "tool harvest"));
  ASSERT_TRUE(Act(romeo_, "tap 2 3"));
  const std::optional<Json> harvested = Received(romeo_, "HarvestPlant", mark);
  ASSERT_TRUE(harvested);
  EXPECT_EQ((*harvested)["fields"]["result"], 0);
  FieldWhen(juliet_, [](const Json& f) { return !PlantOf(f, 1); });
  FieldWhen(romeo_, [](const Json& f) { return !PlantOf(f, 1); });
  EXPECT_GT(Stored().dwGardenPoint, pointsBefore);
  ExpectBothMatchTheStore("harvested");

  // An accessory is placed, moved and removed; Juliet sees each step.
  mark = romeo_.lastSeq();
  ASSERT_TRUE(Act(romeo_, "tool accessory 312"));
  ASSERT_TRUE(Act(romeo_, "tap 4 11"));
  const std::optional<Json> placed = Received(romeo_, "AddAccessory", mark);
  ASSERT_TRUE(placed);
  ASSERT_EQ((*placed)["fields"]["result"], 0);
  const int accessoryID = (*placed)["fields"]["byFieldItemID"];
  const int storedY = (*placed)["fields"]["byYPos"];
  FieldWhen(juliet_, [&](const Json& f) {
    const auto accessory = AccessoryOf(f, accessoryID);
    return accessory && (*accessory)["x"] == 4 && (*accessory)["itemSN"] == 312;
  });
  ExpectBothMatchTheStore("accessory placed");

  ASSERT_TRUE(Act(romeo_, "tool move"));
  ASSERT_TRUE(Act(romeo_, "pick 4 11"));
  FieldWhen(romeo_, [&](const Json& f) {
    return f.value("carrying", "") == "accessory " + std::to_string(accessoryID);
  });
  FieldWhen(juliet_, [&](const Json& f) {
    const auto accessory = AccessoryOf(f, accessoryID);
    return accessory && accessory->value("movedByPartner", false);
  });
  ASSERT_TRUE(Act(romeo_, "drop 8 11"));
  for (Cli* cli : {&juliet_, &romeo_}) {
    FieldWhen(*cli, [&](const Json& f) {
      const auto accessory = AccessoryOf(f, accessoryID);
      return accessory && (*accessory)["x"] == 8 && (*accessory)["y"] == storedY &&
             !accessory->value("movedByPartner", false) && !f.contains("carrying");
    });
  }
  ExpectBothMatchTheStore("accessory moved");

  ASSERT_TRUE(Act(romeo_, "tool remove"));
  ASSERT_TRUE(Act(romeo_, "tap 8 11"));
  FieldWhen(juliet_, [&](const Json& f) { return !AccessoryOf(f, accessoryID); });
  ExpectBothMatchTheStore("accessory removed");

  // A plant Romeo picks up shows as carried on Juliet's field.
  ASSERT_TRUE(Act(romeo_, "tool move"));
  ASSERT_TRUE(Act(romeo_, "pick 3 6"));
  FieldWhen(romeo_, [&](const Json& f) {
    return f.value("carrying", "") == "plant " + std::to_string(sownID);
  });
  FieldWhen(juliet_, [&](const Json& f) {
    const auto plant = PlantOf(f, sownID);
    return plant && plant->value("movedByPartner", false);
  });
  ASSERT_TRUE(Act(romeo_, "drop 6 9"));
  for (Cli* cli : {&juliet_, &romeo_}) {
    FieldWhen(*cli, [&](const Json& f) {
      const auto plant = PlantOf(f, sownID);
      return plant && (*plant)["x"] == 6 && (*plant)["y"] == 9 &&
             !plant->value("movedByPartner", false);
    });
  }
  ExpectBothMatchTheStore("plant moved");

  // Sowing with no seed left: the couple has two Lantern Gourds.
  ASSERT_TRUE(Act(romeo_, "tool sow 408"));
  for (const char* tile : {"tap 12 8", "tap 15 8"}) {
    mark = romeo_.lastSeq();
    ASSERT_TRUE(Act(romeo_, tile));
    const std::optional<Json> answer = Received(romeo_, "PlantSeed", mark);
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)["fields"]["result"], 0);
  }
  mark = romeo_.lastSeq();
  ASSERT_TRUE(Act(romeo_, "tap 18 8"));
  EXPECT_TRUE(romeo_.WaitFor(
      [](const Json& e) {
        return e["event"] == "message_box" && e["text"] == "Insufficient Seeds!";
      },
      mark, seconds(10), {&juliet_}));
  EXPECT_FALSE(PlantAt(*romeo_.Field({&juliet_}), 18, 8));
  ExpectBothMatchTheStore("no seed left");

  // Juliet's phone puts the app away and brings it back: the garden session
  // closes, then the garden is entered again on the page she left.
  ASSERT_TRUE(Act(juliet_, "page 2"));
  ASSERT_TRUE(Act(juliet_, "focus lost"));
  const std::optional<Json> away = juliet_.Snapshot({&romeo_});
  ASSERT_TRUE(away);
  EXPECT_EQ((*away)["garden"]["isConnected"], false);
  ASSERT_TRUE(Act(juliet_, "focus regained"));
  ASSERT_TRUE(Act(juliet_, "wait-for garden_loaded 30", seconds(40)));
  ASSERT_TRUE(Act(juliet_, "wait-for garden_screen call=CheckPage2Garden 30", seconds(40)));
  const std::optional<Json> back = juliet_.Snapshot({&romeo_});
  ASSERT_TRUE(back);
  EXPECT_EQ((*back)["garden"]["isConnected"], true);
  EXPECT_EQ((*back)["screen"]["iGardenPage"], 1);
  EXPECT_EQ((*back)["screen"]["pageText"], "Garden Page 2");
  ExpectBothMatchTheStore("focus regained");

  romeo_.Send({"quit"});
  juliet_.Send({"quit"});
  RunToEnd({&romeo_, &juliet_}, seconds(20));
  EXPECT_EQ(romeo_.Wait(), 0) << "a command failed";
  EXPECT_EQ(juliet_.Wait(), 0) << "a command failed";
}

}  // namespace
}  // namespace bloomlet::testing
