// The command line client's tools as a player takes them in turn: what a tap
// sends follows the tool in hand now, not an earlier one.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/couple_test.h"

namespace bloomlet::testing {
namespace {

using Json = nlohmann::json;
using std::chrono::seconds;

constexpr double kClockSpeed = 1;

class GardenTools : public CoupleTest {
 protected:
  static void SetUpTestSuite() { services_ = new RunningServices(kClockSpeed); }
  static void TearDownTestSuite() {
    delete services_;
    services_ = nullptr;
  }

  GardenTools() : CoupleTest(*services_) {}

  // The request a tap on (x, y) sends with the tool `line` in hand.
  std::optional<Json> SentByTap(const std::string& line, int x, int y) {
    if (!Act(romeo_, line)) {
      return std::nullopt;
    }
    const std::uint64_t mark = romeo_.lastSeq();
    if (!Act(romeo_, "tap " + std::to_string(x) + " " + std::to_string(y))) {
      return std::nullopt;
    }
    return romeo_.WaitFor([](const Json& e) { return e["event"] == "garden_send"; }, mark,
                          seconds(10), {&juliet_});
  }

  static RunningServices* services_;
};
RunningServices* GardenTools::services_ = nullptr;

TEST_F(GardenTools, ANutrientsToolTakenAgainSendsItsOwnBoosterOrPlainNutrients) {
  EnterBoth();
  if (HasFatalFailure()) {
    return;
  }
  // Plants 1 and 2 of the demo garden, at (2, 3) and (5, 3), take nutrients
  // and boosters.
  ASSERT_TRUE(Act(romeo_, "tool nutrients 92"));
  const std::optional<Json> booster = SentByTap("tool nutrients 93", 5, 3);
  ASSERT_TRUE(booster);
  EXPECT_EQ((*booster)["name"], "UseBoosterGrowth");
  EXPECT_EQ((*booster)["fields"]["dwItemSN"], 93);
  // The couple holds no booster 93: the refusal's message box is closed first.
  ASSERT_TRUE(Act(romeo_, "wait-for message_box"));
  ASSERT_TRUE(Act(romeo_, "press BtnMessageConfirm"));

  // Plant 2 stays busy after a refused booster: the next care goes to plant 1.
  const std::optional<Json> nutrients = SentByTap("tool nutrients", 2, 3);
  ASSERT_TRUE(nutrients);
  EXPECT_EQ((*nutrients)["name"], "Nutrients");
}

TEST_F(GardenTools, ASeedOrAccessoryTheCoupleDoesNotOwnIsNotTakenInHand) {
  EnterBoth();
  if (HasFatalFailure()) {
    return;
  }
  struct Case {
    const char* line;
    const char* error;
  };
  for (const Case& c : {Case{"tool sow 9999", "no seed 9999 in the plant table"},
                        Case{"tool accessory 401", "no accessory 401 in the accessory table"},
                        Case{"tool sow 403", "no seed 403 among the couple's own goods"}}) {
    const std::optional<Json> done = romeo_.Command(c.line, {&juliet_});
    ASSERT_TRUE(done) << c.line;
    EXPECT_EQ((*done)["ok"], false) << c.line;
    EXPECT_EQ((*done)["error"], c.error) << c.line;
  }
}

TEST_F(GardenTools, APageWideGoodGrowsThePageOnBothFieldsAndInTheStore) {
  EnterBoth();
  if (HasFatalFailure()) {
    return;
  }
  std::map<int, int> expected;  // plant id -> growth level after good 371
  for (const auto& flower : Stored().myFlowerData) {
    expected[flower.byFlowerID] = std::min(5, flower.byGrowthLevel + 2);
  }
  ASSERT_FALSE(expected.empty());
  ASSERT_TRUE(Act(romeo_, "use-good 371"));
  const auto levels = [](const Json& field) {
    std::map<int, int> seen;
    for (const Json& plant : field["plants"]) {
      seen[plant["flowerID"].get<int>()] = plant["growthLevel"].get<int>();
    }
    return seen;
  };
  for (Cli* cli : {&romeo_, &juliet_}) {
    const Json field = FieldWhen(*cli, [&](const Json& f) { return levels(f) == expected; });
    EXPECT_EQ(levels(field), expected) << cli->name();
  }
  std::map<int, int> stored;
  for (const auto& flower : Stored().myFlowerData) {
    stored[flower.byFlowerID] = flower.byGrowthLevel;
  }
  EXPECT_EQ(stored, expected);
  for (const auto& bagged : Stored().myManagement) {
    EXPECT_NE(bagged.dwItemSN, 371u) << "the good is spent";
  }
}

}  // namespace
}  // namespace bloomlet::testing
