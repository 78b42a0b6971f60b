// Both partners of the demo couple in their secret garden, each in a
// bloomlet-cli process, against the stand-in services with a garden clock 600
// times as fast (a care cycle a second, so a rosemary ripens within seconds).
// Romeo buys the herb seed he sows in the secret market; the plot deed is
// one of the two the demo couple starts with.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/couple_test.h"

namespace bloomlet::testing {
namespace {

using Json = nlohmann::json;
using std::chrono::seconds;

constexpr double kClockSpeed = 600;
constexpr int kRosemary = 96;
constexpr std::uint32_t kRosemaryPrice = 500;

std::optional<Json> HerbAt(const Json& field, int x, int y) {
  for (const Json& herb : field["secret"]["herbs"]) {
    if (herb["x"] == x && herb["y"] == y) {
      return herb;
    }
  }
  return std::nullopt;
}

bool TileOpen(const Json& field, int x, int y) {
  for (const Json& tile : field["secret"]["tiles"]) {
    if (tile["x"] == x && tile["y"] == y) {
      return tile["open"] == true;
    }
  }
  return false;
}

template <typename Items>
std::uint32_t CountOf(const Items& bag, std::uint32_t sn) {
  std::uint32_t count = 0;
  for (const auto& entry : bag) {
    count += entry.dwItemSN == sn ? entry.dwItemCount : 0;
  }
  return count;
}

template <typename Items>
std::uint32_t Total(const Items& bag) {
  std::uint32_t count = 0;
  for (const auto& entry : bag) {
    count += entry.dwItemCount;
  }
  return count;
}

Json Bag(const Json& bag) {
  Json list = Json::array();
  for (const Json& entry : bag) {
    list.push_back({entry["dwItemSN"], entry["dwItemCount"]});
  }
  return list;
}

template <typename Items>
Json StoredBag(const Items& bag) {
  Json list = Json::array();
  for (const auto& entry : bag) {
    list.push_back({entry.dwItemSN, entry.dwItemCount});
  }
  return list;
}

class SecretGarden : public CoupleTest {
 protected:
  static void SetUpTestSuite() { services_ = new RunningServices(kClockSpeed); }
  static void TearDownTestSuite() {
    delete services_;
    services_ = nullptr;
  }

  SecretGarden() : CoupleTest(*services_) {}

  // Presses the secret garden button and waits until it is on screen.
  // Takes `tool` in hand and, once the field is ready for it, taps (x, y).
  bool UseTool(Cli& cli, const std::string& tool, int x, int y) {
    return Act(cli, "tool " + tool) && Act(cli, "wait 0.6") &&
           Act(cli, "tap " + std::to_string(x) + " " + std::to_string(y));
  }

  bool EnterSecretGarden(Cli& cli) {
    return Act(cli, "press BtnSG") &&
           Act(cli, "wait-for garden_screen call=LoadSecretGarden 30", seconds(40));
  }

  // Both clients' secret records and shared counters are the stored ones.
  void ExpectSecretGardenMatchesTheStore(const std::string& step) {
    ExpectGardensMatchTheStore(
        step,
        [](const Json& garden) {
          Json herbs = Json::array();
          for (const Json& h : garden["mySecretFlowerData"]) {
            herbs.push_back({h["byFlowerID"], h["dwSeedSN"], h["byXPos"], h["byYPos"],
                             h["byWaterState"], h["byFertilizeState"], h["byGrowthLevel"]});
          }
          Json pickUps = Json::array();
          for (const Json& c : garden["mySecretCouponData"]) {
            pickUps.push_back({c["byCouponID"], c["dwXPos"], c["dwYPos"]});
          }
          return Json{{"seeds", Bag(garden["mySecretSeed"])},
                      {"items", Bag(garden["mySecretItem"])},
                      {"herbs", herbs},
                      {"pickUps", pickUps},
                      {"water", garden["gardenInfo"]["dwWaterCount"]},
                      {"fertilizer", garden["gardenInfo"]["dwFertilizerCount"]}};
        },
        [](const services::GardenState& stored) {
          Json herbs = Json::array();
          for (const auto& h : stored.mySecretFlowerData) {
            herbs.push_back({h.byFlowerID, h.dwSeedSN, h.byXPos, h.byYPos, h.byWaterState,
                             h.byFertilizeState, h.byGrowthLevel});
          }
          Json pickUps = Json::array();
          for (const auto& c : stored.mySecretCouponData) {
            pickUps.push_back({c.byCouponID, c.dwXPos, c.dwYPos});
          }
          return Json{{"seeds", StoredBag(stored.mySecretSeed)},
                      {"items", StoredBag(stored.mySecretItem)},
                      {"herbs", herbs},
                      {"pickUps", pickUps},
                      {"water", stored.dwWaterCount},
                      {"fertilizer", stored.dwFertilizerCount}};
        });
  }

  static RunningServices* services_;
};
RunningServices* SecretGarden::services_ = nullptr;

TEST_F(SecretGarden, BothPartnersAcceptTheTermsBuyAndGrowAHerbCollectItsPickUpsAndOpenATile) {
  EnterBoth();
  if (HasFatalFailure()) {
    return;
  }
  // Romeo's first visit asks for the terms; only his acceptance is stored.
  ASSERT_TRUE(EnterSecretGarden(romeo_));
  std::uint64_t mark = romeo_.lastSeq();
  ASSERT_TRUE(Act(romeo_, "secret-accept"));
  const std::optional<Json> accepted = Received(romeo_, "AcceptUseSecretGarden", mark);
  ASSERT_TRUE(accepted);
  EXPECT_EQ((*accepted)["fields"]["result"], 0);
  EXPECT_EQ(Stored().byMaleUse, 1);
  EXPECT_EQ(Stored().byFemaleUse, 0);

  // Juliet, coming later, is asked too.
  ASSERT_TRUE(EnterSecretGarden(juliet_));
  mark = juliet_.lastSeq();
  ASSERT_TRUE(Act(juliet_, "secret-accept"));
  ASSERT_TRUE(Received(juliet_, "AcceptUseSecretGarden", mark));
  EXPECT_EQ(Stored().byFemaleUse, 1);
  ExpectSecretGardenMatchesTheStore("both accepted");

  // Romeo buys a rosemary seed in the secret market: the couple's bag gains
  // it on both screens and his Dens pay.
  const std::uint32_t seedsBefore = CountOf(Stored().mySecretSeed, kRosemary);
  const std::uint32_t densBefore = StoredDens("romeo");
  ASSERT_TRUE(Act(romeo_, "market shop seed"));
  mark = romeo_.lastSeq();
  const std::optional<Json> bought = romeo_.Command("buy 96 1", {&juliet_});
  ASSERT_TRUE(bought && (*bought)["ok"] == true) << (bought ? bought->dump() : "none");
  EXPECT_EQ((*bought)["cost"], "500 DENS");
  const std::optional<Json> notice = romeo_.WaitFor(
      [](const Json& e) { return e["event"] == "market_notice"; }, mark, seconds(10), {&juliet_});
  ASSERT_TRUE(notice);
  EXPECT_EQ((*notice)["text"], "You've successfully purchased Rosemary.");
  EXPECT_EQ((*notice)["market"], "secret");
  EXPECT_EQ(CountOf(Stored().mySecretSeed, kRosemary), seedsBefore + 1);
  EXPECT_EQ(StoredDens("romeo"), densBefore - kRosemaryPrice);
  ASSERT_TRUE(Act(romeo_, "market close"));
  ExpectSecretGardenMatchesTheStore("bought");
  ExpectBalancesMatchTheStore("bought");

  // He sows it on an open tile from the secret market's My Items; both
  // fields show it.
  ASSERT_TRUE(UseTool(romeo_, "sow " + std::to_string(kRosemary), 2, 1));
  for (Cli* cli : {&romeo_, &juliet_}) {
    FieldWhen(*cli, [](const Json& f) {
      const auto herb = HerbAt(f, 2, 1);
      return herb && (*herb)["seedSN"] == kRosemary;
    });
  }
  EXPECT_EQ(CountOf(Stored().mySecretSeed, kRosemary), seedsBefore);
  ExpectSecretGardenMatchesTheStore("sown");

  // Juliet waters and fertilises it from the couple garden's counters.
  const std::uint32_t waterBefore = Stored().dwWaterCount;
  ASSERT_TRUE(UseTool(juliet_, "water", 2, 1));
  for (Cli* cli : {&romeo_, &juliet_}) {
    FieldWhen(*cli, [](const Json& f) {
      const auto herb = HerbAt(f, 2, 1);
      return herb && (*herb)["water"] == 1;
    });
  }
  EXPECT_EQ(Stored().dwWaterCount, waterBefore - 1);
  ExpectSecretGardenMatchesTheStore("watered");
  // The herb takes the fertiliser once its sign asks for it.
  FieldWhen(juliet_, [](const Json& f) {
    const auto herb = HerbAt(f, 2, 1);
    return herb && (*herb)["need"] == "fertilize";
  });
  ASSERT_TRUE(UseTool(juliet_, "fertilize", 2, 1));
  ASSERT_TRUE(Act(juliet_, "tool none"));

  // The fast clock ripens it; Romeo harvests it and its pick-ups lie on both
  // fields.
  FieldWhen(
      romeo_,
      [](const Json& f) {
        const auto herb = HerbAt(f, 2, 1);
        return herb && (*herb)["growthLevel"] == 3;
      },
      seconds(30));
  ExpectSecretGardenMatchesTheStore("ripe");
  ASSERT_TRUE(UseTool(romeo_, "harvest", 2, 1));
  for (Cli* cli : {&romeo_, &juliet_}) {
    FieldWhen(*cli,
              [](const Json& f) { return !HerbAt(f, 2, 1) && f["secret"]["pickUps"].size() == 2; });
  }
  ASSERT_TRUE(Act(romeo_, "tool none"));
  ExpectSecretGardenMatchesTheStore("harvested");

  // Juliet collects them all: she is told the two herbs she gained, which
  // are the ones the store added to the couple's secret items.
  const std::uint32_t itemsBefore = Total(Stored().mySecretItem);
  mark = juliet_.lastSeq();
  ASSERT_TRUE(Act(juliet_, "herb-collect-all", seconds(60)));
  const std::optional<Json> told = juliet_.WaitFor(
      [](const Json& e) {
        return e["event"] == "message_box" &&
               e["text"].get<std::string>().starts_with("You have collected");
      },
      mark, seconds(10), {&romeo_});
  ASSERT_TRUE(told);
  EXPECT_EQ((*told)["text"], "You have collected 2 Herbs.");
  for (Cli* cli : {&romeo_, &juliet_}) {
    FieldWhen(*cli, [](const Json& f) { return f["secret"]["pickUps"].empty(); });
  }
  EXPECT_TRUE(Stored().mySecretCouponData.empty());
  EXPECT_EQ(Total(Stored().mySecretItem), itemsBefore + 2);
  ExpectSecretGardenMatchesTheStore("collected");

  // Romeo opens the locked tile below the open rows with a plot deed;
  // Juliet sees it open.
  const std::size_t deedsBefore = Stored().myItem.size();
  ASSERT_FALSE(TileOpen(*juliet_.Field({&romeo_}), 2, 5));
  ASSERT_TRUE(UseTool(romeo_, "expand", 2, 5));
  for (Cli* cli : {&romeo_, &juliet_}) {
    FieldWhen(*cli, [](const Json& f) { return TileOpen(f, 2, 5); });
  }
  EXPECT_EQ(Stored().myItem.size(), deedsBefore - 1);
  EXPECT_EQ(Stored().bySecretTiles[4 * 10 + 2], 1);
  ExpectSecretGardenMatchesTheStore("expanded");
}

}  // namespace
}  // namespace bloomlet::testing
