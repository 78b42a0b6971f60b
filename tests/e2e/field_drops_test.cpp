// Both partners of the demo couple meet bugs and coupons on their shared
// field, each in a bloomlet-cli process, against the stand-in services with a
// garden clock 600 times as fast (a care cycle a second, so bugs come soon).

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/cli_client.h"
#include "e2e/running_services.h"
#include "services/store/garden_store.h"
#include "services/store/store.h"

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

std::optional<Json> CouponOf(const Json& field, int id) {
  for (const Json& coupon : field["coupons"]) {
    if (coupon["id"] == id) {
      return coupon;
    }
  }
  return std::nullopt;
}

class FieldDrops : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { services_ = new RunningServices(kClockSpeed); }
  static void TearDownTestSuite() {
    delete services_;
    services_ = nullptr;
  }

  FieldDrops() : romeo_(*services_, "romeo"), juliet_(*services_, "juliet") {}

  void EnterBoth() {
    for (Cli* cli : {&romeo_, &juliet_}) {
      cli->Send({"login " + cli->name() + " " +
                 services_->Account(cli->name())["password"].get<std::string>()});
    }
    for (Cli* cli : {&romeo_, &juliet_}) {
      ASSERT_TRUE(Act(*cli, "wait-for garden_loaded 60", seconds(70)));
      ASSERT_TRUE(Act(*cli, "wait-for garden_screen call=CheckPage2Garden 30", seconds(40)));
    }
  }

  Cli& Other(const Cli& cli) { return &cli == &romeo_ ? juliet_ : romeo_; }

  bool Act(Cli& cli, const std::string& line, seconds limit = seconds(30)) {
    const std::optional<Json> done = cli.Command(line, {&Other(cli)}, limit);
    EXPECT_TRUE(done && (*done)["ok"] == true)
        << cli.name() << ": " << line << " -> " << (done ? done->dump() : "no answer");
    return done && (*done)["ok"] == true;
  }

  std::optional<Json> Received(Cli& cli, const std::string& name, std::uint64_t afterSeq,
                               seconds limit = seconds(10)) {
    return cli.WaitFor(
        [&name](const Json& e) { return e["event"] == "garden_receive" && e["name"] == name; },
        afterSeq, limit, {&Other(cli)});
  }

  Json FieldWhen(Cli& cli, const std::function<bool(const Json&)>& accept,
                 seconds limit = seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    Json field;
    for (;;) {
      if (const std::optional<Json> seen = cli.Field({&Other(cli)})) {
        field = *seen;
        if (accept(field)) {
          return field;
        }
      }
      if (std::chrono::steady_clock::now() > end) {
        ADD_FAILURE() << cli.name() << " never saw the expected field: " << field.dump();
        return field;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  }

  services::GardenState Stored() {
    services::StoreOptions options;
    options.path = (services_->dataDir() / "bloomlet.db").string();
    services::Store store(options);
    const auto account = store.Accounts().FindByName("romeo");
    const auto couple = account ? store.Accounts().FindCoupleOf(account->userSN) : std::nullopt;
    const auto stored =
        couple ? services::GardenStore(store.Path()).Load(couple->weddingSN) : std::nullopt;
    EXPECT_TRUE(stored);
    return stored.value_or(services::GardenState{});
  }

  // The coupons both clients hold are the stored ones (id, page, kind).
  void ExpectCouponsMatchTheStore(const std::string& step) {
    SCOPED_TRACE(step);
    const auto shared = [](const Json& garden) {
      Json list = Json::array();
      for (const Json& c : garden["myCouponData"]) {
        list.push_back({c["byCouponIdx"], c["dwGardenPage"], c["byCouponType"]});
      }
      return list;
    };
    Json r;
    Json j;
    Json s;
    for (int attempt = 0; attempt < 6; ++attempt) {
      const std::optional<Json> rs = romeo_.Snapshot({&juliet_});
      const std::optional<Json> js = juliet_.Snapshot({&romeo_});
      ASSERT_TRUE(rs && js);
      r = shared((*rs)["garden"]);
      j = shared((*js)["garden"]);
      s = Json::array();
      for (const auto& c : Stored().myCouponData) {
        s.push_back({c.byCouponIdx, c.dwGardenPage, c.byCouponType});
      }
      if (r == s && j == s) {
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    EXPECT_EQ(r, s) << "romeo";
    EXPECT_EQ(j, s) << "juliet";
  }

  static RunningServices* services_;
  Cli romeo_;
  Cli juliet_;
};
RunningServices* FieldDrops::services_ = nullptr;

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
  ASSERT_TRUE(Act(juliet_, "coupon " + std::to_string(*couponId)));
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
