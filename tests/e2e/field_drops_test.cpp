// Both partners of the demo couple meet bugs and coupons on their shared
// field, each in a bloomlet-cli process, against the stand-in services with a
// garden clock 600 times as fast (a care cycle a second, so bugs come soon).

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/couple_test.h"

namespace bloomlet::testing {
namespace {

using Json = nlohmann::json;
using std::chrono::seconds;

constexpr double kClockSpeed = 600;

std::optional<Json> BugOnLane(const Json& field, int lane) {
  for (const Json& bug : field["bugs"]) {
    if (bug["lane"] == lane && bug["king"] == false) {
      return bug;
    }
  }
  return std::nullopt;
}

// The garden screen's bag counter a coupon of this kind and value counts in:
// Den coupons of 0, 100 or 500 lie in the heart bag.
std::string BagOf(const Json& drop) {
  const int kind = drop["byCouponType"];
  const std::uint32_t value = drop["dwDen"];
  if (kind == 0) {
    return value == 0 || value == 100 || value == 500 ? "heartBag" : "denBag";
  }
  return kind == 1 ? "heartBag" : "itemBag";
}

int BagCount(const Json& snapshot, const std::string& bag) {
  const std::string text = snapshot["screen"][bag];
  return std::stoi(text.substr(1));  // "x3"
}

class FieldDrops : public CoupleTest {
 protected:
  static void SetUpTestSuite() { services_ = new RunningServices(kClockSpeed); }
  static void TearDownTestSuite() {
    delete services_;
    services_ = nullptr;
  }

  FieldDrops() : CoupleTest(*services_) {}

  // Romeo's snapshot once `accept` takes it.
  Json SnapshotWhen(Cli& cli, const std::function<bool(const Json&)>& accept) {
    Json seen;
    for (int attempt = 0; attempt < 50; ++attempt) {
      if (const std::optional<Json> snapshot = cli.Snapshot({&Other(cli)})) {
        seen = *snapshot;
        if (accept(seen)) {
          return seen;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ADD_FAILURE() << cli.name() << " never showed the expected screen: " << seen["screen"].dump();
    return seen;
  }

  static RunningServices* services_;
};
RunningServices* FieldDrops::services_ = nullptr;

// The demo couple's plant 3 (tile 8, 5) is full-grown when the garden is
// first entered; this runs first, before a neglected plant could die.
TEST_F(FieldDrops, AHarvestDropsCouponsOnBothFieldsAndTheOpenedOneIsPaidAsStored) {
  EnterBoth();
  if (HasFatalFailure()) {
    return;
  }
  const std::optional<Json> before = romeo_.Snapshot({&juliet_});
  ASSERT_TRUE(before);
  std::uint64_t mark = romeo_.lastSeq();
  ASSERT_TRUE(Act(romeo_, "tool harvest"));
  ASSERT_TRUE(Act(romeo_, "tap 8 5"));
  const std::optional<Json> harvested = Received(romeo_, "HarvestPlant", mark);
  ASSERT_TRUE(harvested);
  ASSERT_EQ((*harvested)["fields"]["result"], 0) << harvested->dump();
  std::vector<Json> drops;
  std::uint64_t after = mark;
  while (drops.size() < 2) {
    const std::optional<Json> drop = Received(romeo_, "ItemDrop", after);
    ASSERT_TRUE(drop) << "only " << drops.size() << " coupons dropped";
    drops.push_back((*drop)["fields"]);
    after = (*drop)["seq"];
  }
  // Both fields show both coupons where the server put them.
  for (Cli* cli : {&romeo_, &juliet_}) {
    FieldWhen(*cli, [&](const Json& f) {
      for (const Json& drop : drops) {
        const auto coupon = CouponOf(f, drop["byCouponIdx"]);
        if (!coupon || (*coupon)["x"] != drop["dwXPos"] || (*coupon)["y"] != drop["dwYPos"] ||
            (*coupon)["page"] != 0) {
          return false;
        }
      }
      return true;
    });
  }
  const auto countsAfterDrop = [&](const Json& snapshot) {
    std::map<std::string, int> expected;
    for (const char* bag : {"denBag", "heartBag", "itemBag"}) {
      expected[bag] = BagCount(*before, bag);
    }
    for (const Json& drop : drops) {
      ++expected[BagOf(drop)];
    }
    for (const auto& [bag, count] : expected) {
      if (BagCount(snapshot, bag) != count) {
        return false;
      }
    }
    return true;
  };
  const Json dropped = SnapshotWhen(romeo_, countsAfterDrop);
  ExpectCouponsMatchTheStore("dropped");

  // Juliet opens the first; her reward panel shows it.
  const Json& opened = drops[0];
  const int openedId = opened["byCouponIdx"];
  const int kind = opened["byCouponType"];
  mark = juliet_.lastSeq();
  ASSERT_TRUE(SendOpening(juliet_, "coupon " + std::to_string(openedId)));
  const std::optional<Json> reward = juliet_.WaitFor(
      [](const Json& e) { return e["event"] == "reward"; }, mark, seconds(10), {&romeo_});
  ASSERT_TRUE(reward);
  EXPECT_EQ((*reward)["kind"], kind) << reward->dump();
  if (kind == 0) {
    EXPECT_EQ((*reward)["name"], "Dens Reward");
    EXPECT_EQ((*reward)["amount"], std::to_string(opened["dwDen"].get<std::uint32_t>()));
  } else if (kind == 1) {
    EXPECT_EQ((*reward)["name"], "Couple Point Item");
    EXPECT_EQ((*reward)["amount"], std::to_string(opened["dwDen"].get<std::uint32_t>()));
  } else {
    EXPECT_FALSE((*reward)["name"].get<std::string>().empty()) << reward->dump();
  }
  ASSERT_TRUE(Act(juliet_, "reward-ok"));

  // Romeo's bag counter of its kind drops by one; the coupon leaves both
  // fields and the other stays.
  const std::string bag = BagOf(opened);
  SnapshotWhen(romeo_, [&](const Json& snapshot) {
    return BagCount(snapshot, bag) == BagCount(dropped, bag) - 1;
  });
  for (Cli* cli : {&romeo_, &juliet_}) {
    FieldWhen(*cli, [&](const Json& f) {
      return !CouponOf(f, openedId) && CouponOf(f, drops[1]["byCouponIdx"]);
    });
  }
  ExpectCouponsMatchTheStore("opened");
  ExpectBalancesMatchTheStore("opened");
}

TEST_F(FieldDrops, ABugHitThreeTimesIsGoneOnBothFieldsAndACouponIsOpenedOnce) {
  EnterBoth();
  if (HasFatalFailure()) {
    return;
  }
  ASSERT_TRUE(Act(romeo_, "tool bug"));
  // Bugs come on the care cycle; kill them until one drops a coupon.
  std::optional<int> couponId;
  for (int round = 0; round < 6 && !couponId; ++round) {
    const Json seen = FieldWhen(
        romeo_, [](const Json& f) { return !f["bugs"].empty(); }, seconds(60));
    ASSERT_FALSE(seen["bugs"].empty());
    const int lane = seen["bugs"][0]["lane"];
    FieldWhen(juliet_, [lane](const Json& f) { return BugOnLane(f, lane).has_value(); });
    std::optional<Json> killed;
    for (int hit = 0; hit < 3; ++hit) {
      const std::uint64_t mark = romeo_.lastSeq();
      // The bug's hit area comes back 1.5 seconds after a hit.
      FieldWhen(romeo_, [lane](const Json& f) { return BugOnLane(f, lane).has_value(); });
      std::optional<Json> done;
      for (int attempt = 0; attempt < 20; ++attempt) {
        done = romeo_.Command("hit " + std::to_string(lane), {&juliet_});
        if (done && (*done)["ok"] == true) {
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
      }
      ASSERT_TRUE(done && (*done)["ok"] == true) << (done ? done->dump() : "no answer");
      const std::optional<Json> answer = Received(romeo_, "HitBug", mark);
      ASSERT_TRUE(answer);
      ASSERT_EQ((*answer)["fields"]["result"], 0) << answer->dump();
      EXPECT_EQ((*answer)["fields"]["byBugHP"], 2 - hit) << answer->dump();
      killed = answer;
    }
    for (Cli* cli : {&romeo_, &juliet_}) {
      FieldWhen(*cli, [lane](const Json& f) { return !BugOnLane(f, lane).has_value(); });
    }
    const Json field = FieldWhen(romeo_, [](const Json&) { return true; });
    if (!field["coupons"].empty()) {
      couponId = field["coupons"][0]["id"].get<int>();
    }
  }
  ASSERT_TRUE(couponId) << "no bug dropped a coupon";
  FieldWhen(juliet_, [&](const Json& f) { return CouponOf(f, *couponId).has_value(); });
  ExpectCouponsMatchTheStore("dropped");

  // Juliet opens it and sees her reward; it leaves both fields.
  const std::uint64_t mark = juliet_.lastSeq();
  ASSERT_TRUE(SendOpening(juliet_, "coupon " + std::to_string(*couponId)));
  const std::optional<Json> reward = juliet_.WaitFor(
      [](const Json& e) { return e["event"] == "reward"; }, mark, seconds(10), {&romeo_});
  ASSERT_TRUE(reward);
  EXPECT_FALSE((*reward)["name"].get<std::string>().empty()) << reward->dump();
  for (Cli* cli : {&romeo_, &juliet_}) {
    FieldWhen(*cli, [&](const Json& f) { return !CouponOf(f, *couponId).has_value(); });
  }
  ExpectCouponsMatchTheStore("opened");
  // Both balances on screen moved alike.
  const std::optional<Json> rs = romeo_.Snapshot({&juliet_});
  const std::optional<Json> js = juliet_.Snapshot({&romeo_});
  ASSERT_TRUE(rs && js);
  EXPECT_EQ((*rs)["profile"]["userInfo"]["dwUserDen"], (*js)["profile"]["userInfo"]["dwUserDen"]);

  // Opening it again is refused: nothing is paid twice.
  const std::optional<Json> again = romeo_.Command("coupon " + std::to_string(*couponId));
  ASSERT_TRUE(again);
  EXPECT_EQ((*again)["ok"], false);
}

}  // namespace
}  // namespace bloomlet::testing
